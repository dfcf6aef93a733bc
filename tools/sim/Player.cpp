#include "Player.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiScrollView.h"
#include "game/assets/ResourceStation.h"
#include "game/board/Hamster.h"
#include "game/board/IPlaceBox.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/board/SellGroup.h"
#include "game/boosts/CanvasBottomLeft.h"
#include "game/hud/CanvasMain.h"
#include "game/offline/PopupOffline.h"
#include "game/quickbuy/CanvasBottom.h"
#include "game/quickbuy/DefaultHamster.h"
#include "game/services/HouseAdvert.h"
#include "game/shop/ElementShop.h"
#include "game/shop/PopupAdsUpgrade.h"
#include "game/shop/PopupShop.h"
#include "game/shop/ShopTrade.h"
#include "game/startup/GameSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/ValueSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/ShopTable.h"
#include "game/track/HamsterRunGroup.h"
#include "game/ui/UIStation.h"

namespace sim {
namespace {

using game::eUI;

// Frames a finger takes to drag from one spot to another.
constexpr int kDragSteps = 4;
// How long the player waits after asking for an advert before it gives the request up.
constexpr double kAdvertPatience = 10;
// Seconds a merge takes to settle on its place.
constexpr double kMergeSettles = 1.5;

int LevelOf(const std::string& id) {
  return game::ResourceStation::Table<game::HamsterTable>().Level(id);
}

bool Shown(const engine::Component* control) {
  return control && control->GetNode().ActiveInHierarchy();
}

bool Usable(const engine::UiButton* button) {
  return Shown(button) && button->Interactable();
}

engine::Vec2 CentreOf(const engine::Component* control) {
  return engine::RequireRectTransform(control->GetNode()).ScreenRect().Center();
}

template <typename T>
T* Popup(eUI ui) {
  if (!game::UIStation::IsPopupOpen(ui)) return nullptr;
  const auto& loaded = game::UIStation::Instance().Collection();
  const auto it = loaded.find(ui);
  return it == loaded.end() ? nullptr : dynamic_cast<T*>(it->second);
}

// A hamster resting on its place, free to be picked up; its lesson states count (the sale
// hint puts every hamster in them until one is sold).
bool Resting(const game::Hamster* h) {
  if (!h || h->HamsterRun) return false;
  const game::eHamsterState s = h->GetNowState();
  return s == game::eHamsterState::Idle || s == game::eHamsterState::TutorialIdle;
}

bool Running(const game::Hamster* h) {
  const game::eHamsterState s = h->GetNowState();
  return h->HamsterRun &&
         (s == game::eHamsterState::Running || s == game::eHamsterState::TutorialRunning);
}

// The house advert on screen, wherever the scenes hold it.
const game::HouseAdvert* OnScreenAdvert() {
  engine::SceneManager& scenes = engine::Engine::Current().Scenes();
  for (engine::Scene* scene : {&scenes.Survivors(), &scenes.Active()})
    for (const auto& root : scene->Roots())
      if (const auto* advert = root->GetComponentInChildren<game::HouseAdvert>()) return advert;
  return nullptr;
}

// What a hamster is worth in level-1 hamsters: what merging it took.
double Worth(const std::string& id) {
  return std::ldexp(1.0, LevelOf(id) - 1);
}

}  // namespace

Player::Player(Policy policy, std::uint64_t seed, Inject inject)
    : policy_(policy), rng_(seed), inject_(std::move(inject)) {}

double Player::Think() {
  return std::uniform_real_distribution<double>(policy_.thinkMin, policy_.thinkMax)(rng_);
}

void Player::Note(double now, Did what, std::string kind) {
  deeds_.push_back({now, what, std::move(kind)});
}

void Player::BeforeFrame(double now) {
  if (!frames_.empty()) {
    for (engine::PlatformEvent& e : frames_.front()) inject_(std::move(e));
    frames_.pop_front();
    return;
  }
  if (now >= nextLook_) Look(now);
}

void Player::Look(double now) {
  // Most looks act; a look that finds nothing to do comes again after the player's pause.
  nextLook_ = now + Think();
  if (WatchAdvert(now) || AnswerPopup(now) || OpenBox(now) || Merge(now) || Run(now) ||
      (policy_.ads && SpeedBoost(now)) || Buy(now))
    return;
  // The merges made, the track filled again and what the money buys bought (a level gained
  // opens a slot): the income they left is read.
  if (merging_ && Settled()) {
    merging_->after = game::ValueSystem::Instance().MoneyPer().ToDouble();
    merging_->fullAfter = game::HamsterRunGroup::Instance().IsBonusProfit();
    mergeIncomes_.push_back(*merging_);
    merging_.reset();
  }
  SellForRoom(now);
}

bool Player::Settled() const {
  for (const game::Place* p : game::PlaceGroup::Instance().Places())
    if (const game::Hamster* h = p->GetHamster(); h && !Resting(h) && !Running(h)) return false;
  return true;
}

// ---- adverts and popups ----

bool Player::WatchAdvert(double now) {
  if (game::HouseAdvert::AnyOnScreen()) {
    if (!advertShown_) advertShown_ = now;
    // Watched until its reward is earned, then closed: the reward comes with the close.
    const game::HouseAdvert* advert = OnScreenAdvert();
    if ((advert && advert->IsEarned()) || now - *advertShown_ > kAdvertPatience * 3) {
      Back();
      ++adverts_;
      Note(now, Did::Advert);
      advertShown_.reset();
      advertAsked_.reset();
    }
    nextLook_ = now + 0.25;
    return true;
  }
  advertShown_.reset();
  if (advertAsked_ && now - *advertAsked_ < kAdvertPatience) {
    nextLook_ = now + 0.25;  // the veil is up while it loads
    return true;
  }
  advertAsked_.reset();
  return false;
}

bool Player::AnswerPopup(double now) {
  game::UIStation& station = game::UIStation::Instance();
  if (!station.HaveAnyPopupOpen()) {
    shop_.reset();
    return false;
  }
  nextLook_ = now + 0.5;
  if (game::UIStation::IsPopupOpen(eUI::Loading)) return true;
  if (auto* offline = Popup<game::PopupOffline>(eUI::Offline)) {
    engine::UiButton* take = policy_.ads ? offline->Button2X : offline->ButtonGet;
    if (!Usable(take)) take = offline->ButtonGet;
    if (Usable(take)) {
      TapUi(take);
      if (take == offline->Button2X) advertAsked_ = now;
    }
    return true;
  }
  if (auto* upgrade = Popup<game::PopupAdsUpgrade>(eUI::AdsUpgrade)) {
    if (policy_.ads && Usable(upgrade->ButtonAds)) {
      TapUi(upgrade->ButtonAds);
      advertAsked_ = now;
    } else {
      Back();
    }
    return true;
  }
  if (game::UIStation::IsPopupOpen(eUI::Shop) && ShopStep(now)) return true;
  // A celebration, a notice or the shop when done with it: closed as a player closes them.
  Back();
  return true;
}

// ---- the shop ----

bool Player::ShopStep(double now) {
  auto* shop = Popup<game::PopupShop>(eUI::Shop);
  if (!shop || !shop->RowsReady()) return true;  // coming up
  const bool room = !game::PlaceGroup::Instance().ListEmptyPlace().empty();
  // An advert's offer shown on a row is taken first: a free hamster, then a discount. The free
  // one stays offered for as long as the best kind is the same, but a player takes each offer
  // once for each new best kind.
  const std::string top = game::PlayerDataSystem::Instance().GetMaxHamster();
  if (policy_.ads && room && (!shop_ || shop_->tapped)) {
    const auto fresh = [&](const game::ElementShop* row, ShopButton b) {
      return offersTaken_.count(fmt::format("{} {} {}", top, row->ID, int(b))) == 0;
    };
    for (game::ElementShop* row : shop->ElementShops)
      if (Usable(row->ButtonFree) && fresh(row, ShopButton::Free)) {
        shop_ = ShopPlan{row->ID, ShopButton::Free};
        break;
      } else if (Usable(row->ButtonDiscount) && fresh(row, ShopButton::Discount)) {
        shop_ = ShopPlan{row->ID, ShopButton::Discount};
      }
    if (shop_ && shop_->button != ShopButton::Buy && !shop_->tapped)
      offersTaken_.insert(fmt::format("{} {} {}", top, shop_->id, int(shop_->button)));
  }
  if (!shop_ || shop_->tapped) return false;
  game::ElementShop* row = nullptr;
  for (game::ElementShop* r : shop->ElementShops)
    if (r->ID == shop_->id) row = r;
  engine::UiButton* button = !row                                    ? nullptr
                             : shop_->button == ShopButton::Buy      ? row->ButtonBuy
                             : shop_->button == ShopButton::Discount ? row->ButtonDiscount
                                                                     : row->ButtonFree;
  if (!Usable(button) || !shop->ScrollRectShop) {
    shop_->tapped = true;  // the offer is gone, or the money: nothing to do here
    return false;
  }
  // Scrolled until the button is well inside the list's window, then pressed.
  const engine::UiRect view =
      engine::RequireRectTransform(shop->ScrollRectShop->GetNode()).ScreenRect();
  const engine::Vec2 at = CentreOf(button);
  const float margin = view.Size().y * 0.15f;
  if ((at.y < view.min.y + margin || at.y > view.max.y - margin) && shop_->wheels < 60) {
    ++shop_->wheels;
    Wheel(view.Center(), at.y < view.min.y + margin ? 3.f : -3.f);
    nextLook_ = now + 0.1;
    return true;
  }
  TapUi(button);
  shop_->tapped = true;
  if (shop_->button == ShopButton::Buy)
    Note(now, Did::Buy, row->ID);
  else
    advertAsked_ = now;
  return true;
}

// ---- the board ----

bool Player::OpenBox(double now) {
  for (game::Place* place : game::PlaceGroup::Instance().Places())
    if (game::IPlaceBox* box = place->GetBox()) {
      Tap(ScreenOf(*place));
      Note(now, Did::OpenBox, box->HamsterID());
      nextLook_ = now + 0.5;
      return true;
    }
  return false;
}

bool Player::Merge(double now) {
  const auto& places = game::PlaceGroup::Instance().Places();
  // The lowest pair first; the one resting is picked up, onto the other (which may be running).
  const game::Place *from = nullptr, *onto = nullptr;
  int lowest = 0;
  for (const game::Place* a : places)
    for (const game::Place* b : places) {
      const game::Hamster* x = a->GetHamster();
      const game::Hamster* y = b->GetHamster();
      if (a == b || !Resting(x) || !y || x->ID != y->ID || !game::PlaceGroup::CanMergeState(*y))
        continue;
      const int level = LevelOf(x->ID);
      if (!from || level < lowest ||
          (level == lowest && y->HamsterRun && !onto->GetHamster()->HamsterRun)) {
        from = a;
        onto = b;
        lowest = level;
      }
    }
  if (!from) return false;
  // A chain of merges, with the track filled again after it, counts as one.
  if (!merging_)
    merging_ = MergeIncome{now, game::ValueSystem::Instance().MoneyPer().ToDouble(), 0,
                           game::HamsterRunGroup::Instance().IsBonusProfit(), false};
  Drag(ScreenOf(*from), ScreenOf(*onto));
  Note(now, Did::Merge, from->GetHamster()->ID);
  nextLook_ = now + kMergeSettles;
  return true;
}

bool Player::Run(double now) {
  game::HamsterRunGroup& track = game::HamsterRunGroup::Instance();
  const game::Place* best = nullptr;
  const game::Place* worstRunner = nullptr;
  for (const game::Place* p : game::PlaceGroup::Instance().Places()) {
    const game::Hamster* h = p->GetHamster();
    if (!h) continue;
    if (Resting(h) && (!best || LevelOf(h->ID) > LevelOf(best->GetHamster()->ID))) best = p;
    if (Running(h) && (!worstRunner || LevelOf(h->ID) < LevelOf(worstRunner->GetHamster()->ID)))
      worstRunner = p;
  }
  if (!best) return false;
  if (!track.IsFull()) {
    engine::Vec3 lane = game::HamsterRunGroup::RestartPoint;
    if (const engine::BoxCollider2D* drop = track.DropArea()) lane = drop->WorldBounds().Center();
    Drag(ScreenOf(*best), ScreenOfWorld(lane));
    Note(now, Did::Run, best->GetHamster()->ID);
    nextLook_ = now + 1;
    return true;
  }
  // A full track takes the better hamster in place of its worst runner, called back first.
  if (worstRunner && LevelOf(best->GetHamster()->ID) > LevelOf(worstRunner->GetHamster()->ID)) {
    Tap(ScreenOf(*worstRunner));
    Note(now, Did::CallBack, worstRunner->GetHamster()->ID);
    nextLook_ = now + 1.5;
    return true;
  }
  return false;
}

bool Player::SellForRoom(double now) {
  game::PlaceGroup& board = game::PlaceGroup::Instance();
  if (!board.ListEmptyPlace().empty() || !board.IsAllDifferent()) return false;
  // A full board that cannot merge takes no box and no purchase: the lowest resting hamster that
  // is not the best goes.
  // Nor the kind the buy button sells: bought again, it would stand alone as before.
  const std::string best = game::PlayerDataSystem::Instance().GetMaxHamster();
  const std::string sold = game::DefaultHamsterID();
  const game::Place* lowest = nullptr;
  for (const game::Place* p : board.Places()) {
    const game::Hamster* h = p->GetHamster();
    if (Resting(h) && h->ID != best && h->ID != sold &&
        (!lowest || LevelOf(h->ID) < LevelOf(lowest->GetHamster()->ID)))
      lowest = p;
  }
  if (!lowest) return false;
  Drag(ScreenOf(*lowest), ScreenOfWorld(game::SellGroup::Instance().SellPos()));
  Note(now, Did::Sell, lowest->GetHamster()->ID);
  nextLook_ = now + 1;
  return true;
}

// ---- spending ----

bool Player::SpeedBoost(double now) {
  if (game::GameSystem::SpeedUpSystem().StateNow != game::eCoolDownStateNow::Idle) return false;
  game::CanvasMain& main = game::CanvasMain::Instance();
  const engine::UiButton* button = main.BottomLeft ? main.BottomLeft->ButtonSpeedUp : nullptr;
  if (!Usable(button)) return false;
  TapUi(button);
  advertAsked_ = now;
  return true;
}

bool Player::Buy(double now) {
  game::PlaceGroup& board = game::PlaceGroup::Instance();
  if (board.ListEmptyPlace().empty()) return false;
  game::CanvasMain& main = game::CanvasMain::Instance();
  game::CanvasBottom* bottom = main.Bottom;
  if (!bottom) return false;
  const double money = game::ValueSystem::Instance().Money().ToDouble();
  // The best value per coin: the quick-buy's kind, or any open row of the shop.
  struct Offer {
    std::string id;
    double cost = 0;
    bool shop = false;
  };
  std::optional<Offer> best;
  const auto consider = [&](Offer o) {
    if (o.cost <= 0) return;
    if (!best || Worth(o.id) / o.cost > Worth(best->id) / best->cost) best = std::move(o);
  };
  const std::string quick = game::DefaultHamsterID();
  if (Shown(bottom->ButtonBuyLvMin) && !quick.empty())
    consider({quick, bottom->MinLvCost().ToDouble(), false});
  const bool shopOpen = Shown(bottom->ButtonShop);
  if (shopOpen) {
    game::PlayerDataSystem& data = game::PlayerDataSystem::Instance();
    for (const std::string& id : game::ResourceStation::Table<game::ShopTable>().GetListID()) {
      if (data.IsLockHamsterBuy(id)) continue;
      game::BigFloat cost = data.GetNewCost(id);
      if (data.GetHamsterBuyState(id).HaveDiscount) cost = game::ShopTrade::Discounted(cost);
      consider({id, cost.ToDouble(), true});
    }
  }
  // With the adverts, a new best kind is worth a look at the shop's offers.
  const std::string top = game::PlayerDataSystem::Instance().GetMaxHamster();
  const bool offers = policy_.ads && shopOpen && top != lastShopLook_;
  if (offers || (best && best->cost <= money && best->shop)) {
    lastShopLook_ = top;
    shop_ = ShopPlan{best && best->cost <= money && best->shop ? best->id : "", ShopButton::Buy};
    if (shop_->id.empty()) shop_->tapped = true;
    TapUi(bottom->ButtonShop);
    nextLook_ = now + 0.5;
    return true;
  }
  if (!best || best->cost > money) return false;
  TapUi(bottom->ButtonBuyLvMin);
  Note(now, Did::Buy, best->id);
  nextLook_ = now + 0.5;
  return true;
}

// ---- gestures ----

void Player::Tap(engine::Vec2 screen) {
  frames_.push_back({engine::PointerInput{engine::PointerAction::Down, 0, screen}});
  frames_.push_back({engine::PointerInput{engine::PointerAction::Up, 0, screen}});
}

void Player::TapUi(const engine::Component* control) {
  Tap(CentreOf(control));
}

void Player::Drag(engine::Vec2 from, engine::Vec2 to) {
  frames_.push_back({engine::PointerInput{engine::PointerAction::Down, 0, from}});
  for (int i = 1; i <= kDragSteps; ++i) {
    const float t = float(i) / kDragSteps;
    frames_.push_back(
        {engine::PointerInput{engine::PointerAction::Move,
                              0,
                              {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}}});
  }
  frames_.push_back({engine::PointerInput{engine::PointerAction::Up, 0, to}});
}

void Player::Back() {
  frames_.push_back({engine::AppEvent::Back});
}

void Player::Wheel(engine::Vec2 screen, float notches) {
  frames_.push_back({engine::WheelInput{screen, notches}});
}

engine::Vec2 Player::ScreenOfWorld(engine::Vec3 world) const {
  return engine::Engine::Current().MainCamera().WorldToScreen(world.xy());
}

engine::Vec2 Player::ScreenOf(const game::Place& place) const {
  return ScreenOfWorld(place.GetNode().Position());
}

}  // namespace sim
