#include "game/core/UpdateSystem.h"

#include <algorithm>

#include "engine/Engine.h"

namespace game {

void UpdateSystem::Awake() {
  GetNode().SetDontDestroyOnLoad();
}

void UpdateSystem::OnEnable() {
  // It joins the per-frame stream once (ticking from the next frame) and stays for its life.
  if (!tick_.IsEmpty()) return;
  tick_ = engine::Engine::Current().GetScheduler().EveryFrame([this] {
    if (IsActiveAndEnabled()) UpdateDo();
  });
}

void UpdateSystem::OnDestroy() {
  tick_.Dispose();
  updates_.clear();
}

void UpdateSystem::AddToList(iUpdate* u) {
  if (!u || Contains(u)) return;
  updates_.push_back(u);
}

void UpdateSystem::RemoveFormList(iUpdate* u) {
  auto it = std::find(updates_.begin(), updates_.end(), u);
  if (it == updates_.end()) return;
  // While ticking the slot is emptied, so the walk's indices stay valid; it is closed after.
  if (ticking_)
    *it = nullptr;
  else
    updates_.erase(it);
}

bool UpdateSystem::Contains(const iUpdate* u) const {
  return u && std::find(updates_.begin(), updates_.end(), u) != updates_.end();
}

int UpdateSystem::Count() const {
  return int(std::count_if(updates_.begin(), updates_.end(), [](auto* u) { return u != nullptr; }));
}

void UpdateSystem::UpdateDo() {
  if (ticking_) return;
  ticking_ = true;
  for (std::size_t i = updates_.size(); i-- > 0;) {
    iUpdate* u = updates_[i];
    if (!u) continue;
    if (!u->IsActive()) continue;  // asked before IsEnable
    if (!u->IsEnable()) continue;
    u->UpdateDo();
  }
  ticking_ = false;
  std::erase(updates_, nullptr);
}

}  // namespace game
