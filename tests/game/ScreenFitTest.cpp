// Every screen a player meets, on each screen profile at a real phone's size, in each language,
// on a board of 4 and one of 15 places: no two controls meet unless one is meant to sit on the
// other, the main screen's controls leave the places, the lane, the bin and the runner count
// bare (a press there must reach the game), every control is on the screen (a list's rows inside
// their list), every text fits its box, and no sliced picture is stretched where it has nothing
// to stretch. A new popup joins by adding a row to Screens().
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/Utf8.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiText.h"
#include "game/album/ElementAlbum.h"
#include "game/album/PopupAlbum.h"
#include "game/album/PopupNewItem.h"
#include "game/assets/ResourceStation.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/board/SellGroup.h"
#include "game/bonus/PopupAdsProfit5X.h"
#include "game/boosts/CanvasBottomLeft.h"
#include "game/boosts/Profit5XSystem.h"
#include "game/boosts/SpeedUpSystem.h"
#include "game/core/Common.h"
#include "game/discovery/PopupNewHamster.h"
#include "game/hud/CanvasBottomRight.h"
#include "game/hud/CanvasMain.h"
#include "game/hud/CanvasTop.h"
#include "game/levelup/PopupLevelUp.h"
#include "game/offline/OfflineSystem.h"
#include "game/offline/PopupOffline.h"
#include "game/quickbuy/CanvasBottom.h"
#include "game/services/HouseAdvert.h"
#include "game/shop/ElementShop.h"
#include "game/shop/PopupAdsUpgrade.h"
#include "game/shop/PopupShop.h"
#include "game/startup/GameSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/LocalizationTable.h"
#include "game/track/TrackPlanner.h"
#include "game/ui/PopupLoading.h"
#include "game/ui/UIStation.h"
#include "support/BoardGame.h"
#include "support/Controls.h"
#include "support/Must.h"
#include "support/ShopPopups.h"

using namespace game;
using engine::UiRect;
using engine::Vec2;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::BuyForTheOffer;
using testing_support::Must;
using testing_support::Shop;
using testing_support::ShopRow;
using testing_support::Shown;
using testing_support::TapUi;
using testing_support::UpgradeOffer;

namespace {

struct Profile {
  const char* name;
  int width, height;
};
// One real screen of each aspect class.
constexpr Profile kProfiles[] = {{"Tablet_1536x2048", 1536, 2048}, {"Tablet_1200x1920", 1200, 1920},
                                 {"Phone_1080x1920", 1080, 1920},  {"Phone_1080x2160", 1080, 2160},
                                 {"Phone_1080x2340", 1080, 2340},  {"Phone_1080x2520", 1080, 2520}};

struct Language {
  const char* name;
  const char* locale;
};
constexpr Language kLanguages[] = {{"English", "en_US"},
                                   {"TraditionalChinese", "zh_TW"},
                                   {"SimplifiedChinese", "zh_CN"},
                                   {"Japanese", "ja_JP"}};

// The widest figures the game writes: four significant digits and a two-letter unit, a boost
// with hours left, a two-digit level.
const BigFloat kWidestMoney = BigFloat::Parse("888888888888888888888888");
constexpr int kWidestSeconds = 9 * 3600 + 59 * 60 + 59;

constexpr double kAdvertSeconds = 15;  // the house advert's countdown

// A level of the top badge's tier, with two digits.
constexpr int kHighLevel = 48;

// The lane is drawn 1.4 wide about the runners' loop (tools/artgen/track.py).
constexpr float kLaneHalfWidth = 0.7f;

// The top hamster of every case: it names the free offer of one shop row and the discount offer
// of the next, whose Unlock it is (so a purchase there may be offered the upgrade); the row after
// waits for a kind not owned yet and is locked.
constexpr const char* kTopHamster = "Hamster1_9";
constexpr const char* kFreeRow = "Hamster1_5";
constexpr const char* kDiscountRow = "Hamster1_6";
constexpr const char* kLockedRow = "Hamster1_7";

// Rows of a scrolling list, named: the controls shown in each are checked with the screen's, and
// must lie inside the list, which clips them.
struct ListRows {
  std::string list;  // below the screen's root
  std::function<std::vector<std::pair<std::string, engine::Node*>>()> rows;
  std::vector<std::string> controls;                        // below a row; those not shown pass
  std::vector<std::pair<std::string, std::string>> sitsOn;  // below a row
};

// One screen: how to bring it up (its root), how to put it away, the controls below the root that
// must stay apart, and the pairs of which the first is meant to sit on the second.
struct Screen {
  const char* name;
  std::function<engine::Node&(BoardGame&)> open;
  std::function<void(BoardGame&)> close;
  std::vector<std::string> controls;
  std::vector<std::pair<std::string, std::string>> sitsOn = {};
  bool leavesGameBare = false;  // the main screen's controls: the world below takes presses
  std::optional<ListRows> rows = std::nullopt;
};

engine::Node& Active(engine::Node* node, const char* what) {
  return Must(node, what);
}

engine::Node& PopupRoot(const char* name) {
  return Active(UIStation::Instance().GetNode().Find(name), name);
}

// Raises a popup through the line and lets its scale-in finish.
engine::Node& OpenLined(BoardGame& g, eUI ui, const char* name) {
  UIStation::Instance().AddToLine(ui, {});
  EXPECT_TRUE(g.H().RunUntil([ui] { return UIStation::IsPopupOpen(ui); }, 600)) << name;
  g.Settle(1.0);
  return PopupRoot(name);
}

void CloseAndSettle(BoardGame& g, eUI ui) {
  UIStation::HidePopup(ui);
  g.Settle(0.5);
}

// Opens the shop from its button on the main screen and lets it scale in.
void OpenShopByItsButton(BoardGame& g) {
  TapUi(g.H(), Must(CanvasMain::Instance().Bottom).ButtonShop);
  EXPECT_TRUE(
      g.H().RunUntil([] { return UIStation::IsPopupOpen(eUI::Shop) && Shop().RowsReady(); }, 600));
  g.Settle(0.6);
}

// The shop scrolled to its three busiest rows: the free offer with a discount waiting (its note),
// the discount offer, and a locked row; the money and every price at their widest.
engine::Node& OpenShopAtItsBusiestRows(BoardGame& g) {
  PlayerDataSystem::Instance().SetHamsterBuyStateDiscount(kFreeRow, true);
  OpenShopByItsButton(g);
  PopupShop& shop = Shop();
  const float top = -engine::RequireRectTransform(ShopRow(kFreeRow).GetNode()).AnchoredPosition().y;
  Must(shop.ScrollRectShop).SetScrollOffset(top - shop.ListPadding);
  shop.OnMoneyChange(kWidestMoney);
  for (ElementShop* row : shop.ElementShops)
    Must(row->TextCost).SetText(Common::BigNumberString(kWidestMoney));
  g.H().RunFrames(2);
  // What the rows are to show, lest a control the check passes over is simply hidden.
  EXPECT_TRUE(Shown(ShopRow(kFreeRow).ButtonFree));
  EXPECT_TRUE(Must(ShopRow(kFreeRow).DiscountNote).ActiveInHierarchy());
  EXPECT_TRUE(Shown(ShopRow(kDiscountRow).ButtonDiscount));
  EXPECT_TRUE(ShopRow(kLockedRow).IsLocked());
  return shop.GetNode();
}

std::vector<std::pair<std::string, engine::Node*>> BusiestRows() {
  std::vector<std::pair<std::string, engine::Node*>> out;
  for (const char* id : {kFreeRow, kDiscountRow, kLockedRow})
    out.emplace_back(id, &ShopRow(id).GetNode());
  return out;
}

void CloseShop(BoardGame& g) {
  TapUi(g.H(), Shop().ButtonX);
  g.Settle(0.5);
}

// A hamster sold for room, then a purchase in the shop on the row the top hamster opened, with
// the offer's chance drawn: the upgrade offer opens over the shop.
engine::Node& OpenUpgradeOffer(BoardGame& g) {
  g.DragTo(0, SellGroup::Instance().SellPos().xy());
  OpenShopByItsButton(g);
  BuyForTheOffer(g.H(), kDiscountRow);
  g.Settle(0.5);
  return PopupRoot("PopupAdsUpgrade");
}

// Declined, then the shop closed.
void CloseUpgradeOffer(BoardGame& g) {
  TapUi(g.H(), Must(UpgradeOffer(), "the upgrade offer").ButtonX);
  g.Settle(0.5);
  CloseShop(g);
}

// A payment as the offline earnings line it up: the amount given, the game's own limit, and the
// time away whose hours are written the longest.
std::shared_ptr<OfflinePayment> WidestPayment(const BigFloat& money) {
  auto payment = std::make_shared<OfflinePayment>();
  payment->Money = money;
  payment->LimitMinutes = GameSystem::OfflineSystem().TimeLimit();
  for (int m = 0; m <= payment->LimitMinutes; ++m)
    if (PopupOffline::HoursText(m).size() > PopupOffline::HoursText(payment->Minutes).size())
      payment->Minutes = m;
  return payment;
}

PopupOffline& ShowPayment(BoardGame& g, std::shared_ptr<OfflinePayment> payment) {
  UIStation::Instance().AddToLine(eUI::Offline, {std::any(std::move(payment))});
  EXPECT_TRUE(g.H().RunUntil([] { return UIStation::IsPopupOpen(eUI::Offline); }, 600));
  g.Settle(GUIBase::POPUP_SCALE_SECONDS + 0.5);
  return Must(PopupOffline::Loaded(), "the offline popup");
}

// Doubled through the house advert, watched to its reward: the figure counted up to twice a
// half of the widest and swollen, the buttons gone, before the popup closes itself.
engine::Node& OpenOfflineDoubled(BoardGame& g) {
  PopupOffline& popup = ShowPayment(g, WidestPayment(kWidestMoney / BigFloat(2)));
  TapUi(g.H(), popup.Button2X);
  EXPECT_TRUE(g.H().RunUntil([] { return HouseAdvert::AnyOnScreen(); }, 600));
  g.Settle(kAdvertSeconds + 0.5);
  g.H().Back();
  EXPECT_TRUE(g.H().RunUntil([&popup] { return popup.Payment()->Doubled; }, 120));
  g.Settle(PopupOffline::ScaleTweenTime + 0.1);  // counted up and swollen; it closes a second on
  EXPECT_EQ(Must(popup.TextProfit).Text(),
            fmt::format("<sprite=0>{}", Common::BigNumberString(kWidestMoney)));
  return popup.GetNode();
}

template <class Popup>
Popup& Opened() {
  return Must(dynamic_cast<Popup*>(UIStation::Instance().Collection().at(Popup::kUI)), "the popup");
}

template <class Popup>
void CloseByItsButton(BoardGame& g) {
  TapUi(g.H(), Opened<Popup>().ButtonX);
  g.Settle(0.5);
}

// A level of the top tier paid the widest reward, its banner and badge played in and its
// buttons shown.
engine::Node& OpenLevelUp(BoardGame& g) {
  UIStation::Instance().AddToLine(eUI::LevelUp, {std::any(kHighLevel), std::any(kWidestMoney)});
  EXPECT_TRUE(g.H().RunUntil([] { return UIStation::IsPopupOpen(eUI::LevelUp); }, 600));
  g.H().RunSeconds(PopupLevelUp::BadgeDelay + PopupLevelUp::ButtonsDelay + 0.1);
  PopupLevelUp& popup = Opened<PopupLevelUp>();
  EXPECT_EQ(Must(popup.AnimatorLVObejct).CurrentState(), PopupLevelUp::BadgeState(kHighLevel));
  EXPECT_TRUE(Shown(popup.ButtonAds3X));
  return popup.GetNode();
}

std::size_t Letters(const std::string& text) {
  return engine::DecodeUtf8(text).size();
}

// The kind of the longest name in the game's language, revealed, with the longest description
// any kind has in its place.
engine::Node& OpenNewHamster(BoardGame& g) {
  const HamsterTable& hamsters = ResourceStation::Table<HamsterTable>();
  const LocalizationTable& texts = ResourceStation::Table<LocalizationTable>();
  std::string kind, info;
  for (const std::string& id : hamsters.GetListID()) {
    const std::string name = texts.LocalizationText(hamsters.LocalName(id));
    if (kind.empty() || Letters(name) > Letters(texts.LocalizationText(hamsters.LocalName(kind))))
      kind = id;
    const std::string text = texts.LocalizationText(hamsters.LocalInfo(id));
    if (Letters(text) > Letters(info)) info = text;
  }
  UIStation::Instance().AddToLine(eUI::NewHamster, {std::any(kind)});
  EXPECT_TRUE(g.H().RunUntil([] { return UIStation::IsPopupOpen(eUI::NewHamster); }, 600));
  g.H().RunSeconds(1.5);  // the two below have merged and the new one shows
  PopupNewHamster& popup = Opened<PopupNewHamster>();
  EXPECT_EQ(popup.ID, kind);
  EXPECT_TRUE(Must(popup.TransformAnimate).ActiveInHierarchy());
  Must(popup.TextLocalInfo).SetText(info);
  g.H().RunFrames(2);
  return popup.GetNode();
}

// The main screen with every control it can show: all buttons revealed, both boosts running,
// the marks and the album's glow up, and the widest figures in every text.
engine::Node& OpenMainScreen(BoardGame& g) {
  CanvasMain& hud = CanvasMain::Instance();
  Must(hud.Bottom).ShowTip(true);
  Must(hud.BottomRight).ShowTip();
  // The speed boost's own popup comes first and closes itself.
  EXPECT_TRUE(g.H().RunUntil([] { return !UIStation::IsPopupOpen(eUI::SpeedUp); }, 600));
  g.Settle(1.0);
  Must(hud.Top).OnShowMoneyChange(kWidestMoney);
  Must(hud.Top).OnMoneyPerChange(kWidestMoney);
  Must(hud.BottomLeft).OnCDTime(kWidestSeconds, eCoolDownType::SpeedUpSystem);
  Must(Must(hud.Bottom).TextLvMinCost).SetText(Common::BigNumberString(kWidestMoney));
  g.H().RunFrames(2);
  return hud.GetNode();
}

// The album through its button, its entries made and popped in.
engine::Node& OpenAlbum(BoardGame& g) {
  TapUi(g.H(), Must(CanvasMain::Instance().BottomRight).ButtonAlbum);
  EXPECT_TRUE(g.H().RunUntil([] { return UIStation::IsPopupOpen(eUI::Album); }, 600));
  EXPECT_TRUE(g.H().RunUntil([] { return Opened<PopupAlbum>().EntriesReady(); }, 600));
  g.Settle(GUIBase::POPUP_SCALE_SECONDS + 0.2);
  return Opened<PopupAlbum>().GetNode();
}

// The first rows of the grid: a kind had, one not, the last of the row.
std::vector<std::pair<std::string, engine::Node*>> AlbumEntries() {
  std::vector<std::pair<std::string, engine::Node*>> out;
  for (ElementAlbum* entry : Opened<PopupAlbum>().ElementAlbums)
    if (out.size() < 6) out.emplace_back(entry->ID, &entry->GetNode());
  return out;
}

// The first gift claimed from the album, the longest decoration's name of the language in its
// place, the item popped in.
engine::Node& OpenNewItem(BoardGame& g) {
  OpenAlbum(g);
  PopupAlbum& album = Opened<PopupAlbum>();
  TapUi(g.H(), Must(album.GiftIcons[0]).GetComponent<engine::UiButton>());
  EXPECT_TRUE(g.H().RunUntil([] { return UIStation::IsPopupOpen(eUI::NewItem); }, 600));
  g.H().RunSeconds(PopupNewItem::ShowDelay + PopupNewItem::ItemTime + 0.2);
  const LocalizationTable& texts = ResourceStation::Table<LocalizationTable>();
  std::string longest;
  for (const char* name : {"Shed", "Wheel", "Home", "Food", "Forest", "Sawdust"}) {
    const std::string text = texts.LocalizationText(fmt::format("NewItem_{}", name));
    if (Letters(text) > Letters(longest)) longest = text;
  }
  PopupNewItem& popup = Opened<PopupNewItem>();
  Must(popup.TextName).SetText(longest);
  g.H().RunFrames(2);
  return popup.GetNode();
}

const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens = {
      {"SpeedUp",
       [](BoardGame& g) -> engine::Node& {
         GameSystem::SpeedUpSystem().AdsCDCallBack();
         EXPECT_TRUE(g.H().RunUntil([] { return UIStation::IsPopupOpen(eUI::SpeedUp); }, 600));
         g.Settle(0.9);  // the title has burst in; the popup closes itself at 1.5 s
         return PopupRoot("PopupSpeedUp");
       },
       [](BoardGame& g) { g.Settle(1.0); },
       {"Title", "Title/Ribbon"},
       {{"Title/Ribbon", "Title"}}},
      {"MainScreen",
       OpenMainScreen,
       [](BoardGame&) {},
       {"TopLeft/Level", "TopLeft/Exp", "Top/Money", "Top/MoneyPer", "Top/Money/X5",
        "TopRight/Option", "Bottom/Buy", "Bottom/Shop", "Bottom/Shop/Mark", "BottomLeft/SpeedUp",
        "BottomLeft/SpeedUp/Time", "BottomRight/Album", "BottomRight/Album/Mark"},
       {{"Bottom/Shop/Mark", "Bottom/Shop"},
        {"BottomLeft/SpeedUp/Time", "BottomLeft/SpeedUp"},
        {"BottomRight/Album/Mark", "BottomRight/Album"},
        {"TopLeft/Level", "TopLeft/Exp"}},
       true},
      {"NoSpace",
       [](BoardGame& g) -> engine::Node& { return OpenLined(g, eUI::NoSpace, "PopupNoSpace"); },
       [](BoardGame& g) { CloseAndSettle(g, eUI::NoSpace); },
       {"Group/Ribbon", "Group/Crowd", "Group/Text", "Group/OK", "Group/Close"},
       {}},
      {"Loading",
       [](BoardGame& g) -> engine::Node& {
         UIStation::Show<PopupLoading>();
         EXPECT_TRUE(g.H().RunUntil([] { return UIStation::IsPopupOpen(eUI::Loading); }, 600));
         g.Settle(0.5);
         return PopupRoot("PopupLoading");
       },
       [](BoardGame& g) { CloseAndSettle(g, eUI::Loading); },
       {"Loading"},
       {}},
      {"HouseAdvert",
       [](BoardGame& g) -> engine::Node& {
         GameSystem::Profit5XSystem().DoCD();
         EXPECT_TRUE(g.H().RunUntil([] { return HouseAdvert::AnyOnScreen(); }, 600));
         g.Settle(1.0);
         return Active(engine::Engine::Current().Scenes().Find("HouseAdvert"), "the advert");
       },
       [](BoardGame& g) {
         g.H().Back();
         g.Settle(0.5);
       },
       {"Logo", "Title", "Tagline", "Race", "Play", "Countdown", "Close"},
       {}},
      {.name = "Shop",
       .open = OpenShopAtItsBusiestRows,
       .close = CloseShop,
       .controls = {"Group/Ribbon", "Group/Money", "Group/List", "Group/Close"},
       .rows = ListRows{"Group/List",
                        BusiestRows,
                        {"Icon", "Name", "Level", "Free", "Discount", "Buy", "Note", "Lock/Label",
                         "Lock/Badge", "Lock/Padlock"},
                        {{"Note", "Buy"}}}},  // the discount's tag is pinned to the button's corner
      {.name = "UpgradeOffer",
       .open = OpenUpgradeOffer,
       .close = CloseUpgradeOffer,
       .controls = {"Group/Ribbon", "Group/Stage", "Group/Text", "Group/Ads", "Group/Close"}},
      {.name = "Offline",
       .open = [](BoardGame& g) -> engine::Node& {
         return ShowPayment(g, WidestPayment(kWidestMoney)).GetNode();
       },
       .close =
           [](BoardGame& g) {
             TapUi(g.H(), Must(PopupOffline::Loaded()).ButtonGet);
             g.Settle(0.5);
           },
       .controls = {"Group/Ribbon", "Group/Scene", "Group/Away", "Group/Profit",
                    "Group/Buttons/Get", "Group/Buttons/Double"}},
      {.name = "OfflineDoubled",
       .open = OpenOfflineDoubled,
       .close =
           [](BoardGame& g) {
             g.Settle(PopupOffline::HideAfterScale + 0.5);
             EXPECT_FALSE(UIStation::IsPopupOpen(eUI::Offline)) << "it closes itself";
           },
       .controls = {"Group/Ribbon", "Group/Scene", "Group/Away", "Group/Profit"}},
      {.name = "LevelUp",
       .open = OpenLevelUp,
       .close = CloseByItsButton<PopupLevelUp>,
       .controls = {"Banner", "Badge", "Card/Label", "Card/Reward", "Card/Ads", "Card/Close"}},
      {.name = "Album",
       .open = OpenAlbum,
       .close = CloseByItsButton<PopupAlbum>,
       .controls = {"Group/Ribbon", "Group/Milestones", "Group/Hint", "Group/List", "Group/Close"},
       .rows = ListRows{"Group/List",
                        AlbumEntries,
                        {"Image", "Level", "Share"},
                        {{"Level", "Image"}, {"Share", "Image"}}}},
      {.name = "NewItem",
       .open = OpenNewItem,
       .close =
           [](BoardGame& g) {
             CloseByItsButton<PopupNewItem>(g);
             EXPECT_FALSE(UIStation::IsPopupOpen(eUI::Album)) << "it closes the album";
           },
       .controls = {"Card/Ribbon", "Card/Item", "Card/Name", "Card/Tip", "Card/Close"}},
      {.name = "ProfitOffer",
       .open = [](BoardGame& g) -> engine::Node& {
         UIStation::Instance().AddToLine(eUI::AdsProfit5X, {});
         EXPECT_TRUE(g.H().RunUntil([] { return UIStation::IsPopupOpen(eUI::AdsProfit5X); }, 600));
         g.Settle(GUIBase::POPUP_SCALE_SECONDS + 0.2);
         return Opened<PopupAdsProfit5X>().GetNode();
       },
       .close =
           [](BoardGame& g) {
             TapUi(g.H(), Opened<PopupAdsProfit5X>().ButtonClose);
             g.Settle(0.5);
           },
       .controls = {"Group/Ribbon", "Group/Stage", "Group/Text", "Group/Ads", "Group/Close"}},
      {.name = "NewHamster",
       .open = OpenNewHamster,
       .close = CloseByItsButton<PopupNewHamster>,
       .controls = {"Title", "Animate", "Reveal/Info", "Reveal/Info/Name", "Reveal/Info/Text",
                    "Reveal/Info/Close", "Share"},
       .sitsOn = {{"Reveal/Info/Name", "Reveal/Info"},
                  {"Reveal/Info/Text", "Reveal/Info"},
                  {"Reveal/Info/Close", "Reveal/Info"}}},
  };
  return screens;
}

std::string Describe(const UiRect& r) {
  return fmt::format("({:.0f}, {:.0f})-({:.0f}, {:.0f})", r.min.x, r.min.y, r.max.x, r.max.y);
}

// Rectangles meet when they share more than a sliver (half a pixel either way).
bool Meet(const UiRect& a, const UiRect& b) {
  const UiRect i = a.Intersect(b);
  return i.max.x - i.min.x > 0.5f && i.max.y - i.min.y > 0.5f;
}

UiRect ScreenOfWorld(const engine::Camera& camera, Vec2 min, Vec2 max) {
  const Vec2 a = camera.WorldToScreen(min), b = camera.WorldToScreen(max);
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// Whether a screen rectangle reaches the lane: the runners' loop is every point 4.4 from the
// segment joining the half circles' centres, so the distances from that segment over the
// rectangle run from its nearest point to its farthest corner.
bool ReachesLane(const engine::Camera& camera, const UiRect& screen) {
  const Vec2 a = camera.ScreenToWorld(screen.min), b = camera.ScreenToWorld(screen.max);
  const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
  const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  const float e = TrackPlanner::LINEAR_ECC;
  const float dx = std::max({0.f, x0, -x1});
  const float dy = std::max({0.f, y0 - e, -e - y1});
  const float nearest = std::hypot(dx, dy);
  float farthest = 0;
  for (float x : {x0, x1})
    for (float y : {y0, y1})
      farthest = std::max(farthest, std::hypot(x, std::max(0.f, std::abs(y) - e)));
  const float r = TrackPlanner::MINOR_AXIS;
  return nearest < r + kLaneHalfWidth && farthest > r - kLaneHalfWidth;
}

// What the main screen's controls must leave bare, by name, on the screen.
std::vector<std::pair<std::string, UiRect>> GameUnderneath(engine::Engine& e) {
  const engine::Camera& camera = e.MainCamera();
  std::vector<std::pair<std::string, UiRect>> out;
  for (Place* p : PlaceGroup::Instance().Places()) {
    const auto box = Must(p->GetNode().GetComponent<engine::BoxCollider2D>()).WorldBounds();
    out.emplace_back(fmt::format("place {}", p->PlaceID), ScreenOfWorld(camera, box.min, box.max));
  }
  engine::Node& bin = Must(e.Scenes().Find("Game/SellGroup"), "the bin");
  const auto box = Must(bin.GetComponent<engine::BoxCollider2D>()).WorldBounds();
  out.emplace_back("the bin", ScreenOfWorld(camera, box.min, box.max));
  auto& counter = Must(Must(e.Scenes().Find("Game/HamsterRunGroup/Counter"), "the runner count")
                           .GetComponent<engine::TextRenderer>());
  const engine::TextLayout& layout =
      counter.Layout(Must(engine::FontLibrary::Current(), "the fonts"), camera);
  // Its letters: the line across, the font's size down (the line box holds the leading too).
  const engine::TextPlacement at = counter.Placement(camera);
  const auto& line = Must(layout.lines.empty() ? nullptr : &layout.lines.front(), "its line").box;
  const float middle = float(line.y) + float(line.h) / 2, half = float(layout.pixelSize) / 2;
  const Vec2 from = at.origin + at.xAxis * float(line.x) + at.yAxis * (middle - half);
  const Vec2 to = from + at.xAxis * float(line.w) + at.yAxis * (2 * half);
  out.emplace_back("the runner count", UiRect{from, to});
  return out;
}

// Every shown text below the root whose laid-out lines leave its box.
void CheckTexts(engine::Node& root, std::vector<std::string>& faults) {
  engine::FontLibrary& fonts = Must(engine::FontLibrary::Current(), "the fonts");
  std::function<void(engine::Node&, const std::string&)> visit = [&](engine::Node& n,
                                                                     const std::string& path) {
    if (!n.ActiveInHierarchy()) return;
    if (auto* text = n.GetComponent<engine::UiText>(); text && !text->Text().empty()) {
      const auto& rect = engine::RequireRectTransform(n);
      const UiRect r = rect.ScreenRect();
      const Vec2 scale = rect.ScaleInCanvas();
      const engine::TextLayout& l = text->Layout(fonts, r, rect.Scaler().ScaleFactor(), scale);
      const float w = r.Size().x / scale.x, h = r.Size().y / scale.y;
      // Across, the lines themselves; down, their glyphs: a line's box holds the font's leading
      // above and below its letters, which may hang over the box.
      const auto& b = l.bounds;
      const int between = l.lines.empty() ? 0 : l.lines.back().box.y - l.lines.front().box.y;
      const float letters = float(between + l.pixelSize);
      if (b.x < -1 || float(b.x + b.w) > w + 1 || letters > h + 1)
        faults.push_back(fmt::format("{}: \"{}\" takes {}x{:.0f} px in a box of {:.0f}x{:.0f}",
                                     path, text->Text(), b.w, letters, w, h));
    }
    for (const auto& c : n.Children()) visit(*c, fmt::format("{}/{}", path, c->Name()));
  };
  visit(root, "");
}

// Every shown sliced picture stretched past its borders where the picture has no middle to
// stretch (its borders take its whole height or width): that band would be drawn empty.
void CheckPictures(engine::Node& root, std::vector<std::string>& faults) {
  std::function<void(engine::Node&, const std::string&)> visit = [&](engine::Node& n,
                                                                     const std::string& path) {
    if (!n.ActiveInHierarchy()) return;
    if (auto* image = n.GetComponent<engine::UiImage>();
        image && image->GetSprite() && image->SliceBorder().Any()) {
      const engine::UiImage::Slice& b = image->SliceBorder();
      // Borders and the rect in canvas units, which are the picture's design units.
      const Vec2 picture = image->GetSprite()->WorldSize() * 100.f;
      const Vec2 shown = engine::RequireRectTransform(n).Size();
      const auto empty = [](float borders, float pictureSide, float shownSide) {
        return borders > 0 && pictureSide - borders < 0.5f && shownSide - borders > 0.5f;
      };
      if (empty(b.left + b.right, picture.x, shown.x) ||
          empty(b.top + b.bottom, picture.y, shown.y))
        faults.push_back(fmt::format(
            "{}: a picture of {:.0f}x{:.0f} sliced [{}, {}, {}, {}] is drawn {:.0f}x{:.0f}, with "
            "an "
            "empty band across its middle",
            path, picture.x, picture.y, b.left, b.bottom, b.right, b.top, shown.x, shown.y));
    }
    for (const auto& c : n.Children()) visit(*c, fmt::format("{}/{}", path, c->Name()));
  };
  visit(root, "");
}

std::vector<std::string> Faults(BoardGame& g, const Screen& s, engine::Node& root) {
  engine::Engine& e = g.H().Engine();
  const UiRect screen{{0, 0},
                      {float(e.MainCamera().ScreenWidth()), float(e.MainCamera().ScreenHeight())}};
  std::vector<std::string> faults;
  std::vector<std::pair<std::string, UiRect>> rects;
  for (const std::string& path : s.controls) {
    engine::Node* n = root.Find(path);
    if (!n || !n->ActiveInHierarchy()) {
      faults.push_back(fmt::format("{} is not shown", path));
      continue;
    }
    const UiRect r = engine::RequireRectTransform(*n).ScreenRect();
    if (r.Intersect(screen) != r)
      faults.push_back(fmt::format("{} leaves the screen: {}", path, Describe(r)));
    rects.emplace_back(path, r);
  }
  std::vector<std::pair<std::string, std::string>> sitsOn = s.sitsOn;
  if (s.rows) {
    engine::Node& list = Active(root.Find(s.rows->list), "the list");
    const UiRect shows = engine::RequireRectTransform(list).ScreenRect().Intersect(screen);
    for (const auto& [name, row] : s.rows->rows()) {
      for (const std::string& path : s.rows->controls) {
        engine::Node* n = Must(row, "a row").Find(path);
        if (!n || !n->ActiveInHierarchy()) continue;
        const UiRect r = engine::RequireRectTransform(*n).ScreenRect();
        const std::string control = fmt::format("{}/{}", name, path);
        if (r.Intersect(shows) != r)
          faults.push_back(fmt::format("{} leaves the list: {}", control, Describe(r)));
        rects.emplace_back(control, r);
        sitsOn.emplace_back(control, s.rows->list);
      }
      for (const auto& [a, b] : s.rows->sitsOn)
        sitsOn.emplace_back(fmt::format("{}/{}", name, a), fmt::format("{}/{}", name, b));
    }
  }
  auto sits = [&](const std::string& a, const std::string& b) {
    return std::find(sitsOn.begin(), sitsOn.end(), std::pair{a, b}) != sitsOn.end() ||
           std::find(sitsOn.begin(), sitsOn.end(), std::pair{b, a}) != sitsOn.end();
  };
  for (std::size_t i = 0; i < rects.size(); ++i)
    for (std::size_t j = i + 1; j < rects.size(); ++j) {
      const auto& [a, ra] = rects[i];
      const auto& [b, rb] = rects[j];
      if (Meet(ra, rb) && !sits(a, b))
        faults.push_back(fmt::format("{} {} meets {} {}", a, Describe(ra), b, Describe(rb)));
    }
  if (s.leavesGameBare) {
    const auto underneath = GameUnderneath(e);
    for (const auto& [a, ra] : rects) {
      if (ReachesLane(e.MainCamera(), ra))
        faults.push_back(fmt::format("{} covers the lane: {}", a, Describe(ra)));
      for (const auto& [b, rb] : underneath)
        if (Meet(ra, rb))
          faults.push_back(fmt::format("{} {} covers {} {}", a, Describe(ra), b, Describe(rb)));
    }
  }
  CheckTexts(root, faults);
  CheckPictures(root, faults);
  return faults;
}

struct FitCase {
  Profile profile;
  Language language;
  int places;
};

void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.profile.name << ", " << c.language.name << ", " << c.places << " places";
}

std::string CaseName(const testing::TestParamInfo<FitCase>& p) {
  return fmt::format("{}_{}_{}Places", p.param.profile.name, p.param.language.name, p.param.places);
}

std::vector<FitCase> AllCases() {
  std::vector<FitCase> out;
  for (const Profile& p : kProfiles)
    for (const Language& l : kLanguages)
      for (int places : {4, 15}) out.push_back({p, l, places});
  return out;
}

class ScreenFit : public testing::TestWithParam<FitCase> {};

TEST_P(ScreenFit, EveryScreenFits) {
  const FitCase& c = GetParam();
  BoardSave save;
  save.tips = eFeatureTip(495 | 1024 | 2048 | 4096);  // every button revealed
  save.level = c.places == 4 ? 1 : 48;
  save.money = "1000000000";  // the shop's purchases
  for (int i = 0; i < c.places; ++i) save.Hamster(i, fmt::format("Hamster1_{}", 1 + i % 9));
  // Owned up to the top hamster; the album's gifts wait: its mark and glow show.
  for (int k = 1; k <= 9; ++k) save.have.push_back(fmt::format("Hamster1_{}", k));
  save.maxHamster = kTopHamster;
  BoardGame::Options o;
  o.width = c.profile.width;
  o.height = c.profile.height;
  o.locales = {c.language.locale};
  o.adFill = "now";
  BoardGame g(save, o);
  ASSERT_EQ(int(g.Board().Places().size()), c.places);
  GameSystem::Profit5XSystem().AdsCDCallBack();

  for (const Screen& s : Screens()) {
    SCOPED_TRACE(s.name);
    engine::Node& root = s.open(g);
    for (const std::string& fault : Faults(g, s, root)) ADD_FAILURE() << s.name << ": " << fault;
    s.close(g);
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, ScreenFit, testing::ValuesIn(AllCases()), CaseName);

}  // namespace
