#include "engine/tween/TweenManager.h"

namespace engine {

void TweenManager::Advance(const Time&) {}
void TweenManager::KillAll() {}

}  // namespace engine
