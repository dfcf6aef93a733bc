#include "game/tutorial/TutorialSystem.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "game/assets/ResourceStation.h"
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

constexpr eFeatureTip kGuidedSteps[] = {eFeatureTip::ClickBuy1st,  eFeatureTip::ClickBuy2nd,
                                        eFeatureTip::DragToMerge1, eFeatureTip::DragToTrack1,
                                        eFeatureTip::NewBox,       eFeatureTip::OpenBox,
                                        eFeatureTip::DragToMerge2, eFeatureTip::DragToTrack2};
constexpr eFeatureTip kHints[] = {eFeatureTip::OpenShop, eFeatureTip::RunCountGE2,
                                  eFeatureTip::Sale};

}  // namespace

std::string TipName(eFeatureTip tip) {
  const std::string_view name = NameIn(kTipNames, tip, "");
  return name.empty() ? std::to_string(int(tip)) : std::string(name);
}

std::string TipSetText(eFeatureTip set) {
  if (set == eFeatureTip::None) return "None";
  std::string out;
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
  // [Tutorial] The idle check (CheckCountDownIdleToTip) joins RunCountGE2's polling actions and
  // the sale check (CheckTipSale) joins Sale's.
  RemoveHadTipAction();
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
  switch (tip) {
    case eFeatureTip::ClickBuy1st:
    case eFeatureTip::NewBox:
    case eFeatureTip::OpenBox:
      // [Tutorial] SetFinger(false), then ActiveTipTask: the next guided step.
      break;
    case eFeatureTip::ClickBuy2nd:
      // [Tutorial] SetFinger(false), ActiveTipTask.
      break;
    case eFeatureTip::DragToMerge1:
    case eFeatureTip::DragToTrack1:
    case eFeatureTip::DragToMerge2:
    case eFeatureTip::OpenShop:
      // [Tutorial] SetFinger(false).
      break;
    case eFeatureTip::DragToTrack2:
      // [Tutorial] SetFinger(false).
      break;
    case eFeatureTip::Sale:
      // [Tutorial] SetFinger(false), the sale demonstration and its hamster forgotten, then
      // PlaceGroup.UndoAllHamsterState and the sell area's hint animation off (SellAnimator).
      break;
    default:
      break;
  }
  TipTouched.Emit(tip);
}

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

void TutorialSystem::Add(TipActions& map, eFeatureTip tip, Action action) {
  auto it = std::find_if(map.begin(), map.end(), [&](const auto& e) { return e.first == tip; });
  if (it != map.end() && action) it->second.push_back(std::move(action));
}

void TutorialSystem::Remove(TipActions& map, eFeatureTip tip) {
  std::erase_if(map, [&](const auto& e) { return e.first == tip; });
}

void TutorialSystem::RemoveHadTipAction() {
  std::erase_if(tipSequence_, [&](const auto& e) { return HadTip(e.first); });
  std::erase_if(pollingTips_, [&](const auto& e) { return HadTip(e.first); });
}

}  // namespace game
