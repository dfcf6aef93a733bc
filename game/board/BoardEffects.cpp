#include "game/board/BoardEffects.h"

#include <memory>

#include "engine/fx/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "game/assets/PoolSystem.h"
#include "game/core/Common.h"

namespace game {
namespace {

engine::Task<void> Show(std::string name, engine::Vec3 world) {
  auto get = PoolSystem::Instance().Get<engine::Node>(eBundle::Particle, name,
                                                      sFileExtension::Prefab, nullptr);
  engine::Node* node = co_await get;
  node->SetPosition(world);
  auto* emitter = node->GetComponent<engine::ParticleEmitter>();
  if (!emitter) co_return;
  std::weak_ptr<void> alive = node->Lifetime();
  emitter->SetOnStopped([node, alive] {
    // Back to the pool after the animation step that stopped it, not in the middle of it.
    Common::Timer(0, [node, alive] {
      if (!alive.expired() && PoolSystem::HasInstance()) PoolSystem::Instance().Recover(node);
    });
  });
}

}  // namespace

void ShowParticle(const std::string& name, engine::Vec3 world) {
  auto show = Show(name, world);
  show.Detach();
}

}  // namespace game
