// The main screen's controls as a player meets them: the quick-buy button and its price, the
// buttons the tutorial reveals, the top bar's figures by screen profile, and the scroll lists'
// tap-or-drag rule.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiText.h"
#include "game/board/Hamster.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/boosts/CanvasBottomLeft.h"
#include "game/core/Common.h"
#include "game/hud/CanvasBottomRight.h"
#include "game/hud/CanvasMain.h"
#include "game/hud/CanvasTop.h"
#include "game/hud/CanvasTopRight.h"
#include "game/hud/ScrollControls.h"
#include "game/presentation/DpiSystem.h"
#include "game/quickbuy/CanvasBottom.h"
#include "game/startup/GameSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/SaveText.h"
#include "game/state/ValueSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/DragLock.h"
#include "game/ui/UIStation.h"
#include "support/BoardGame.h"
#include "support/KillLoopBooks.h"
#include "support/Must.h"
#include "support/TempDir.h"

using namespace game;
using testing_support::AuditStored;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::Must;
using testing_support::TempDir;

namespace {

// Runs the real game through BoardGame and its Harness: a test fills in a BoardSave, starts the
// game from it, acts by tapping screen positions or calling the game's systems, then reads the
// controls, the board and the stored save text. The save has to be complete before BoardGame is
// built from it, and the singletons such as CanvasMain and PlaceGroup are asked once that game is
// up. Several checks need a frame or a short Settle after the action, while others deliberately
// look at once, to prove that the change does not wait.
CanvasBottom& Bottom() {
  return Must(CanvasMain::Instance().Bottom, "the bottom bar");
}

// The tap goes through the harness's input at the centre of the part's rectangle on screen, so the
// control has to be reachable there, unlike a direct call to its click handler. The rectangle is
// measured at the call, after any layout change so far.
void TapUi(Harness& h, const engine::Component* part) {
  h.Tap(engine::RequireRectTransform(Must(part, "a HUD part").GetNode()).ScreenRect().Center());
}

// Asks for the state in the hierarchy, so a part under a hidden parent counts as hidden even if
// its own switch is on.
bool Shown(const engine::Component* part) {
  return Must(part, "a HUD part").GetNode().ActiveInHierarchy();
}

// Counts occupied places, so a hamster is counted from the moment a place holds it.
int HamstersOnBoard() {
  int n = 0;
  for (Place* p : PlaceGroup::Instance().Places()) n += p->HasHamster() ? 1 : 0;
  return n;
}

engine::Node& ChildOf(engine::Node& parent, const char* name) {
  engine::Node& child = engine::Engine::Current().Scenes().Active().CreateNode(name);
  child.SetParent(&parent);
  return child;
}

// An id without a buy record counts as 0, so "never bought" and "bought zero times" read the same.
int BuyCount(const PlayerData& data, const std::string& id) {
  const SceneData& scene = Must(data.SceneDatas.Find(1), "the stage's record");
  const HamsterBuyState* state = scene.HamsterBuyStates.Find(id);
  return state ? state->MoneyTimes : 0;
}

}  // namespace

TEST(Hud, AFullBoardRaisesTheNoSpaceNoticeAndSpendsNothing) {
  BoardSave save;
  // Hamsters on places 0 to 3 leave no room for a bought one.
  for (int i = 0; i < 4; ++i) save.Hamster(i, "Hamster1_1");
  BoardGame g(save);
  // Taken before the tap, so the last check can compare the whole save text and catch any write,
  // not just a change of money.
  const std::string stored = g.Stored();
  TapUi(g.H(), Bottom().ButtonBuyLvMin);
  ASSERT_TRUE(g.H().RunUntil([] { return UIStation::IsPopupOpen(eUI::NoSpace); }, 600));
  EXPECT_EQ(ValueSystem::Instance().Money().ToString(), "2000");
  EXPECT_EQ(HamstersOnBoard(), 4);
  EXPECT_EQ(g.Stored(), stored) << "nothing was bought, so nothing was saved";
}

TEST(Hud, TheBuyButtonCanBePressedExactlyWhenTheMoneyReachesThePrice) {
  BoardSave save;
  save.money = "299";  // Hamster1_1's first price is 300
  BoardGame g(save);
  // Guards the two amounts used here: with another price, 299 and 299 + 1 would no longer lie just
  // below and exactly on the limit.
  ASSERT_EQ(Bottom().MinLvCost().ToString(), "300");
  engine::UiButton& buy = Must(Bottom().ButtonBuyLvMin);
  EXPECT_FALSE(buy.Interactable());
  // A tap on the disabled button must have no effect; the greyed state alone would not prove that.
  TapUi(g.H(), &buy);
  g.Settle(0.5);
  EXPECT_EQ(HamstersOnBoard(), 0);
  EXPECT_EQ(ValueSystem::Instance().Money().ToString(), "299");

  ValueSystem::Instance().AddMoney(BigFloat(1));
  // The button catches up with the new balance within one frame. 299 + 1 = 300, so money equal to
  // the price is enough.
  g.H().RunFrames(1);
  EXPECT_TRUE(buy.Interactable());
}

// The purchase as one whole: the hamster glides in from the button, the money is taken, the
// price rises, and all of it is in storage at once, so a kill right after the tap (the data
// folder as it is that moment, without the quit's save) restarts with all of it.
TEST(Hud, APurchaseIsPaidPricedUpAndSavedWholeAtOnce) {
  TempDir killed;
  BoardSave save;
  save.Hamster(0, "Hamster1_2");
  std::string placedAt;
  {
    BoardGame g(save);
    const BigFloat price = Bottom().MinLvCost();
    DragLock::Instance().IsDragHouse = true;
    TapUi(g.H(), Bottom().ButtonBuyLvMin);
    EXPECT_EQ(HamstersOnBoard(), 1) << "no buying while a hamster is dragged";
    DragLock::Instance().IsDragHouse = false;

    TapUi(g.H(), Bottom().ButtonBuyLvMin);
    std::filesystem::copy(g.H().DataDir(), killed.path,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    const PlayerData stored = ReadSaveText(g.Stored(), g.H().Clock().Now());
    const SceneData& scene = Must(stored.SceneDatas.Find(1));
    EXPECT_EQ(scene.Money, BigFloat(2000) - price);
    EXPECT_EQ(BuyCount(stored, "Hamster1_1"), 1);
    int boughtEntries = 0;
    for (int i = 1; i < 4; ++i) {
      if (Must(scene.PlaceState.Find(i)).HamsterID != "Hamster1_1") continue;
      ++boughtEntries;
      placedAt = std::to_string(i);
    }
    EXPECT_EQ(boughtEntries, 1) << "the bought hamster's place is in the same save";

    g.Settle(0.5);
    EXPECT_EQ(HamstersOnBoard(), 2);
    const BigFloat next = Bottom().MinLvCost();
    EXPECT_GT(next, price);
    EXPECT_EQ(Must(Bottom().TextLvMinCost).Text(), Common::BigNumberString(next));
  }
  HarnessOptions o;
  o.dataDir = killed.path.string();
  o.dev = true;
  Harness h(o);
  ASSERT_TRUE(h.RunUntil([] {
    return GameSystem::HasInstance() && GameSystem::Instance().Started() &&
           PlaceGroup::Instance().Initializing().IsDone();
  }));
  h.RunFrames(2);
  Hamster* bought = PlaceGroup::Instance().Places()[std::size_t(std::stoi(placedAt))]->GetHamster();
  EXPECT_EQ(Must(bought, "the bought hamster after the kill").ID, "Hamster1_1");
  EXPECT_EQ(BuyCount(PlayerDataSystem::Instance().Data(), "Hamster1_1"), 1);
}

// A kill after a purchase's save and before its "Saved" line leaves a record with less money
// than the last acknowledged save (a pause's) and the same close time: the purchase whole, which
// the kill loop's books (tools/campaigns/KillLoopPlay.h) allow from the lines the game wrote
// until then. Half of it (the money without the hamster) they refuse.
TEST(Hud, AKillBeforeAPurchasesSavedLineKeepsItWholeInTheKillLoopsBooks) {
  BoardSave save;
  save.Hamster(0, "Hamster1_2");
  BoardGame g(save);
  const PlayerData start = ReadSaveText(g.Stored(), g.H().Clock().Now());
  g.H().Log().Clear();
  g.H().Send(engine::AppEvent::Pause);
  g.H().RunFrames(1);
  g.H().Send(engine::AppEvent::Resume);
  g.H().RunFrames(1);
  const PlayerData paused = ReadSaveText(g.Stored(), g.H().Clock().Now());
  TapUi(g.H(), Bottom().ButtonBuyLvMin);
  const PlayerData bought = ReadSaveText(g.Stored(), g.H().Clock().Now());
  EXPECT_EQ(bought.CloseAppTime, paused.CloseAppTime);
  EXPECT_LT(Must(bought.SceneDatas.Find(1)).Money, Must(paused.SceneDatas.Find(1)).Money);

  const auto& records = g.H().Log().Records();
  std::size_t saved = records.size();
  while (saved > 0 && records[saved - 1].message.find("Saved ") != 0) --saved;
  ASSERT_GT(saved, 1u);
  ASSERT_NE(records[saved - 2].message.find("Bought Hamster1_1 for "), std::string::npos)
      << "the purchase's line comes before its save";
  EXPECT_EQ(AuditStored(g.H().Log(), start, bought, saved - 1), "") << "killed before the line";
  EXPECT_EQ(AuditStored(g.H().Log(), start, bought), "");
  PlayerData half = bought;
  for (auto& [index, place] : Must(half.SceneDatas.Find(1)).PlaceState)
    if (index != 0) place = PlaceSaveState{};
  EXPECT_NE(AuditStored(g.H().Log(), start, half, saved - 1), "");
}

// Before the tutorial has taught the track, the button puts its first two hamsters on the
// lesson's places and then waits for the lesson.
TEST(Hud, TheTutorialsBuysGoToTheLessonsPlaces) {
  BoardSave save;
  save.tips = eFeatureTip::None;
  BoardGame g(save);
  EXPECT_FALSE(Bottom().IsNormalState());
  // Two buys cost 300 and 321, leaving 1379 of 2000. The third tap is therefore not stopped by
  // lack of money.
  for (int tap = 0; tap < 3; ++tap) {
    TapUi(g.H(), Bottom().ButtonBuyLvMin);
    g.Settle(0.5);
  }
  EXPECT_NE(g.HamsterAt(2), nullptr);
  EXPECT_NE(g.HamsterAt(1), nullptr);
  EXPECT_EQ(HamstersOnBoard(), 2) << "the third tap waits for the lesson";
  EXPECT_TRUE(TutorialSystem::Instance().HadTip(eFeatureTip::ClickBuy2nd));
  EXPECT_EQ(ValueSystem::Instance().Money(), BigFloat(2000) - BigFloat(300) - BigFloat(321));
}

// A lesson purchase with both lesson places already taken (a save from mid-lesson) charges
// nothing and places nothing.
TEST(Hud, ATutorialPurchaseWithTheLessonsPlacesTakenCostsNothing) {
  BoardSave save;
  save.tips = eFeatureTip::None;
  save.Hamster(1, "Hamster1_1").Hamster(2, "Hamster1_1");
  BoardGame g(save);
  TapUi(g.H(), Bottom().ButtonBuyLvMin);
  g.Settle(0.5);
  EXPECT_EQ(ValueSystem::Instance().Money(), BigFloat(2000));
  EXPECT_EQ(HamstersOnBoard(), 2);
  EXPECT_EQ(BuyCount(PlayerDataSystem::Instance().Data(), "Hamster1_1"), 0);
}

// Where a hamster the quick-buy brings starts its glide: at the buy button, whether it is bought
// now, bought during the lesson, or a lesson hamster restored from a save made mid-lesson. Seen
// while it glides, its body is off its place and on the straight line from the button.
struct GlideCase {
  const char* name;
  int tips;
  bool restored;  // the lesson's hamster stands on place 1 in the save; no tap
};

class HudGlide : public testing::TestWithParam<GlideCase> {};

TEST_P(HudGlide, StartsAtTheBuyButton) {
  const GlideCase& c = GetParam();
  BoardSave save;
  save.tips = eFeatureTip(c.tips);
  if (c.restored) save.Hamster(1, "Hamster1_1");
  BoardGame g(save);
  int place = 1;
  if (!c.restored) {
    TapUi(g.H(), Bottom().ButtonBuyLvMin);
    ASSERT_TRUE(g.H().RunUntil([] { return HamstersOnBoard() == 1; }, 600));
    for (place = 0; !g.HamsterAt(place);) ++place;
  }
  const engine::Vec2 from = Bottom().BuyButtonPos(), to = g.WorldOf(place);
  const engine::Vec3 body = Must(Must(g.HamsterAt(place)).TransformSortingGroup()).Position();
  const engine::Vec2 at{body.x, body.y};
  const float whole = (to - from).Length();
  ASSERT_GT(whole, 1.f) << "the button stands away from the board";
  EXPECT_GT((to - at).Length(), 0.05f * whole) << "still on its way";
  EXPECT_NEAR((at - from).Length() + (to - at).Length(), whole, 0.01f * whole)
      << "between the button and place " << place;
  g.Settle(0.5);
  const engine::Vec3 home = Must(Must(g.HamsterAt(place)).TransformSortingGroup()).Position();
  EXPECT_NEAR((engine::Vec2{home.x, home.y} - to).Length(), 0.f, 1e-3f) << "home at last";
}

INSTANTIATE_TEST_SUITE_P(
    Hud, HudGlide,
    testing::Values(GlideCase{"Bought", int(testing_support::kTutorialDone), false},
                    GlideCase{"BoughtInTheLesson", 0, false},
                    GlideCase{"RestoredFromTheLesson", 1 | 2, true}),
    [](const testing::TestParamInfo<GlideCase>& p) { return std::string(p.param.name); });

// One saved state of the tutorial, as a sum of tip bits, and which of four buttons should then be
// visible.
struct RevealCase {
  const char* name;
  int tips;
  bool option, shop, speedUp, album;
};

class HudReveal : public testing::TestWithParam<RevealCase> {};

TEST_P(HudReveal, ShowsTheButtonsTheFinishedTipsAllow) {
  const RevealCase& c = GetParam();
  BoardSave save;
  // The cast lets a case combine several tips in one value of the enum.
  save.tips = eFeatureTip(c.tips);
  BoardGame g(save);
  CanvasMain& hud = CanvasMain::Instance();
  EXPECT_TRUE(Shown(Bottom().ButtonBuyLvMin));
  EXPECT_EQ(Shown(Must(hud.TopRight).ButtonOption), c.option);
  EXPECT_EQ(Shown(Bottom().ButtonShop), c.shop);
  EXPECT_EQ(Shown(Must(hud.BottomLeft).ButtonSpeedUp), c.speedUp);
  EXPECT_EQ(Shown(Must(hud.BottomRight).ButtonAlbum), c.album);
}

// The masks build on each other. MergedTwice adds up to 239, and TutorialDone's 495 is that plus
// 256, which brings the album. Adding 1024 brings the speed-up button, and 2048 with 4096 brings
// the shop. The names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Tips, HudReveal,
    testing::Values(RevealCase{"None", 0, false, false, false, false},
                    RevealCase{"MergedTwice", 1 | 2 | 4 | 8 | 32 | 64 | 128, true, false, false,
                               false},
                    RevealCase{"TutorialDone", 495, true, false, false, true},
                    RevealCase{"Level4Hamster", 495 | 1024, true, false, true, true},
                    RevealCase{"Level6Hamster", 495 | 1024 | 2048 | 4096, true, true, true, true}),
    [](const testing::TestParamInfo<RevealCase>& p) { return std::string(p.param.name); });

// Alone, the quick-buy stands in the middle of the infield's foot; once the shop appears the two
// stand side by side as a pair in the middle, the shop on the right.
TEST(Hud, TheQuickBuyStandsInTheMiddleAloneAndBesideTheShopOnceItComes) {
  BoardSave save;
  BoardGame g(save);
  const auto centre = [](const engine::Component* part) {
    return engine::RequireRectTransform(Must(part).GetNode()).ScreenRect().Center().x;
  };
  const float middle = float(engine::Engine::Current().MainCamera().ScreenWidth()) / 2;
  CanvasBottom& bottom = Bottom();
  EXPECT_FALSE(Shown(bottom.ButtonShop));
  EXPECT_NEAR(centre(bottom.ButtonBuyLvMin), middle, 0.5f);

  TutorialSystem::Instance().TouchTip(eFeatureTip::HamsterLv6);
  TutorialSystem::Instance().CloseNewHamsterCheck();  // as the new kind's popup closes
  ASSERT_TRUE(Shown(bottom.ButtonShop));
  const engine::UiRect buy =
      engine::RequireRectTransform(bottom.ButtonBuyLvMin->GetNode()).ScreenRect();
  const engine::UiRect shop =
      engine::RequireRectTransform(bottom.ButtonShop->GetNode()).ScreenRect();
  EXPECT_LT(buy.max.x, shop.min.x) << "the shop on the buy button's right, apart from it";
  EXPECT_NEAR((buy.min.x + shop.max.x) / 2, middle, 0.5f) << "the pair in the middle";
}

// A milestone reached in play reveals its button when the tutorial's check after the new kind's
// popup runs, not before.
TEST(Hud, AMilestoneReachedInPlayRevealsItsButtonAfterTheNewKindsPopup) {
  BoardSave save;
  BoardGame g(save);
  CanvasBottomLeft& left = Must(CanvasMain::Instance().BottomLeft);
  EXPECT_FALSE(Shown(left.ButtonSpeedUp));
  TutorialSystem::Instance().TouchTip(eFeatureTip::HamsterLv4);
  EXPECT_FALSE(Shown(left.ButtonSpeedUp));
  TutorialSystem::Instance().CloseNewHamsterCheck();
  EXPECT_TRUE(Shown(left.ButtonSpeedUp));
}

struct ProfileCase {
  int width, height;
  eDPI profile;
  bool icon;
  float size;
};

class HudIncome : public testing::TestWithParam<ProfileCase> {};

TEST_P(HudIncome, TheIncomeTextFitsTheProfile) {
  const ProfileCase& c = GetParam();
  BoardSave save;
  BoardGame::Options o;
  o.width = c.width;
  o.height = c.height;
  BoardGame g(save, o);
  // Checked first, so a wrongly chosen profile is reported as such and not as a wrong text or
  // size.
  ASSERT_EQ(DpiSystem::NowDPI(), c.profile);
  ValueSystem::Instance().SetMoneyPer(BigFloat(1234));
  g.H().RunFrames(1);
  const engine::UiText& text = Must(Must(CanvasMain::Instance().Top).TextMoneyPer);
  // Built with the game's own formatter, so the test fixes the "/s" ending and the icon, not how
  // 1234 is shortened.
  const std::string figure = Common::BigNumberString(BigFloat(1234)) + "/s";
  EXPECT_EQ(text.Text(), c.icon ? "<sprite=0>" + figure : figure);
  EXPECT_FLOAT_EQ(text.Settings().size, c.size);
}

// The sizes give the ratios their profiles are named after: 720 x 960 is 4:3 and 1080 x 2340 is
// 19.5:9. Up to 16:9 the text has the icon and size 50; from 18:9 on it drops the icon and grows
// to 53.
INSTANTIATE_TEST_SUITE_P(Profiles, HudIncome,
                         testing::Values(ProfileCase{720, 960, eDPI::DPI_4_3, true, 50},
                                         ProfileCase{600, 960, eDPI::DPI_16_10, true, 50},
                                         ProfileCase{540, 960, eDPI::DPI_16_9, true, 50},
                                         ProfileCase{540, 1080, eDPI::DPI_18_9, false, 53},
                                         ProfileCase{1080, 2340, eDPI::DPI_195_90, false, 53},
                                         ProfileCase{540, 1260, eDPI::DPI_21_9, false, 53}),
                         [](const testing::TestParamInfo<ProfileCase>& p) {
                           return std::string(DpiName(p.param.profile));
                         });

TEST(Hud, TheBoostsShowOnTheirButtons) {
  BoardSave save;
  save.tips = eFeatureTip(495 | 1024);
  BoardGame g(save);
  CanvasMain& hud = CanvasMain::Instance();
  engine::Node& badge = Must(Must(hud.Top).GetNode().Find("Money/X5"));
  CanvasBottomLeft& left = Must(hud.BottomLeft);
  engine::Node& time = Must(left.GetNode().Find("SpeedUp/Time"));
  EXPECT_FALSE(badge.ActiveSelf());
  EXPECT_FALSE(time.ActiveSelf());

  GameSystem::Profit5XSystem().AdsCDCallBack();
  // The speed-up button asks for the boost; in development mode it comes without an advert.
  TapUi(g.H(), left.ButtonSpeedUp);
  g.Settle(0.5);
  EXPECT_TRUE(badge.ActiveSelf());
  ASSERT_EQ(GameSystem::SpeedUpSystem().StateNow, eCoolDownStateNow::CD);
  EXPECT_TRUE(time.ActiveSelf());
  const std::string shown = Must(left.TextSpeedUpTime).Text();
  g.H().RunSeconds(2);
  EXPECT_NE(Must(left.TextSpeedUpTime).Text(), shown) << "the time left counts down";
}

// A scroll list under the main canvas: a tall content of buttons in a short viewport.
class ScrollListTest : public testing::Test {
 protected:
  // Builds the list by hand under the running game's canvas. The content is 2400 tall in a
  // viewport of 600, which leaves 1800 to scroll.
  void SetUp() override {
    game_ = std::make_unique<BoardGame>(BoardSave{});
    engine::Node& canvas = CanvasMain::Instance().GetNode();
    engine::Node& view = ChildOf(canvas, "List");
    auto& viewRect = engine::RequireRectTransform(view);
    viewRect.SetSizeDelta({600, 600});
    scroll_ = &view.AddComponent<engine::UiScrollView>();
    // Without inertia the list moves by the drag alone and does not glide on between the checks.
    scroll_->SetInertia(false);
    engine::Node& content = ChildOf(view, "Content");
    auto& contentRect = engine::RequireRectTransform(content);
    // Anchored and pivoted at the top edge, the content is as wide as the viewport and extends
    // downwards from its top. The zero width below is a difference from the parent's width, not a
    // width of nothing.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 2400});
    scroll_->SetContent(&contentRect);
    drag_ = &view.AddComponent<DragScroll_Stan>();
    engine::Node& row = ChildOf(content, "Row");
    auto& rowRect = engine::RequireRectTransform(row);
    rowRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rowRect.SetAnchoredPosition({0, -300});
    rowRect.SetSizeDelta({500, 400});
    button_ = &row.AddComponent<Button_Stan>();
    button_->OnClick().Connect([this] { ++clicks_; });
    // Gives the new nodes a frame to be laid out before a test measures the button on screen.
    game_->H().RunFrames(1);
  }

  // Drags from the button's centre straight up by that many world units.
  void DragUp(float world) {
    Harness& h = game_->H();
    const engine::Vec2 from =
        engine::RequireRectTransform(button_->GetNode()).ScreenRect().Center();
    // The distance is given in world units but the harness drags in pixels, so it is scaled by the
    // camera. Screen y grows downwards, hence the minus for a drag up.
    const float pixelsPerUnit = engine::Engine::Current().MainCamera().PixelsPerUnit();
    h.Drag(from, {from.x, from.y - world * pixelsPerUnit}, 6);
  }

  std::unique_ptr<BoardGame> game_;
  // This and the next two point to components on nodes of the running game; they are set in SetUp
  // and usable as long as game_ lives.
  engine::UiScrollView* scroll_ = nullptr;
  DragScroll_Stan* drag_ = nullptr;
  Button_Stan* button_ = nullptr;
  int clicks_ = 0;
};

// The two distances lie on either side of the threshold, so it must be between 0.3 and 0.6 world
// units. The click count runs on through the test: still 1 after the second drag means that drag
// added none.
TEST_F(ScrollListTest, AShortDragTapsTheButtonUnderTheFingerALongerOneScrolls) {
  DragUp(0.3f);
  EXPECT_EQ(clicks_, 1) << "moved less than the threshold: a tap";
  EXPECT_FALSE(button_->IsPressed());
  DragUp(0.6f);
  EXPECT_EQ(clicks_, 1) << "a scroll";
  EXPECT_GT(scroll_->ScrollOffset(), 0.f);
}

TEST_F(ScrollListTest, AListButtonStaysPressedUntilItsClick) {
  Harness& h = game_->H();
  const engine::Vec2 at = engine::RequireRectTransform(button_->GetNode()).ScreenRect().Center();
  h.Down(at);
  EXPECT_TRUE(button_->IsPressed());
  h.Up(at);
  EXPECT_EQ(clicks_, 1);
  EXPECT_FALSE(button_->IsPressed());
  // Let go off the button: no click, and the pressed look goes.
  h.Down(at);
  // A small move first, so the release far to the side comes from a finger that has already moved
  // a little while down.
  h.Move({at.x + 4, at.y + 4});
  h.Up({at.x + 400, at.y});
  EXPECT_EQ(clicks_, 1);
  EXPECT_FALSE(button_->IsPressed());
}
