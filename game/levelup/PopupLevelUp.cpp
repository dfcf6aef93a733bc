/*
 * Runs the level-up popup from its turn in the popup line to its removal from it. PopShow unpacks
 * the arguments and calls Show, which sets the amount and starts Opening; the buttons stay hidden
 * and IsPlaying stays true until that ends. The player can then close it or watch an advert, whose
 * callback pays the same reward again and counts the figure up to double. The close button, escape
 * and the timer after the count-up all end in Hide, which stops the routines and leaves the line.
 */
#include "game/levelup/PopupLevelUp.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/analytics/AnalyticsSystem.h"
#include "game/core/Common.h"
#include "game/presentation/MusicSystem.h"
#include "game/services/AdsSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/ValueSystem.h"
#include "game/ui/PartPaths.h"
#include "game/ui/UIStation.h"

namespace game {
namespace {

constexpr const char* CoinIcon = "<sprite=0>";

}  // namespace

engine::Task<void> PopupLevelUp::PopShow(PopupArgs parameters) {
  // The pointer form of any_cast gives null on a wrong type, so a wrong count or type ends in one
  // PopupError before the popup is fetched. The types must match exactly: a long or a double is
  // refused. Both pointers lead into parameters, which the coroutine keeps across the wait.
  const int* level = parameters.size() == 2 ? std::any_cast<int>(&parameters[0]) : nullptr;
  const BigFloat* reward =
      parameters.size() == 2 ? std::any_cast<BigFloat>(&parameters[1]) : nullptr;
  if (!level || !reward) throw PopupError("the level-up popup takes a level and a reward");
  auto fetch = UIStation::Canvas<PopupLevelUp>();
  PopupLevelUp* popup = co_await fetch;
  popup->Show(*level, *reward);
}

// Level 7 gives the 2_10 state, 12 the 11_12 state, and 13 or 40 the last one, which has no upper
// end.
std::string_view PopupLevelUp::BadgeState(int level) {
  if (level >= 2 && level <= 10) return State_Show_2_10;
  if (level == 11 || level == 12) return State_Show_11_12;
  return State_Show_13;
}

void PopupLevelUp::OnEnable() {
  // OnEnable can run again when the popup is reopened; the parts are looked up and the clicks
  // connected the first time only.
  if (bound_) return;
  bound_ = true;
  engine::Node* root = &GetNode();
  AnimatorLevelUp = UIStation::Find<engine::Animator>(root, BannerPath);
  AnimatorLVObejct = UIStation::Find<engine::Animator>(root, BadgePath);
  TextLevel = UIStation::Find<engine::UiText>(root, LevelTextPath);
  RectTransformCard = UIStation::Find<engine::RectTransform>(root, CardPath);
  TextAddMoney = UIStation::Find<engine::UiText>(root, AmountPath);
  ButtonAds3X = UIStation::Find<engine::UiButton>(root, AdsPath);
  ButtonX = UIStation::Find<engine::UiButton>(root, ClosePath);
  ParticleStar = root->Find(StarsPath);
  if (ButtonAds3X) adsClick_ = ButtonAds3X->OnClick().Connect([this] { Ads3X(); });
  if (ButtonX) closeClick_ = ButtonX->OnClick().Connect([this] { Close(); });
  if (ParticleStar) ParticleStar->SetActive(false);
}

void PopupLevelUp::OnDestroy() {
  // These handles hold routines, a timer and clicks that use this object, so none may outlive it.
  for (engine::Handle* h : {&opening_, &countUp_, &closing_, &adsClick_, &closeClick_})
    h->Dispose();
}

void PopupLevelUp::SetProfit(const BigFloat& value) {
  profit_ = value;
  if (TextAddMoney)
    TextAddMoney->SetText(fmt::format("{}{}", CoinIcon, Common::BigNumberString(value)));
}

void PopupLevelUp::Show(int level, BigFloat levelUpProfit) {
  // The line runs a waiting entry again when another member leaves it, also while that entry's
  // popup is open: the level-up shown goes on as it was, its advert not offered twice.
  if (IsOpen() && level == Level) {
    GUIBase::Show();
    return;
  }
  GUIBase::Show();
  Level = level;
  SetProfit(levelUpProfit);
  MusicSystem::Instance().PlaySound(SoundName::LevelUp);
  SetupScreen(level);
  ShowParticle();
}

void PopupLevelUp::SetupScreen(int level) {
  CheckShow(true);
  if (TextLevel) TextLevel->SetText(std::to_string(level));
  if (AnimatorLevelUp) AnimatorLevelUp->Play(State_Wait);
  if (AnimatorLVObejct) AnimatorLVObejct->Play(State_Wait);
  // Left running, an earlier count-up would overwrite the new amount, and its closing timer would
  // hide the new level-up.
  countUp_.Dispose();
  closing_.Dispose();
  opening_.Dispose();
  // The state name is copied into a string the routine owns, since it is read after a wait.
  opening_ = StartRoutine(Opening(std::string(BadgeState(level))));
  if (RectTransformCard) ShowPopupScale(RectTransformCard->GetNode());
}

engine::Task<void> PopupLevelUp::Opening(std::string badgeState) {
  if (AnimatorLevelUp) AnimatorLevelUp->Play(State_Show);
  co_await engine::WaitSeconds(BadgeDelay);
  if (AnimatorLVObejct) AnimatorLVObejct->Play(badgeState);
  co_await engine::WaitSeconds(ButtonsDelay);
  CheckShow(false);
}

// True means the opening runs: both buttons are hidden and IsPlaying holds off escape and the
// advert. False brings the close button back, and the advert button too unless this level's advert
// was already paid.
void PopupLevelUp::CheckShow(bool show) {
  IsPlaying = show;
  if (ButtonX) ButtonX->GetNode().SetActive(!show);
  if (ButtonAds3X) ButtonAds3X->GetNode().SetActive(!show && !IsAdsPaid(Level));
}

void PopupLevelUp::ShowParticle() {
  if (!ParticleStar) return;
  // Off and on again: every star starts its burst over.
  ParticleStar->SetActive(false);
  ParticleStar->SetActive(true);
}

void PopupLevelUp::Ads3X() {
  if (IsPlaying || IsAdsPaid(Level)) return;
  MusicSystem::Instance().PlaySound(SoundName::ButtonYes);
  AnalyticsSystem::WatchAds_LevelUp2X();
  auto callBack = AdsSystem::Instance().NewAdsRewardCallBack();
  // The advert may finish after the popup is destroyed; the weak pointer tells the callback so
  // before it touches this.
  std::weak_ptr<int> life = alive_;
  // The level and the amount of this showing: a later level never takes this advert's reward.
  callBack->CloseEvent = [this, life, level = Level, reward = profit_] {
    if (!life.expired()) Ads2XCallBack(level, reward);
  };
  AdsSystem::Instance().ShowRewardVideo(std::move(callBack));
}

void PopupLevelUp::Ads2XCallBack(int level, BigFloat reward) {
  // insert reports false for a level already in the set, so a second callback for the same level
  // pays nothing.
  if (!adsPaidLevels_.insert(level).second) return;
  MusicSystem::Instance().PlaySound(SoundName::AdsFinish);
  AnalyticsSystem::FinishAds_LevelUp2X();
  // The single reward was paid at the level-up, so one more makes the double: for 500, another 500
  // is added here and the figure runs from 500 to 1000.
  ValueSystem::Instance().AddMoney(reward);
  // In storage at once: a game killed now keeps what the advert earned.
  PlayerDataSystem::Instance().Save();
  // The money is paid even if the popup has closed or moved on to another level; only the display
  // work is skipped then.
  if (!IsOpen() || level != Level) return;
  if (ButtonAds3X) ButtonAds3X->GetNode().SetActive(false);
  countUp_.Dispose();
  countUp_ = StartRoutine(RunTrible(reward * BigFloat(2)));
}

engine::Task<void> PopupLevelUp::RunTrible(BigFloat target) {
  co_await engine::WaitSeconds(CountUpDelay);
  if (AnimatorLVObejct) AnimatorLVObejct->Play(State_X3);
  const BigFloat difference = target - profit_;
  // A difference above SpaceCount is split into SpaceCount rounded steps; a smaller one goes up by
  // 1 at a time. Rounding down can leave the figure short after the loop, which the last SetProfit
  // makes up.
  const BigFloat step =
      difference > BigFloat(SpaceCount) ? (difference / BigFloat(SpaceCount)).Round() : BigFloat(1);
  co_await engine::NextFrame();
  for (int i = 0; i < SpaceCount; ++i) {
    // Never past the doubled amount: a small reward's steps of 1 stop on it.
    SetProfit(std::min(profit_ + step, target));
    co_await engine::WaitSeconds(TotalTweenTime / float(SpaceCount));
  }
  SetProfit(target);
  closing_.Dispose();
  closing_ = Common::Timer(CloseAfterCountUp, [this] { Hide(); });
}

void PopupLevelUp::Close() {
  MusicSystem::Instance().PlaySound(SoundName::ButtonNo);
  Hide();
}

void PopupLevelUp::EscapeDo() {
  // Escape is ignored during the opening, when the close button is hidden too.
  if (IsPlaying) return;
  Hide();
}

void PopupLevelUp::Hide() {
  // Twice would take the line's next level-up entry, not this one's.
  if (!IsOpen()) return;
  opening_.Dispose();
  countUp_.Dispose();
  closing_.Dispose();
  IsPlaying = false;
  if (ParticleStar) ParticleStar->SetActive(false);
  // Closed before it leaves the line, so that the next lined-up popup, which may open at once,
  // keeps the sound effects at half volume.
  GUIBase::Hide();
  if (UIStation* station = UIStation::Find()) station->RemoveAction(kUI);
}

void RegisterLevelUpComponents() {
  engine::ComponentRegistry::Register("PopupLevelUp",
                                      [](engine::Node& n, engine::SettingsReader& s) {
                                        auto& popup = AddPopup<PopupLevelUp>(n, s);
                                        ReadPaths(n, s,
                                                  {{"banner", &popup.BannerPath},
                                                   {"badge", &popup.BadgePath},
                                                   {"level", &popup.LevelTextPath},
                                                   {"card", &popup.CardPath},
                                                   {"amount", &popup.AmountPath},
                                                   {"ads", &popup.AdsPath},
                                                   {"close", &popup.ClosePath},
                                                   {"stars", &popup.StarsPath}});
                                      });
  UIAttributes::Add<PopupLevelUp>();
}

}  // namespace game
