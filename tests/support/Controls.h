#pragma once

namespace engine {
class Component;
}  // namespace engine

namespace testing_support {

class Harness;

// A tap in the middle of a control's rectangle, where a finger presses it.
void TapUi(Harness& h, const engine::Component* part);
// Whether a control is shown; a control the test needs and cannot find ends the test.
bool Shown(const engine::Component* part);

}  // namespace testing_support
