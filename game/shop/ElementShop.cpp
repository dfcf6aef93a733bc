/*
 * Turns one shop row into the view of a single hamster kind and carries out its purchase, its two
 * advert offers and the upgrade offer that may follow a purchase. SetData has to finish before
 * Show: it loads the tables and sets the first price, and Show then refreshes what depends on the
 * player's progress. The row's parts meet in cost_, which UpdateCost sets, OnMoneyChange compares
 * with the money and Buy charges. The trades themselves go through ShopTrade, and Renew brings
 * price and look up to date after a purchase or a granted discount.
 */
#include "game/shop/ElementShop.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/templates/FindComponent.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/analytics/AnalyticsSystem.h"
#include "game/assets/ResourceStation.h"
#include "game/board/PlaceGroup.h"
#include "game/core/Common.h"
#include "game/presentation/MusicSystem.h"
#include "game/shop/PopupAdsUpgrade.h"
#include "game/shop/ShopAdverts.h"
#include "game/shop/ShopTrade.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/ValueSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/LocalizationTable.h"
#include "game/tables/ShopTable.h"
#include "game/tables/SmallTables.h"
#include "game/ui/UIStation.h"

namespace game {
namespace {

constexpr const char* kHamsterAtlas = "SpriteAtlas/HamsterSpriteAtlas.atlas.json";

// Logs a missing part and still returns null, so a template lacking one loses that feature and
// each later use has to test the pointer.
template <class T>
T* PartOf(engine::Node& row, const std::string& path) {
  T* found = engine::FindComponent<T>(row, path);
  if (!found) engine::Log::Error(fmt::format("ElementShop: no part '{}'", path));
  return found;
}

void Shown(engine::Component* part, bool shown) {
  if (part) part->GetNode().SetActive(shown);
}

}  // namespace

void ElementShop::OnEnable() {
  Bind();
}

void ElementShop::Bind() {
  // OnEnable and SetData both come here, in either order. A second pass would connect the clicks
  // again, and one tap would then buy twice.
  if (bound_) return;
  bound_ = true;
  engine::Node& row = GetNode();
  ImageIcon = PartOf<engine::UiImage>(row, paths_.icon);
  TextName = PartOf<engine::UiText>(row, paths_.name);
  TextLevel = PartOf<engine::UiText>(row, paths_.level);
  ButtonBuy = PartOf<engine::UiButton>(row, paths_.buy);
  TextCost = PartOf<engine::UiText>(row, paths_.cost);
  ImageLock = row.Find(paths_.lock);
  TextUnlockLevel = PartOf<engine::UiText>(row, paths_.unlockLevel);
  ButtonDiscount = PartOf<engine::UiButton>(row, paths_.discount);
  ButtonFree = PartOf<engine::UiButton>(row, paths_.free);
  DiscountNote = row.Find(paths_.note);
  if (ButtonBuy) hooks_.Add(ButtonBuy->OnClick().Connect([this] { StartRoutine(Buy()); }));
  if (ButtonDiscount) hooks_.Add(ButtonDiscount->OnClick().Connect([this] { DoDiscount(); }));
  if (ButtonFree) hooks_.Add(ButtonFree->OnClick().Connect([this] { DoFree(); }));
  // Registered for the popup's whole life: the buy button follows the money while hidden too.
  ValueSystem::Instance().RegisterMoney(this);
}

void ElementShop::OnDestroy() {
  hooks_.Clear();
  refreshing_.Dispose();
  if (ValueSystem::HasInstance()) ValueSystem::Instance().UnRegisterMoney(this);
}

// Stores and prints the same value but leaves the buy button alone; UpdateCost follows it with
// OnMoneyChange for that.
void ElementShop::SetCost(const BigFloat& cost) {
  cost_ = cost;
  if (TextCost) TextCost->SetText(Common::BigNumberString(cost_));
}

// The id is taken by value because the routine waits for two tables, and a reference could be gone
// by the time it resumes.
engine::Task<void> ElementShop::SetData(std::string id) {
  Bind();  // the parts exist once the row has been made, shown or not
  ID = id;
  auto hamsters = ResourceStation::LoadJson<game::HamsterTable>();
  HamsterTable = co_await hamsters;
  auto shop = ResourceStation::LoadJson<game::ShopTable>();
  ShopTable = co_await shop;
  if (ImageIcon) ImageIcon->LoadSprite(kHamsterAtlas, HamsterTable->Asset(ID));
  if (TextLevel) TextLevel->SetText(fmt::format("Lv.{}", HamsterTable->Level(ID)));
  // The level shown is that of the hamster that opens this row, not the row's own. The two special
  // cases are tested first, so a level is looked up only when another hamster is named.
  if (TextUnlockLevel) {
    const std::string unlock = ShopTable->Unlock(ID);
    if (ShopTable->IsUnlockNone(ID))
      TextUnlockLevel->SetText("");
    else if (ShopTable->IsUnlockLock(ID))
      TextUnlockLevel->SetText("?");
    else
      TextUnlockLevel->SetText(std::to_string(HamsterTable->Level(unlock)));
  }
  if (TextCost) {
    engine::TextSettings number = TextCost->Settings();
    number.font = LocalizationTable::FontNum();
    TextCost->SetSettings(number);
  }
  // Comes last because it marks the price as known, and from then on Buy accepts taps.
  UpdateCost();
}

void ElementShop::Show() {
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  const bool owned = data.HaveHamster(ID);
  if (ImageIcon)
    ImageIcon->SetColor(owned ? engine::Color::Hex(0xffffff) : engine::Color::Hex(0x000000));
  if (TextName && HamsterTable) {
    // An unknown kind keeps its name as it keeps its colours.
    auto names = ResourceStation::LoadJson<LocalizationTable>();
    // The lambda captures nothing and gets everything as parameters: those are kept in the
    // coroutine's frame, while captures would die with the lambda object, before the table has
    // arrived.
    auto run = [](engine::UiText* text, std::string key, bool known,
                  engine::Task<std::shared_ptr<const LocalizationTable>> table,
                  std::weak_ptr<void> alive) -> engine::Task<void> {
      std::shared_ptr<const LocalizationTable> t = co_await table;
      // The row may be destroyed while the table loads, and the text with it, so its lifetime is
      // tested before the text is touched.
      if (alive.expired()) co_return;
      text->SetText(known ? t->LocalizationText(key) : t->LocalizationText("Shop_Unknown"));
    }(TextName, HamsterTable->LocalName(ID), owned, std::move(names), GetNode().Lifetime());
    StartRoutine(std::move(run));
  }
  Renew();
}

void ElementShop::Renew() {
  UpdateCost();
  // A Refresh still held from an earlier call is dropped first, so the newest one decides what
  // shows.
  refreshing_.Dispose();
  refreshing_ = StartRoutine(Refresh());
}

void ElementShop::UpdateCost() {
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  BigFloat price = data.GetNewCost(ID);
  if (data.GetHamsterBuyState(ID).HaveDiscount) price = ShopTrade::Discounted(price);
  SetCost(price);
  // Set before OnMoneyChange, which would otherwise keep the buy button disabled until the money
  // next changed.
  priceKnown_ = true;
  OnMoneyChange(ValueSystem::Instance().Money());
}

engine::Task<void> ElementShop::Refresh() {
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  locked_ = data.IsLockHamsterBuy(ID);
  // The lock's padlock and level stand where the buy button is.
  Shown(ButtonBuy, !locked_);
  // The offers can't be worked out without the shop table, so a row lacking it hides them just as
  // a locked row does.
  if (locked_ || !ShopTable) {
    if (ImageLock) ImageLock->SetActive(true);
    Shown(ButtonDiscount, false);
    Shown(ButtonFree, false);
    if (DiscountNote) DiscountNote->SetActive(false);
    co_return;
  }
  if (ImageLock) ImageLock->SetActive(false);
  Shown(ButtonFree, data.IsMaxHamster(ShopTable->AdsFree(ID)));
  // The waiting discount shows either the note or the offer, never both, so a second discount
  // can't be asked for before the first is used.
  const bool waiting = data.GetHamsterBuyState(ID).HaveDiscount;
  Shown(ButtonDiscount, !waiting && data.IsMaxHamster(ShopTable->AdsDiscount(ID)));
  if (DiscountNote) DiscountNote->SetActive(waiting);
}

// Having exactly the price is enough: at a cost of 100, money of 100 enables the button and 99
// disables it. The cost starts at 0, which an empty purse would meet, hence the test that the
// price is known.
void ElementShop::OnMoneyChange(const BigFloat& money) {
  if (ButtonBuy) ButtonBuy->SetInteractable(priceKnown_ && money >= cost_);
}

void ElementShop::ShowNoSpace() {
  // Over the shop, not through the line: the shop keeps its turn.
  UIStation* station = UIStation::Find();
  if (!station) return;
  StartRoutine([](UIStation* s) -> engine::Task<void> {
    auto open = s->Open(eUI::NoSpace);
    co_await open;
  }(station));
}

void ElementShop::PlayBought() {
  MusicSystem::Instance().PlaySound(SoundName::ShopMoneyBuy);
  // The world's effects draw under the popups: the row itself cheers.
  if (auto* cheer = engine::FindComponent<engine::Animator>(GetNode(), paths_.bought))
    cheer->Play("Bought");
}

engine::Task<void> ElementShop::Buy() {
  // A full board is answered with a popup, while a locked row or an unknown price ends the tap
  // silently.
  if (PlaceGroup::Instance().IsFull()) {
    ShowNoSpace();
    co_return;
  }
  const bool locked = PlayerDataSystem::Instance().IsLockHamsterBuy(ID);
  // A row not yet given its kind's price sells nothing.
  if (locked || !priceKnown_) co_return;
  // Copied before the trade, because Renew moves cost_ on to the next price.
  const BigFloat price = cost_;
  // An empty optional means the purchase was refused. Otherwise it has gone through, and the task
  // inside delivers the hamster later.
  std::optional<engine::Task<Hamster*>> bought = ShopTrade::Buy(ID, price);
  if (!bought) co_return;  // too little money, or the board filled meanwhile
  PlayBought();
  // Done before waiting for the hamster, so the row shows its next price at once.
  Renew();
  Hamster* hamster = co_await *bought;
  if (hamster) co_await Offer(hamster);
}

engine::Task<void> ElementShop::Offer(Hamster* bought) {
  auto chance = CanUpgrade();
  if (!(co_await chance)) co_return;
  auto fetch = UIStation::Canvas<PopupAdsUpgrade>();
  PopupAdsUpgrade* popup = co_await fetch;
  // The popup calls this with true once the advert has earned the upgrade and with false from its
  // close button; the back key leaves it uncalled.
  popup->Show(ID, bought, [this](const std::string& id, bool isUpgrade, Hamster* hamster) {
    BuyHamster(id, isUpgrade, hamster);
  });
}

engine::Task<bool> ElementShop::CanUpgrade() {
  const float r = engine::Engine::Current().Random().Value();
  auto values = ResourceStation::LoadJson<ValueTable>();
  std::shared_ptr<const ValueTable> table = co_await values;
  // The draw has to be at or under the probability: with 0.3, a draw of 0.25 goes on to the other
  // tests and 0.31 ends without an offer.
  if (r > table->UpgradeProbability()) co_return false;
  if (!ShopTable || !HamsterTable) co_return false;
  // The last kind has nothing to become.
  const std::string next = HamsterTable->Next(ID);
  if (next.empty() || next == HamsterTable::NoNext) co_return false;
  // Only the newest kinds open are offered their upgrade.
  co_return PlayerDataSystem::Instance().IsMaxHamster(ShopTable->Unlock(ID));
}

// A no leaves the hamster as it is. The next kind is taken from the id handed back with the
// answer, so it matches the hamster that was offered.
void ElementShop::BuyHamster(const std::string& hamsterID, bool isUpgrade, Hamster* hamster) {
  if (!isUpgrade || !HamsterTable) return;
  ShopTrade::Upgrade(hamster, hamsterID, HamsterTable->Next(hamsterID));
}

// Unlike the free offer, this one doesn't hold the box spawner, since a cheaper price needs no
// place on the board.
void ElementShop::DoDiscount() {
  MusicSystem::Instance().PlaySound(SoundName::ButtonYes);
  AnalyticsSystem::WatchAds_Discount();
  ShowShopAdvert(
      [this] {
        MusicSystem::Instance().PlaySound(SoundName::AdsFinish);
        AnalyticsSystem::FinishAds_Discount();
        // Granted before Renew, which reads the waiting discount to lower the price and swap the
        // offer for the note.
        ShopTrade::GrantDiscount(ID);
        Renew();
      },
      GetNode().Lifetime(), false);
}

void ElementShop::DoFree() {
  MusicSystem::Instance().PlaySound(SoundName::ButtonYes);
  // Tested before the advert starts, so the player doesn't watch one for a hamster that has no
  // place to go.
  if (PlaceGroup::Instance().IsFull()) {
    ShowNoSpace();
    return;
  }
  AnalyticsSystem::WatchAds_Free();
  // The spawner is held while the advert runs, so its boxes don't take the place just found. The
  // grant runs only if the row still exists when the advert closes.
  ShowShopAdvert(
      [this] {
        MusicSystem::Instance().PlaySound(SoundName::AdsFinish);
        AnalyticsSystem::FinishAds_Free();
        ShopTrade::GrantFree(ID);
      },
      GetNode().Lifetime(), true);
}

}  // namespace game
