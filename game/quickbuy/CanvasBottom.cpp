#include "game/quickbuy/CanvasBottom.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/assets/ResourceStation.h"
#include "game/board/BoardEffects.h"
#include "game/board/PlaceGroup.h"
#include "game/boxes/HamsterCloner.h"
#include "game/core/Common.h"
#include "game/presentation/MusicSystem.h"
#include "game/quickbuy/BuyLvMinHamster.h"
#include "game/quickbuy/DefaultHamster.h"
#include "game/quickbuy/LvMinOffer.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/ValueSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/ShopTable.h"
#include "game/tables/SmallTables.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/UIStation.h"

namespace game {

void CanvasBottom::Bind() {
  RectTransformBuyLvMin = Part<engine::RectTransform>(BuyPath);
  ButtonBuyLvMin = Part<engine::UiButton>(BuyPath);
  TextLvMinCost = Part<engine::UiText>(PricePath);
  RectTransformShop = Part<engine::RectTransform>(ShopPath);
  ButtonShop = Part<engine::UiButton>(ShopPath);
  shopMark_ = GetNode().Find(ShopMarkPath);
  Hook(ButtonBuyLvMin, [this] { BuyClick(); });
  // The quick-buy's kind and price follow the top hamster.
  Hook(PlayerDataSystem::Instance().MaxHamsterChanged.Connect(
      [this](const std::string&) { RefreshMinLvCost(); }));
  Hook(ButtonShop, [this] {
    MusicSystem::Instance().PlaySound(SoundName::ButtonYes);
    ShowTip(false);
    RaisePopup(eUI::Shop);
  });
  ShowTip(false);
  if (TutorialSystem::Instance().HadTip(eFeatureTip::DragToTrack2)) {
    SetNormalState();
  } else {
    // [Tutorial] the lesson's finger at the buy button + (1.5, -1) for ClickBuy1st and
    // ClickBuy2nd (SetAction with ShowTip) joins with the finger.
    state_ = std::make_unique<MainBtmTutorialState>(*this);
  }
  // [Tutorial] the OpenShop hint (SetPolling: the finger at the shop button + (1, -1) once
  // HamsterLv6 is done) joins with the finger.
  ValueSystem::Instance().RegisterMoney(this);
}

void CanvasBottom::Unbind() {
  refresh_.Dispose();
  if (ValueSystem::HasInstance()) ValueSystem::Instance().UnRegisterMoney(this);
}

void CanvasBottom::SetNormalState() {
  if (normal_) return;
  normal_ = true;
  state_ = std::make_unique<MainBtmNormalState>(*this);
  state_->RefreshCanBuy();
}

void CanvasBottom::ShowTip(bool show) {
  if (shopMark_) shopMark_->SetActive(show);
}

void CanvasBottom::Init() {
  RefreshMinLvCost();
  state_->RefreshCanBuy();
}

void CanvasBottom::RefreshMinLvCost() {
  // The newest lookup wins: a purchase raises the price while an older lookup may still wait.
  refresh_.Dispose();
  refresh_ = StartRoutine(Refresh());
}

engine::Task<void> CanvasBottom::Refresh() {
  auto loadHamsters = ResourceStation::LoadJson<HamsterTable>();
  std::shared_ptr<const HamsterTable> hamsters = co_await loadHamsters;
  auto loadClone = ResourceStation::LoadJson<CloneTable>();
  std::shared_ptr<const CloneTable> clone = co_await loadClone;
  auto loadShop = ResourceStation::LoadJson<ShopTable>();
  std::shared_ptr<const ShopTable> shop = co_await loadShop;
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  // Asking the count of a kind gives it an entry in the record, as any price question does.
  minLvCost_ = GetLvMinOffer(*hamsters, *clone, *shop, data.GetMaxHamster(), data.NowScene(),
                             [&data](const std::string& id) {
                               return data.GetHamsterBuyState(id).MoneyTimes;
                             })
                   .cost;
  if (TextLvMinCost) TextLvMinCost->SetText(Common::BigNumberString(minLvCost_));
  // The money was measured against the old price when it changed; measure it again against
  // the new one, so the button never offers what cannot be paid.
  state_->RefreshCanBuy();
}

void CanvasBottom::OnMoneyChange(const BigFloat&) {
  RefreshMinLvCost();
  state_->RefreshCanBuy();
}

void CanvasBottom::SetBuyInteractable(bool on) {
  if (ButtonBuyLvMin) ButtonBuyLvMin->SetInteractable(on);
}

void CanvasBottom::BuyClick() {
  if (PlaceGroup::Instance().IsFull()) {
    if (UIStation* popups = UIStation::Find()) popups->AddToLine(eUI::NoSpace, {});
    return;
  }
  state_->Buying();
}

void CanvasBottom::BuyFeedback() const {
  MusicSystem::Instance().PlaySound(SoundName::ShopMoneyBuy);
  const engine::Vec2 at = BuyButtonPos();
  ShowParticle("ParticleBuyEffect", {at.x, at.y, 0});
}

void CanvasBottom::LogPurchase(const std::string& id, const BigFloat& cost) {
  // Before the purchase's save: a reader of the log (the kill loop) then knows of every
  // purchase a stored record can hold.
  engine::Log::Info(fmt::format("Bought {} for {}", id, cost.ToString()));
}

engine::Task<void> CanvasBottom::BuyLvMin() {
  ValueSystem& values = ValueSystem::Instance();
  const BigFloat cost = minLvCost_;  // the price of this tap's moment
  if (values.Money() < cost) co_return;
  auto kind = DefaultHamsterID();
  const std::string id = co_await kind;
  // The money may have gone elsewhere, or the board filled, while the kind was looked up.
  if (id.empty() || values.Money() < cost) co_return;
  BuyFeedback();
  if (!BuyLvMinHamster(id, BuyButtonPos())) co_return;
  // One save holds the purchase whole, after the money is taken: the money spent, the raised
  // price count and the hamster on its place (a kill now loses nothing and gives nothing).
  values.MinusMoney(cost);
  LogPurchase(id, cost);
  PlayerDataSystem::Instance().AddHamsterBuyStateTimes(id);
  RefreshMinLvCost();
}

engine::Task<void> CanvasBottom::BuyLvMinTutorial() {
  ValueSystem& values = ValueSystem::Instance();
  const BigFloat cost = minLvCost_;
  if (values.Money() < cost) co_return;
  auto kind = DefaultHamsterID();
  const std::string id = co_await kind;
  if (id.empty() || values.Money() < cost) co_return;
  // Charged only when a lesson place takes the hamster, and before that place saves it, so no
  // save holds a hamster not paid for nor money paid for nothing.
  HamsterCloner& cloner = HamsterCloner::Instance();
  if (!cloner.TutorialBuyPlace()) co_return;
  BuyFeedback();
  values.MinusMoney(cost);
  LogPurchase(id, cost);
  cloner.TutorialCloneHamster(id, BuyButtonPos());
  PlayerDataSystem::Instance().AddHamsterBuyStateTimes(id);
  RefreshMinLvCost();
}

engine::Vec2 CanvasBottom::BuyButtonPos() const {
  if (!RectTransformBuyLvMin) return {};
  return engine::Engine::Current().MainCamera().ScreenToWorld(
      RectTransformBuyLvMin->ScreenRect().Center());
}

void CanvasBottom::UpdateDPI(const DpiValue& value) {
  SetY(RectTransformBuyLvMin, value.BottomButtonY);
  SetY(RectTransformShop, value.BottomButtonY);
}

// ---- the states ----

void MainBtmNormalState::Buying() {
  canvasBottom.StartRoutine(canvasBottom.BuyLvMin());
}

void MainBtmNormalState::RefreshCanBuy() {
  canvasBottom.SetBuyInteractable(ValueSystem::Instance().Money() >= canvasBottom.MinLvCost());
}

void MainBtmTutorialState::Buying() {
  TutorialSystem& tutorial = TutorialSystem::Instance();
  if (!tutorial.HadTip(eFeatureTip::ClickBuy1st))
    TutorialBuy1st();
  else if (!tutorial.HadTip(eFeatureTip::ClickBuy2nd))
    TutorialBuy2nd();
}

void MainBtmTutorialState::TutorialBuy1st() {
  canvasBottom.StartRoutine(canvasBottom.BuyLvMinTutorial());
  TutorialSystem::Instance().TouchTip(eFeatureTip::ClickBuy1st);
}

void MainBtmTutorialState::TutorialBuy2nd() {
  canvasBottom.StartRoutine(canvasBottom.BuyLvMinTutorial());
  TutorialSystem::Instance().TouchTip(eFeatureTip::ClickBuy2nd);
}

}  // namespace game
