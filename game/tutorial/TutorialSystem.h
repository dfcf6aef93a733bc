#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/math/Vec.h"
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
// It runs the guided steps (ActiveTipTask) and the hints (ActivePollingTask) through the actions
// others registered, and asks for the pointing hand through its signals: the hand itself and its
// demonstrations, which need the board and the track, live above them (game/guide).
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
  // After the new-hamster popup has closed, or in its place when it could not open: the guided
  // steps and the hints go on, and the milestones reached show their controls (CheckTipReward).
  void CloseNewHamsterCheck();
  void CheckTipReward();
  // The main screen is to show again the buttons the finished tips allow.
  engine::Signal<> ButtonsRefresh;

  // The next guided step: its actions, then the drag it demonstrates. Run again while the step
  // is not done, it repeats the step's prompt.
  void ActiveTipTask();
  // Every hint still to come checks its conditions, in order.
  void ActivePollingTask();

  // The hand at a world point after a moment, and the action then, unless the tip is done.
  void ShowTip(eFeatureTip tip, engine::Vec2 pos, Action action = {}, bool isNormalScale = true);
  // The hand shown after a moment (at the point, or the world's origin), or hidden at once with
  // any pending show and demonstration cancelled.
  void SetFinger(bool showFinger, std::optional<engine::Vec2> fingerPos = {},
                 bool isNormalScale = true);
  struct FingerAsk {
    bool show = false;
    engine::Vec2 pos{};
    bool isNormalScale = true;
  };
  engine::Signal<const FingerAsk&> FingerAsked;
  // A guided step that is shown as a drag: from place to place for a merge, to the track.
  engine::Signal<eFeatureTip> DragStepAsked;

  // Whether the sale lesson is being shown (the tutorial hamster states read it).
  bool IsTeachingSale() const { return isTeachingSale_; }
  void SetTeachingSale(bool on) { isTeachingSale_ = on; }

  // While the tutorial controls the screen the popup line waits; no step asks for it today.
  void NotifyUIControlling(bool controlling) { UIControlling.Emit(controlling); }
  engine::Signal<bool> UIControlling;

  eFeatureTip FeatureTip() const { return featureTip_; }
  eTutorialStep TiroStep() const { return tiroStep_; }
  // The guided steps still to come, in order, and the hints still to check.
  const TipActions& TipSequence() const { return tipSequence_; }
  const TipActions& PollingTips() const { return pollingTips_; }

 private:
  static void Add(TipActions& map, eFeatureTip tip, Action action);
  void RemoveHadTipAction();
  void DropStepsOutOfOrder();
  static void Remove(TipActions& map, eFeatureTip tip);

  eFeatureTip featureTip_ = eFeatureTip::None;
  eTutorialStep tiroStep_ = eTutorialStep::None;
  TipActions tipSequence_, pollingTips_;
  bool isTeachingSale_ = false;
  engine::Handle delayedAction_;
};

}  // namespace game
