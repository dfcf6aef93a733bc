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
  TutorialSystem& tutorial = TutorialSystem::Instance();
  if (tutorial.HadTip(eFeatureTip::DragToTrack2)) {
    SetNormalState();
  } else {
    state_ = std::make_unique<MainBtmTutorialState>(*this);
    for (eFeatureTip step : {eFeatureTip::ClickBuy1st, eFeatureTip::ClickBuy2nd})
      tutorial.SetAction(step, [this, step] {
        TutorialSystem::Instance().ShowTip(step, BuyButtonPos() + kBuyTipOffset);
      });
  }
  // The shop's hint, at every check until the shop has been opened, once the shop is there.
  tutorial.SetPolling(eFeatureTip::OpenShop, [this] {
    TutorialSystem& t = TutorialSystem::Instance();
    if (t.HadTip(eFeatureTip::HamsterLv6))
      t.ShowTip(eFeatureTip::OpenShop, ShopButtonPos() + kShopTipOffset);
  });
  ValueSystem::Instance().RegisterMoney(this);
}

void CanvasBottom::Unbind() {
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
}

void CanvasBottom::RefreshMinLvCost() {
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  // Asking the count of a kind gives it an entry in the record, as any price question does.
  minLvCost_ =
      GetLvMinOffer(
          ResourceStation::Table<HamsterTable>(), ResourceStation::Table<CloneTable>(),
          ResourceStation::Table<ShopTable>(), data.GetMaxHamster(), data.NowScene(),
          [&data](const std::string& id) { return data.GetHamsterBuyState(id).MoneyTimes; })
          .cost;
  if (TextLvMinCost) TextLvMinCost->SetText(Common::BigNumberString(minLvCost_));
  // Measured against the new price, so the button never offers what cannot be paid.
  state_->RefreshCanBuy();
}

void CanvasBottom::OnMoneyChange(const BigFloat&) {
  RefreshMinLvCost();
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

void CanvasBottom::BuyLvMin() {
  ValueSystem& values = ValueSystem::Instance();
  const BigFloat cost = minLvCost_;
  const std::string id = DefaultHamsterID();
  if (id.empty() || values.Money() < cost) return;
  BuyFeedback();
  if (!BuyLvMinHamster(id, BuyButtonPos())) return;
  // One save holds the purchase whole, after the money is taken: the money spent, the raised
  // price count and the hamster on its place (a kill now loses nothing and gives nothing).
  values.MinusMoney(cost);
  LogPurchase(id, cost);
  PlayerDataSystem::Instance().AddHamsterBuyStateTimes(id);
  RefreshMinLvCost();
}

bool CanvasBottom::BuyLvMinTutorial(std::function<void()> placed) {
  ValueSystem& values = ValueSystem::Instance();
  const BigFloat cost = minLvCost_;
  const std::string id = DefaultHamsterID();
  if (id.empty() || values.Money() < cost) return false;
  // Charged only when a lesson place takes the hamster, and before that place saves it, so no
  // save holds a hamster not paid for nor money paid for nothing.
  HamsterCloner& cloner = HamsterCloner::Instance();
  if (!cloner.TutorialBuyPlace()) return false;
  BuyFeedback();
  values.MinusMoney(cost);
  LogPurchase(id, cost);
  cloner.TutorialCloneHamster(id, BuyButtonPos(), std::move(placed));
  PlayerDataSystem::Instance().AddHamsterBuyStateTimes(id);
  RefreshMinLvCost();
  return true;
}

engine::Vec2 CanvasBottom::BuyButtonPos() const {
  return WorldCentre(RectTransformBuyLvMin);
}

engine::Vec2 CanvasBottom::ShopButtonPos() const {
  return WorldCentre(RectTransformShop);
}

engine::Vec2 CanvasBottom::WorldCentre(const engine::RectTransform* rect) {
  if (!rect) return {};
  return engine::Engine::Current().MainCamera().ScreenToWorld(rect->ScreenRect().Center());
}

void CanvasBottom::UpdateDPI(const DpiValue& value) {
  SetY(RectTransformBuyLvMin, value.BottomButtonY);
  SetY(RectTransformShop, value.BottomButtonY);
}

// ---- the states ----

void MainBtmNormalState::Buying() {
  canvasBottom.BuyLvMin();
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
  TutorialBuy(eFeatureTip::ClickBuy1st);
}

void MainBtmTutorialState::TutorialBuy2nd() {
  TutorialBuy(eFeatureTip::ClickBuy2nd);
}

void MainBtmTutorialState::TutorialBuy(eFeatureTip step) {
  if (*buying_) return;
  // The purchase may outlive this state (the game torn down meanwhile): the flag is shared. It
  // is raised first, as a pooled hamster may stand on its place before the call returns.
  *buying_ = true;
  if (!canvasBottom.BuyLvMinTutorial([step, buying = std::weak_ptr<bool>(buying_)] {
        if (auto flag = buying.lock()) *flag = false;
        TutorialSystem::Instance().TouchTip(step);
      }))
    *buying_ = false;
}

}  // namespace game
