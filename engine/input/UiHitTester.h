#pragma once

#include "engine/math/Vec.h"

namespace engine {

class Node;

// A UI layer (a canvas) that the input asks before the scene. Whatever element it returns takes
// the press, handlers or not: a popup's backdrop must keep taps off the board behind it.
class IUiHitTester {
 public:
  virtual ~IUiHitTester() = default;
  // The topmost element under the point that blocks pointer input, or null to let it through.
  virtual Node* HitTest(Vec2 screenPx) = 0;
};

}  // namespace engine
