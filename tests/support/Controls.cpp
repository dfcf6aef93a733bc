/*
 * Turns pointers to controls into taps and visibility checks; both go through Must first, so a
 * missing control ends the test.
 */
#include "support/Controls.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "support/Harness.h"
#include "support/Must.h"

namespace testing_support {

void TapUi(Harness& h, const engine::Component* part) {
  h.Tap(engine::RequireRectTransform(Must(part, "a control").GetNode()).ScreenRect().Center());
}

bool Shown(const engine::Component* part) {
  return Must(part, "a control").GetNode().ActiveInHierarchy();
}

}  // namespace testing_support
