#include "engine/input/Input.h"

namespace engine {

void Input::Handle(const PointerInput&) { (void)scenes_; (void)camera_; }
void Input::CancelAll() {}

}  // namespace engine
