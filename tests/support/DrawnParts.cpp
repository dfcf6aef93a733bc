/*
 * Measures how much of a canvas part's rectangle a picture shows in one colour.
 */
#include "support/DrawnParts.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "support/Must.h"

namespace testing_support {

float ShareIn(const Picture& pic, engine::Node& root, const std::string& path, engine::Color c,
              int tol, float margin) {
  const engine::UiRect r =
      engine::RequireRectTransform(Must(root.Find(path), path.c_str())).ScreenRect();
  // Taken off every side, so a margin of 0.1 leaves the middle 80% of the width and height.
  const engine::Vec2 in = r.Size() * margin;
  const engine::Vec2 a = r.min + in, b = r.max - in;
  const float area = (b.x - a.x) * (b.y - a.y);
  return area <= 0 ? 0 : float(pic.Count(a, b, c, tol)) / area;
}

}  // namespace testing_support
