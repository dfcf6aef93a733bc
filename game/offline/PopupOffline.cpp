#include "game/offline/PopupOffline.h"

#include <any>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/analytics/AnalyticsSystem.h"
#include "game/assets/ResourceStation.h"
#include "game/core/Common.h"
#include "game/presentation/MusicSystem.h"
#include "game/services/AdsSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/ValueSystem.h"
#include "game/tables/LocalizationTable.h"
#include "game/ui/UIStation.h"

namespace game {
namespace {

constexpr const char* kCoin = "<sprite=0>";

// Tenths of a number shown in its shortest form: 12 -> "1.2", 10 -> "1", 0 -> "0".
std::string Tenths(long long tenths) {
  if (tenths % 10 == 0) return std::to_string(tenths / 10);
  return fmt::format("{}.{}", tenths / 10, tenths % 10);
}

}  // namespace

engine::Task<void> PopupOffline::PopShow(PopupArgs args) {
  auto payment = std::any_cast<std::shared_ptr<OfflinePayment>>(args.at(0));
  if (!payment) throw std::invalid_argument("the offline popup was lined up without a payment");
  auto fetch = UIStation::Canvas<PopupOffline>();
  PopupOffline* popup = co_await fetch;
  popup->Show(payment);
}

PopupOffline* PopupOffline::Loaded() {
  UIStation* station = UIStation::Find();
  if (!station) return nullptr;
  const auto& loaded = station->Collection();
  auto it = loaded.find(kUI);
  return it == loaded.end() ? nullptr : dynamic_cast<PopupOffline*>(it->second);
}

std::string PopupOffline::HoursText(int totalMin) {
  // totalMin / 60 in tenths is totalMin / 6: a remainder of exactly 3 is a half, which goes to
  // the even tenth.
  const long long whole = totalMin / 6, rest = totalMin % 6;
  const long long tenths = rest > 3 || (rest == 3 && whole % 2 == 1) ? whole + 1 : whole;
  const std::string text = Tenths(tenths);
  return text == "0" ? "0.0" : text;
}

void PopupOffline::OnEnable() {
  if (bound_) return;
  bound_ = true;
  engine::Node* root = &GetNode();
  RectTransformGroup = UIStation::Find<engine::RectTransform>(root, GroupPath);
  ProfitGroup = UIStation::Find<engine::RectTransform>(root, ProfitGroupPath);
  TextProfit = UIStation::Find<engine::UiText>(root, TextProfitPath);
  TextMaxAway = UIStation::Find<engine::UiText>(root, TextMaxAwayPath);
  ButtonGroup = UIStation::Find<engine::RectTransform>(root, ButtonGroupPath);
  Button2X = UIStation::Find<engine::UiButton>(root, Button2XPath);
  ButtonGet = UIStation::Find<engine::UiButton>(root, ButtonGetPath);
  if (Button2X) doubleClick_ = Button2X->OnClick().Connect([this] { Profit2X(); });
  if (ButtonGet) getClick_ = ButtonGet->OnClick().Connect([this] { Get(); });
}

void PopupOffline::OnDestroy() {
  doubleClick_.Dispose();
  getClick_.Dispose();
  StopDoubling();
}

void PopupOffline::SetProfit(const BigFloat& profit) {
  profit_ = profit;
  if (TextProfit) TextProfit->SetText(kCoin + Common::BigNumberString(profit_));
}

void PopupOffline::SetButtonsShown(bool shown) {
  if (ButtonGroup) ButtonGroup->GetNode().SetActive(shown);
}

void PopupOffline::StopDoubling() {
  counting_.Dispose();
  closing_.Dispose();
  swell_.Dispose();
}

void PopupOffline::Show(const std::shared_ptr<OfflinePayment>& payment) {
  if (IsOpen() && payment != payment_ && payment->Shown) {
    // An earlier payment's request, run again by the line: the one on screen stays.
    GUIBase::Show();
    return;
  }
  if (IsOpen() && payment == payment_) {
    GUIBase::Show();
    // Pay that came in while it was open is counted in; a doubling under way goes on.
    if (!payment_->Doubled) {
      SetProfit(payment_->Money);
      ShowMaxAway(payment_->Minutes, payment_->LimitMinutes);
    }
    return;
  }
  StopDoubling();
  payment_ = payment;
  payment_->Shown = true;
  GUIBase::Show();
  SetProfit(payment_->Doubled ? payment_->Money * BigFloat(2) : payment_->Money);
  if (ProfitGroup) ProfitGroup->GetNode().SetLocalScale({1, 1, 1});
  MusicSystem::Instance().PlaySound(SoundName::Offline);
  SetButtonsShown(!payment_->Doubled);
  ShowMaxAway(payment_->Minutes, payment_->LimitMinutes);
  if (RectTransformGroup) ShowPopupScale(RectTransformGroup->GetNode());
  // Doubled already (shown again after it closed): nothing to offer, so it closes by itself.
  if (payment_->Doubled)
    closing_ = Common::Timer(ScaleTweenTime + HideAfterScale, [this] { Hide(); });
}

void PopupOffline::ShowMaxAway(int totalMin, int limit) {
  if (!TextMaxAway) return;
  // Red tells that the limit cut the time away.
  const char* colour = limit > 0 && totalMin < limit ? White : Red;
  const std::string limitHours = fmt::format("{}", float(limit) / 60.f);
  const std::string text =
      ResourceStation::Table<LocalizationTable>().LocalizationText("Offline_MaxAway");
  try {
    TextMaxAway->SetText(fmt::format(fmt::runtime(text), colour, HoursText(totalMin), limitHours));
  } catch (const fmt::format_error& e) {
    engine::Log::Error(fmt::format("text 'Offline_MaxAway' cannot be filled: {}", e.what()));
  }
}

void PopupOffline::Profit2X() {
  MusicSystem::Instance().PlaySound(SoundName::ButtonYes);
  if (!payment_ || payment_->Doubled) return;
  AnalyticsSystem::WatchAds_Offline2X();
  auto callBack = AdsSystem::Instance().NewAdsRewardCallBack();
  std::weak_ptr<int> life = alive_;
  std::weak_ptr<OfflinePayment> payment = payment_;
  callBack->CloseEvent = [this, life, payment] {
    auto paid = payment.lock();
    if (!life.expired() && paid) AdsCallBack(paid);
  };
  AdsSystem::Instance().ShowRewardVideo(std::move(callBack));
}

void PopupOffline::AdsCallBack(const std::shared_ptr<OfflinePayment>& payment) {
  if (payment->Doubled) return;  // one doubling per payment
  payment->Doubled = true;
  MusicSystem::Instance().PlaySound(SoundName::AdsFinish);
  AnalyticsSystem::FinishAds_Offline2X();
  ValueSystem::Instance().AddMoney(payment->Money);
  // The advert's pay is kept at once: a game killed now still has it.
  PlayerDataSystem::Instance().Save();
  if (payment != payment_ || !IsOpen()) return;
  SetButtonsShown(false);
  StopDoubling();
  counting_ = StartRoutine(RunDouble(payment->Money * BigFloat(2)));
}

engine::Task<void> PopupOffline::RunDouble(BigFloat target) {
  const BigFloat gain = target - profit_;
  const BigFloat step =
      gain > BigFloat(SpaceCount) ? (gain / BigFloat(SpaceCount)).Round() : BigFloat(1);
  co_await engine::NextFrame();
  SwellThenClose();
  for (int i = 0; i < SpaceCount; ++i) {
    // Never past the doubled amount: a small gain counts by one and stops there.
    SetProfit(std::min(profit_ + step, target));
    co_await engine::WaitSeconds(TotalTweenTime / SpaceCount);
  }
  SetProfit(target);
}

void PopupOffline::SwellThenClose() {
  if (!ProfitGroup) {
    closing_ = Common::Timer(ScaleTweenTime + HideAfterScale, [this] { Hide(); });
    return;
  }
  swell_ =
      engine::Tweens()
          .Scale(ProfitGroup->GetNode(), ProfitScale, ScaleTweenTime)
          .SetEase(ProfitCurve)
          .OnComplete([this] { closing_ = Common::Timer(HideAfterScale, [this] { Hide(); }); });
}

void PopupOffline::Get() {
  MusicSystem::Instance().PlaySound(SoundName::ButtonNo);
  Hide();
}

void PopupOffline::Hide() {
  // Its count-up and closing end with it: nothing of this showing runs after it.
  StopDoubling();
  // Hidden twice (the back key, then the buttons), it leaves the line once: leaving it again
  // would open the next waiting popup a second time.
  if (!IsOpen()) return;
  // Closed before it leaves the line, so that the next lined-up popup, which may open at once,
  // keeps the sound effects at half volume.
  GUIBase::Hide();
  if (UIStation* station = UIStation::Find()) station->RemoveAction(kUI);
}

}  // namespace game
