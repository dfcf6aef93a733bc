#include "game/tutorial/TutorialSystem.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "game/assets/ResourceStation.h"
#include "game/core/Common.h"
#include "game/core/EnumNames.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tables/HamsterTable.h"

namespace game {
namespace {

constexpr NamedValue<eFeatureTip> kTipNames[] = {
    {eFeatureTip::None, "None"},
    {eFeatureTip::ClickBuy1st, "ClickBuy1st"},
    {eFeatureTip::ClickBuy2nd, "ClickBuy2nd"},
    {eFeatureTip::DragToMerge1, "DragToMerge1"},
    {eFeatureTip::DragToTrack1, "DragToTrack1"},
    {eFeatureTip::NewBox, "NewBox"},
    {eFeatureTip::OpenBox, "OpenBox"},
    {eFeatureTip::DragToMerge2, "DragToMerge2"},
    {eFeatureTip::DragToTrack2, "DragToTrack2"},
    {eFeatureTip::HamsterLv4, "HamsterLv4"},
    {eFeatureTip::HamsterLv5, "HamsterLv5"},
    {eFeatureTip::HamsterLv6, "HamsterLv6"},
    {eFeatureTip::HamsterLv7, "HamsterLv7"},
    {eFeatureTip::OpenShop, "OpenShop"},
    {eFeatureTip::RunCountGE2, "RunCountGE2"},
    {eFeatureTip::Sale, "Sale"},
};

// The order matters: it becomes the order of tipSequence_, and TouchCurrTip accepts only the step
// at the front.
constexpr eFeatureTip kGuidedSteps[] = {eFeatureTip::ClickBuy1st,  eFeatureTip::ClickBuy2nd,
                                        eFeatureTip::DragToMerge1, eFeatureTip::DragToTrack1,
                                        eFeatureTip::NewBox,       eFeatureTip::OpenBox,
                                        eFeatureTip::DragToMerge2, eFeatureTip::DragToTrack2};
constexpr eFeatureTip kHints[] = {eFeatureTip::OpenShop, eFeatureTip::RunCountGE2,
                                  eFeatureTip::Sale};

// The hand and a tip's action wait this long after being asked for (seconds).
constexpr float kDelayShow = 0.5f;

eFeatureTip AllGuidedSteps() {
  eFeatureTip all = eFeatureTip::None;
  for (eFeatureTip t : kGuidedSteps) all = all | t;
  return all;
}

}  // namespace

std::string TipName(eFeatureTip tip) {
  const std::string_view name = NameIn(kTipNames, tip, "");
  // A value missing from the table, such as several flags combined, is shown as its number.
  return name.empty() ? std::to_string(int(tip)) : std::string(name);
}

std::string TipSetText(eFeatureTip set) {
  if (set == eFeatureTip::None) return "None";
  std::string out;
  // Starts with all the bits and loses each one that gets a name. OpenShop and Sale together give
  // "OpenShop, Sale" and leave 0.
  int rest = int(set);
  for (const auto& n : kTipNames) {
    if (n.value == eFeatureTip::None || !HasFlag(set, n.value)) continue;
    out += out.empty() ? "" : ", ";
    out += n.name;
    rest &= ~int(n.value);
  }
  // Bits no tip stands for (a save from elsewhere) are shown as a number, not dropped.
  if (rest != 0) out += fmt::format("{}{}", out.empty() ? "" : ", ", rest);
  return out;
}

TutorialSystem::TutorialSystem() {
  // Entries start with no actions but must exist already, because Add attaches to an entry and
  // does not create one.
  for (eFeatureTip t : kGuidedSteps) tipSequence_.emplace_back(t, std::vector<Action>{});
  for (eFeatureTip t : kHints) pollingTips_.emplace_back(t, std::vector<Action>{});
}

void TutorialSystem::Initialize(const PlayerData& playerData) {
  const int step = int(playerData.TutorialStep);
  engine::Log::Info(
      fmt::format("TutorialStep = {}", step == 0 ? std::string("None") : std::to_string(step)));
  engine::Log::Info(fmt::format("FeatureTip = {}", TipSetText(playerData.FeatureTip)));
  tiroStep_ = playerData.TutorialStep;
  featureTip_ = playerData.FeatureTip;
  DropStepsOutOfOrder();
  // The idle and sale checks join their hints' actions when the hand's guide starts, which is
  // after this and before the first hint check.
  RemoveHadTipAction();
}

void TutorialSystem::DropStepsOutOfOrder() {
  // The steps are done one after the other, so the done ones are the first few. A record that
  // says otherwise would wait for ever on a step whose board is long gone (a hand on the buy
  // button while the bar stays locked): the lesson counts as finished instead.
  bool gap = false;
  for (eFeatureTip t : kGuidedSteps) {
    if (!HadTip(t)) {
      gap = true;
    } else if (gap) {
      engine::Log::Warning(fmt::format(
          "FeatureTip {} has guided steps done out of order: the rest of the lesson is dropped",
          TipSetText(featureTip_)));
      featureTip_ = featureTip_ | AllGuidedSteps();
      PlayerDataSystem::Instance().SetTip(featureTip_);
      return;
    }
  }
}

bool TutorialSystem::HadTip(eFeatureTip tip) const {
  return HasFlag(featureTip_, tip);
}

void TutorialSystem::TouchTip(eFeatureTip tip) {
  if (HadTip(tip)) return;
  const eFeatureTip now = featureTip_ | tip;
  engine::Log::Info(fmt::format("TouchTip({}) : {}", TipName(tip), TipSetText(now)));
  featureTip_ = now;
  PlayerDataSystem::Instance().SetTip(featureTip_);
  Remove(tipSequence_, tip);
  Remove(pollingTips_, tip);
  bool next = false;
  switch (tip) {
    case eFeatureTip::ClickBuy1st:
    case eFeatureTip::ClickBuy2nd:
    case eFeatureTip::NewBox:
    case eFeatureTip::OpenBox:
      next = true;
      SetFinger(false);
      break;
    case eFeatureTip::DragToMerge1:
    case eFeatureTip::DragToTrack1:
    case eFeatureTip::DragToMerge2:
    case eFeatureTip::DragToTrack2:
    case eFeatureTip::OpenShop:
    case eFeatureTip::Sale:
      SetFinger(false);
      break;
    default:
      break;
  }
  // The observers first (the buttons a step reveals, the spawner's start, the sale lesson's end),
  // then the step that follows, which may point at what they revealed.
  TipTouched.Emit(tip);
  if (next) ActiveTipTask();
}

void TutorialSystem::ActiveTipTask() {
  if (tipSequence_.empty()) return;
  // A copy: an action may finish the step, which leaves the list.
  const auto [tip, actions] = tipSequence_.front();
  for (const Action& action : actions) action();
  switch (tip) {
    case eFeatureTip::DragToMerge1:
    case eFeatureTip::DragToMerge2:
    case eFeatureTip::DragToTrack1:
    case eFeatureTip::DragToTrack2:
      if (!HadTip(tip)) DragStepAsked.Emit(tip);
      break;
    default:
      break;
  }
}

void TutorialSystem::ActivePollingTask() {
  const TipActions hints = pollingTips_;
  for (const auto& [tip, actions] : hints)
    for (const Action& action : actions) action();
}

void TutorialSystem::ShowTip(eFeatureTip tip, engine::Vec2 pos, Action action, bool isNormalScale) {
  if (HadTip(tip)) return;
  SetFinger(true, pos, isNormalScale);
  delayedAction_.Dispose();
  if (action) delayedAction_ = Common::Timer(kDelayShow, std::move(action));
}

void TutorialSystem::SetFinger(bool showFinger, std::optional<engine::Vec2> fingerPos,
                               bool isNormalScale) {
  if (!showFinger) delayedAction_.Dispose();
  FingerAsked.Emit({showFinger, fingerPos.value_or(engine::Vec2{}), isNormalScale});
}

// Counts a guided step only when it is next. With DragToMerge1 at the front, reporting
// DragToTrack1 does nothing here, whereas TouchTip would record it out of turn.
void TutorialSystem::TouchCurrTip(eFeatureTip tip) {
  if (tipSequence_.empty() || tipSequence_.front().first != tip) return;
  TouchTip(tip);
}

void TutorialSystem::SetAction(eFeatureTip tip, Action action) {
  Add(tipSequence_, tip, std::move(action));
}

void TutorialSystem::SetPolling(eFeatureTip tip, Action action) {
  Add(pollingTips_, tip, std::move(action));
}

void TutorialSystem::CheckNewHamsterTip(const std::string& id) {
  switch (ResourceStation::Table<HamsterTable>().Level(id)) {
    case 4:
      TouchTip(eFeatureTip::HamsterLv4);
      break;
    case 5:
      TouchTip(eFeatureTip::HamsterLv5);
      break;
    case 6:
      TouchTip(eFeatureTip::HamsterLv6);
      break;
    case 7:
      TouchTip(eFeatureTip::HamsterLv7);
      break;
    default:
      break;
  }
}

void TutorialSystem::CloseNewHamsterCheck() {
  // The guided step that follows a merge, and the hints.
  ActiveTipTask();
  ActivePollingTask();
  CheckTipReward();
}

void TutorialSystem::CheckTipReward() {
  if (HadTip(eFeatureTip::HamsterLv7)) {
    ButtonsRefresh.Emit();
  } else if (HadTip(eFeatureTip::HamsterLv6)) {
    ButtonsRefresh.Emit();
    ActiveTipTask();
  } else if (HadTip(eFeatureTip::HamsterLv5) || HadTip(eFeatureTip::HamsterLv4)) {
    ButtonsRefresh.Emit();
  }
}

void TutorialSystem::Add(TipActions& map, eFeatureTip tip, Action action) {
  auto it = std::find_if(map.begin(), map.end(), [&](const auto& e) { return e.first == tip; });
  // An empty action, or one for a tip already had or absent from this list, is dropped silently.
  // Several actions for one tip are kept in the order they were added.
  if (it != map.end() && action) it->second.push_back(std::move(action));
}

// The remaining entries keep their order, so removing the front step makes the following one
// current.
void TutorialSystem::Remove(TipActions& map, eFeatureTip tip) {
  std::erase_if(map, [&](const auto& e) { return e.first == tip; });
}

void TutorialSystem::RemoveHadTipAction() {
  // A save holding ClickBuy1st and ClickBuy2nd leaves DragToMerge1 at the front, which is where
  // the guide resumes.
  std::erase_if(tipSequence_, [&](const auto& e) { return HadTip(e.first); });
  std::erase_if(pollingTips_, [&](const auto& e) { return HadTip(e.first); });
}

}  // namespace game
