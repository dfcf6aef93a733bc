#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Signal.h"
#include "game/core/GameEnums.h"
#include "game/core/Singleton.h"

namespace game {

struct PlayerData;

// "ClickBuy1st"; the flag's value in decimal for one that has no name.
std::string TipName(eFeatureTip tip);
// A set of tips as their names, "ClickBuy1st, DragToMerge1"; "None" for the empty set.
std::string TipSetText(eFeatureTip set);

// The tutorial's memory: the set of finished guided steps, hints and milestones (saved in the
// record), the guided steps still to come in their order and the hints still to check, each with
// the actions others registered for it. The board, the boxes and the HUD read the set to choose
// their tutorial behaviour.
//
// [Tutorial] The pointing hand (SetFinger, ShowTip, the drag demonstrations), the guided steps
// (ActiveTipTask, ActivePollingTask, CloseNewHamsterCheck, CheckTipReward), the idle and sale
// hints (CheckCountDownIdleToTip, CheckTipSale, ResetTutoriaIdleHamster, DisposeDragTip) and the
// UI-controlling subject join here with the tutorial itself.
class TutorialSystem : public Singleton<TutorialSystem> {
 public:
  using Action = std::function<void()>;
  using TipActions = std::vector<std::pair<eFeatureTip, std::vector<Action>>>;

  TutorialSystem();

  // A tip just done, after the set is stored: the box spawner leaves its parking after the second
  // run to the track, the main screen reveals the buttons it has earned.
  engine::Signal<eFeatureTip> TipTouched;

  // Takes the record's step and tips (the player data service calls it when it loads), and
  // forgets the steps and hints already done.
  void Initialize(const PlayerData& playerData);

  // Every bit of the tip is done; None always is.
  bool HadTip(eFeatureTip tip) const;
  // Marks the tip done and stores the set at once; a tip already done changes nothing.
  void TouchTip(eFeatureTip tip);
  // The same, only when the tip is the guided step that comes next.
  void TouchCurrTip(eFeatureTip tip);
  // Adds an action to a guided step (SetAction) or a hint (SetPolling) still to come; ignored
  // for one that is done.
  void SetAction(eFeatureTip tip, Action action);
  void SetPolling(eFeatureTip tip, Action action);
  // The milestones of a hamster reached by merging: levels 4 to 7.
  void CheckNewHamsterTip(const std::string& id);

  // Whether the sale lesson is being shown (the tutorial hamster states read it).
  // [Tutorial] Set while the sale demonstration runs; no demonstration runs yet.
  bool IsTeachingSale() const { return isTeachingSale_; }

  eFeatureTip FeatureTip() const { return featureTip_; }
  eTutorialStep TiroStep() const { return tiroStep_; }
  // The guided steps still to come, in order, and the hints still to check.
  const TipActions& TipSequence() const { return tipSequence_; }
  const TipActions& PollingTips() const { return pollingTips_; }

 private:
  static void Add(TipActions& map, eFeatureTip tip, Action action);
  void RemoveHadTipAction();
  static void Remove(TipActions& map, eFeatureTip tip);

  eFeatureTip featureTip_ = eFeatureTip::None;
  eTutorialStep tiroStep_ = eTutorialStep::None;
  TipActions tipSequence_, pollingTips_;
  bool isTeachingSale_ = false;
};

}  // namespace game
