/*
 * Initialize takes a first reading without telling observers and joins the update list; UpdateDo
 * then polls and notifies only when the reading differs.
 */
#include "game/services/NetworkMonitor.h"

#include "engine/Engine.h"
#include "game/core/UpdateSystem.h"

namespace game {

NetworkMonitor::~NetworkMonitor() {
  // UpdateSystem may already be gone when this is destroyed.
  if (UpdateSystem::HasInstance()) UpdateSystem::Instance().RemoveFormList(this);
}

engine::Reachability NetworkMonitor::Read() const {
  if (query_) return query_();
  engine::IPlatform* platform = engine::Engine::Current().Platform();
  return platform ? platform->NetworkReachability() : engine::Reachability::NotReachable;
}

void NetworkMonitor::Initialize() {
  now_ = Read();
  sinceLook_ = 0;
  UpdateSystem::Instance().AddToList(this);
}

void NetworkMonitor::UpdateDo() {
  sinceLook_ += engine::Engine::Current().GetTime().UnscaledDeltaTime();
  if (sinceLook_ < POLL_SECONDS) return;
  sinceLook_ = 0;
  const engine::Reachability seen = Read();
  if (seen == now_) return;
  // Stored first, so observers asking NowNetworkState get the new value.
  now_ = seen;
  Notify(seen);
}

}  // namespace game
