#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/boxes/ClonerStates.h"
#include "game/core/GameEnums.h"
#include "game/core/SingletonMono.h"

namespace game {

class Hamster;
class Place;

// Puts new things on the board. On its own it waits 15 to 25 seconds, then sends the bonus runner
// across the track (30%) or drops a box holding a hamster on a random free place (70%), and waits
// again; until the tutorial has sent a hamster running for the second time the loop is parked.
// The shop, the quick-buy button, offline earnings and the tutorial place what they bring through
// it (the quick-buy takes one of its random free places). Every random choice comes from the
// engine's random source, so a seed replays the drops.
class HamsterCloner : public engine::Component, public SingletonMono<HamsterCloner> {
 public:
  static constexpr float BonusChance = 0.3f;

  // While true the wait does not advance and the choice after it is held back.
  bool IsStopRunTime = false;

  // Makes the loop and parks it or starts waiting, by the tutorial's progress.
  void Init();
  void SetState(eClonerState state);
  eClonerState StateNow() const;
  const ClonerStateContext* HamsterClonerStateContext() const { return context_.get(); }

  // A box of the type holding the hamster on a random free place; nothing on a full board.
  void CloneBox(eBoxType boxType, const std::string& id);
  // The hamster on a random free place, saved; nothing on a full board.
  void CloneHamster(const std::string& id);
  // A bought hamster on a random free place, taken and written into the record in memory at
  // once (the buyer saves it with the money spent); null at once on a full board.
  engine::Task<Hamster*> BuyHamster(const std::string& id);
  // One of the free places, each as likely; null when there is none.
  Place* RandomEmptyPlace() const;

  // The tutorial's purchase: place 2 if it is free, else place 1, else nowhere (false). The
  // hamster glides in from `glideFrom` (the buy button), if given; `placed` runs once it stands
  // there and the record holds it.
  bool TutorialCloneHamster(const std::string& id, std::optional<engine::Vec2> glideFrom,
                            std::function<void()> placed = {});
  // The place that purchase would take, or none.
  Place* TutorialBuyPlace() const;
  // The tutorial's box on that place; the NewBox step is then done.
  void TutorialCloneBox(eBoxType boxType, const std::string& id, int placeIdx);
  // The guided step's box: on the lesson's free place, holding the stage's second kind.
  void DropTutorialBox();

  // The box drop of the CloneBox state: a level the best hamster's row allows, of this stage.
  void DropRandomBox();
  // The hamster such a box holds: a level the best hamster's row of CloneTable allows, each as
  // likely, of this stage; none (logged) when the stage has no kind of that level.
  std::optional<std::string> RandomBoxHamster();
  void Keep(engine::Task<void> routine) { StartRoutine(std::move(routine)); }

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  static engine::Task<void> PlaceLessonHamster(engine::Task<void> clone,
                                               std::function<void()> placed);
  engine::Handle tipTouched_;
  std::unique_ptr<ClonerStateContext> context_;
};

void RegisterClonerComponents();

}  // namespace game
