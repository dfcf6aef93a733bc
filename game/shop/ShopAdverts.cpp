#include "game/shop/ShopAdverts.h"

#include "engine/core/Instances.h"
#include "game/boxes/HamsterCloner.h"
#include "game/services/AdsSystem.h"

namespace game {
namespace {

struct Holds {
  int count = 0;
  bool before = false;  // the spawner's own setting, given back when the last hold ends
};

Holds& TheHolds() {
  static Holds holds;
  engine::InstanceRegistry::Register(&holds, [] { holds = {}; });
  return holds;
}

}  // namespace

SpawnerHold::SpawnerHold() {
  Holds& holds = TheHolds();
  if (holds.count++ > 0) return;
  HamsterCloner* cloner = HamsterCloner::Find();
  if (!cloner) return;
  holds.before = cloner->IsStopRunTime;
  cloner->IsStopRunTime = true;
}

SpawnerHold::~SpawnerHold() {
  Release();
}

void SpawnerHold::Release() {
  if (!held_) return;
  held_ = false;
  Holds& holds = TheHolds();
  if (holds.count == 0 || --holds.count > 0) return;
  // A hold that outlives the game scene (an advert's callback kept by the service) has no
  // spawner to give back.
  if (HamsterCloner::HasInstance()) HamsterCloner::Instance().IsStopRunTime = holds.before;
}

int SpawnerHold::Count() {
  return TheHolds().count;
}

void ShowShopAdvert(std::function<void()> grant, std::weak_ptr<void> life, bool holdSpawner) {
  AdsSystem& ads = AdsSystem::Instance();
  auto callBack = ads.NewAdsRewardCallBack();
  std::shared_ptr<SpawnerHold> hold = holdSpawner ? std::make_shared<SpawnerHold>() : nullptr;
  auto release = [hold] {
    if (hold) hold->Release();
  };
  callBack->CloseEvent = [grant = std::move(grant), life, release] {
    if (!life.expired()) grant();
    release();
  };
  // The other ends of a request only end the hold: none of them grants anything.
  callBack->RewardEvent = release;
  callBack->TimeOutEvent = release;
  callBack->FailToShowEvent = release;
  ads.ShowRewardVideo(std::move(callBack));
}

}  // namespace game
