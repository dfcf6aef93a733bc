// The new-hamster popup as a player meets it: a merge that makes a kind never had shows it, two
// of the kind below crashing together into it; closing it (button or back key) lets the tutorial
// go on and shows what the milestone earned, and so does a popup that cannot open at all.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/assets/ResourceStation.h"
#include "game/board/Hamster.h"
#include "game/boosts/CanvasBottomLeft.h"
#include "game/discovery/DiscoverySystem.h"
#include "game/discovery/PopupNewHamster.h"
#include "game/hud/CanvasBottomRight.h"
#include "game/hud/CanvasMain.h"
#include "game/levelup/PopupLevelUp.h"
#include "game/quickbuy/CanvasBottom.h"
#include "game/state/ValueSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/LocalizationTable.h"
#include "game/tables/SmallTables.h"
#include "game/ui/UIStation.h"
#include "support/BoardGame.h"
#include "support/CaseName.h"
#include "support/GameAssets.h"
#include "support/Must.h"

using namespace game;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::GameAssetCopy;
using testing_support::Harness;
using testing_support::kTutorialDone;
using testing_support::Must;

namespace {

constexpr const char* kAtlas = "SpriteAtlas/HamsterSpriteAtlas.atlas.json";

bool NewHamsterOpen() {
  return UIStation::IsPopupOpen(eUI::NewHamster);
}

PopupNewHamster& Popup() {
  return Must(
      dynamic_cast<PopupNewHamster*>(UIStation::Instance().Collection().at(eUI::NewHamster)),
      "the new-hamster popup");
}

bool Shown(const engine::Component* part) {
  return Must(part, "a part").GetNode().ActiveInHierarchy();
}

void TapUi(Harness& h, const engine::Component* part) {
  h.Tap(engine::RequireRectTransform(Must(part, "a part").GetNode()).ScreenRect().Center());
}

CanvasMain& Hud() {
  return CanvasMain::Instance();
}

bool SpeedUpShown() {
  return Shown(Must(Hud().BottomLeft).ButtonSpeedUp);
}

bool ShopShown() {
  return Shown(Must(Hud().Bottom).ButtonShop);
}

bool ShopMarkLit() {
  CanvasBottom& bottom = Must(Hud().Bottom);
  return Must(bottom.GetNode().Find(bottom.ShopMarkPath), "the shop's mark").ActiveSelf();
}

bool AlbumMarkLit() {
  return Must(Hud().BottomRight).IsTipShown();
}

// Two of `pair` on places 0 and 1 of a board whose tutorial is done, with the milestones `tips`.
BoardSave PairSave(const std::string& pair, int tips) {
  BoardSave save;
  save.tips = eFeatureTip(tips);
  save.Hamster(0, pair).Hamster(1, pair);
  save.maxHamster = pair;
  return save;
}

int SilentVoices(Harness& h, const std::string& clip) {
  auto* audio = dynamic_cast<engine::SilentAudioBackend*>(h.Engine().Audio());
  int n = 0;
  if (audio)
    for (const auto& v : audio->VoicesOn("Sound")) n += v.clip == clip;
  return n;
}

enum class Way { CloseButton, BackKey };

struct RevealCase {
  const char* name;
  const char* pair;  // merged into the next kind, never had
  int tips;          // the save's: the tutorial and the milestones already reached
  Way way;
  bool speedUp, shop, shopMark, albumMark;  // once it has closed
};

class NewKind : public testing::TestWithParam<RevealCase> {};

}  // namespace

// The popup shows the new kind by name and description, with the kind below it as the two that
// merged. Until it closes, the milestone's button waits; closed, the tutorial's check shows it,
// and the shop's mark (from level 6) and the album's (every fourth level, with a decoration
// waiting) light.
TEST_P(NewKind, AMergeShowsTheNewKindAndClosingItRevealsWhatItEarned) {
  const RevealCase& c = GetParam();
  BoardGame g(PairSave(c.pair, c.tips));
  Harness& h = g.H();
  const bool speedUpBefore = SpeedUpShown(), shopBefore = ShopShown();
  const bool shopMarkBefore = ShopMarkLit(), albumMarkBefore = AlbumMarkLit();
  h.DragWorld(g.WorldOf(0), g.WorldOf(1));
  ASSERT_TRUE(h.RunUntil(NewHamsterOpen, 120));
  const HamsterTable& hamsters = ResourceStation::Table<HamsterTable>();
  const LocalizationTable& texts = ResourceStation::Table<LocalizationTable>();
  const std::string kind = hamsters.Next(c.pair);
  h.RunSeconds(1.5);

  PopupNewHamster& popup = Popup();
  EXPECT_EQ(popup.ID, kind);
  EXPECT_EQ(Must(popup.TextName).Text(), texts.LocalizationText(hamsters.LocalName(kind)));
  EXPECT_EQ(Must(popup.TextLocalInfo).Text(), texts.LocalizationText(hamsters.LocalInfo(kind)));
  EXPECT_FALSE(Must(popup.TextName).Text().empty());
  EXPECT_EQ(Must(popup.ImageNew).SpriteAddress(),
            fmt::format("{}#{}", kAtlas, hamsters.Asset(kind)));
  EXPECT_EQ(Must(popup.ImageOldL).SpriteAddress(),
            fmt::format("{}#{}", kAtlas, hamsters.Asset(c.pair)));
  EXPECT_EQ(SpeedUpShown(), speedUpBefore) << "a milestone's button waits for the closing";
  EXPECT_EQ(ShopShown(), shopBefore);
  EXPECT_EQ(ShopMarkLit(), shopMarkBefore);
  EXPECT_EQ(AlbumMarkLit(), albumMarkBefore);

  if (c.way == Way::CloseButton)
    TapUi(h, popup.ButtonX);
  else
    h.Back();
  h.RunFrames(2);
  EXPECT_FALSE(NewHamsterOpen());
  // Only the rate prompt follows, at its milestones.
  EXPECT_EQ(UIStation::Instance().LineUp().isLiningUp,
            DiscoverySystem::OffersRate(hamsters.Level(kind)));
  EXPECT_EQ(SpeedUpShown(), c.speedUp);
  EXPECT_EQ(ShopShown(), c.shop);
  EXPECT_EQ(ShopMarkLit(), c.shopMark);
  EXPECT_EQ(AlbumMarkLit(), c.albumMark);
}

constexpr int kLv4 = 1024, kLv5 = 2048, kLv6 = 4096, kLv7 = 8192;
constexpr int kDone = int(kTutorialDone);

INSTANTIATE_TEST_SUITE_P(
    Popups, NewKind,
    testing::Values(
        RevealCase{"Kind2", "Hamster1_1", kDone, Way::CloseButton, false, false, false, false},
        RevealCase{"Kind4", "Hamster1_3", kDone, Way::BackKey, true, false, false, true},
        // A level-4 kind on the board: the album's first decoration already waits.
        RevealCase{"Kind5", "Hamster1_4", kDone | kLv4, Way::CloseButton, true, false, false, true},
        RevealCase{"Kind6", "Hamster1_5", kDone | kLv4 | kLv5, Way::BackKey, true, true, true,
                   false},
        RevealCase{"Kind7", "Hamster1_6", kDone | kLv4 | kLv5 | kLv6, Way::CloseButton, true, true,
                   true, false},
        RevealCase{"Kind8", "Hamster1_7", kDone | kLv4 | kLv5 | kLv6 | kLv7, Way::BackKey, true,
                   true, true, true}),
    testing_support::CaseName{});

// The reveal: the two of the kind below part, shake and crash back together, then vanish in a
// puff and the new one appears, each step a quarter second; a sound as it opens and one as the
// new kind shows.
TEST(NewHamsterPopup, TheTwoBelowPartShakeAndMergeIntoTheNewKind) {
  BoardGame g(PairSave("Hamster1_3", kDone));
  Harness& h = g.H();
  const int opening = SilentVoices(h, "Music/Sound/NewHamster2.wav");
  h.DragWorld(g.WorldOf(0), g.WorldOf(1));
  ASSERT_TRUE(h.RunUntil(NewHamsterOpen, 120));
  PopupNewHamster& popup = Popup();
  h.RunFrames(1);
  EXPECT_EQ(SilentVoices(h, "Music/Sound/NewHamster2.wav"), opening + 1);
  EXPECT_EQ(Must(popup.AnimatorNew).CurrentState(), PopupNewHamster::State_Wait);
  EXPECT_FALSE(Must(popup.TransformAnimate).ActiveSelf());
  auto x = [](engine::UiImage* half) {
    return engine::RequireRectTransform(Must(half).GetNode()).AnchoredPosition().x;
  };

  h.RunSeconds(PopupNewHamster::FuseTweenTime + 0.02);
  EXPECT_TRUE(Shown(popup.ImageOldL));
  EXPECT_NEAR(x(popup.ImageOldL), -PopupNewHamster::Spread, 20) << "apart";
  EXPECT_NEAR(x(popup.ImageOldR), PopupNewHamster::Spread, 20);
  float shaken = 0;
  for (int frame = 0; frame < 12; ++frame) {
    h.RunFrames(1);
    shaken = std::max(shaken, std::abs(x(popup.ImageOldL) + PopupNewHamster::Spread));
  }
  EXPECT_GT(shaken, 5) << "they shake";
  h.RunSeconds(PopupNewHamster::FuseTweenTime * 1.5);
  EXPECT_FALSE(Shown(popup.ImageOldL)) << "merged";
  EXPECT_FALSE(Shown(popup.ImageOldR));
  EXPECT_TRUE(Must(popup.TransformAnimate).ActiveInHierarchy());
  EXPECT_TRUE(Must(popup.Smoke).ActiveInHierarchy());
  EXPECT_EQ(popup.AnimatorNew->CurrentState(), PopupNewHamster::State_Show);
  EXPECT_EQ(SilentVoices(h, "Music/Sound/NewHamster1.wav"), 1);
}

// A kind already had raises no popup: the line stays empty and nothing opens.
TEST(NewHamsterPopup, AKindAlreadyHadRaisesNone) {
  BoardSave save = PairSave("Hamster1_3", kDone | kLv4);
  save.have = {"Hamster1_4"};
  BoardGame g(save);
  g.Drag(0, 1);
  EXPECT_EQ(Must(g.HamsterAt(1)).ID, "Hamster1_4");
  EXPECT_FALSE(UIStation::Instance().LineUp().isLiningUp);
  EXPECT_FALSE(UIStation::Instance().HaveAnyPopupOpen());
}

// A popup that cannot open leaves the line with the error naming it; the tutorial's check runs
// all the same, so the milestone's button and the marks still come, and later popups still open.
TEST(NewHamsterPopup, APopupThatCannotOpenStillLetsTheTutorialGoOn) {
  GameAssetCopy assets;
  std::ofstream(assets.Root() / "Prefab/UI/PopupNewHamster.tmpl.json")
      << R"({"name":"PopupNewHamster","components":[{"type":"RectTransform"}]})";
  BoardGame::Options o;
  o.assetRoot = assets.Root();
  BoardGame g(PairSave("Hamster1_3", kDone), o);
  Harness& h = g.H();
  ASSERT_FALSE(SpeedUpShown());
  g.Drag(0, 1);
  EXPECT_EQ(h.Log().Count(engine::LogLevel::Error,
                          "popup NewHamster could not be opened, so it leaves the line"),
            1);
  EXPECT_FALSE(UIStation::Instance().LineUp().isLiningUp);
  EXPECT_TRUE(SpeedUpShown()) << "the level-4 milestone's button";
  EXPECT_TRUE(AlbumMarkLit());

  UIStation::Instance().AddToLine(eUI::LevelUp, {std::any(2), std::any(BigFloat(24))});
  EXPECT_TRUE(h.RunUntil([] { return UIStation::IsPopupOpen(eUI::LevelUp); }, 120));
}

// A merge that makes a new kind and fills the level: the new kind's popup opens first and the
// level-up waits behind it, whatever came first; the back key that closes the first does
// nothing to the level-up while it plays in, and closes it after.
TEST(NewHamsterPopup, ANewKindAndALevelUpTogetherOpenOneAfterTheOther) {
  BoardSave save = PairSave("Hamster1_4", kDone | kLv4);
  save.level = 4;
  BoardGame g(save);
  Harness& h = g.H();
  ValueSystem::Instance().SetExp(ResourceStation::Table<ExpTable>().Exp("4") -
                                 4);  // the pair's level 4 fills it
  h.DragWorld(g.WorldOf(0), g.WorldOf(1));
  ASSERT_TRUE(h.RunUntil(NewHamsterOpen, 120));
  h.RunSeconds(1);
  EXPECT_EQ(ValueSystem::Instance().Level(), 5);
  EXPECT_TRUE(UIStation::Instance().LineUp().IsLiningUp(eUI::LevelUp));
  EXPECT_FALSE(UIStation::IsPopupOpen(eUI::LevelUp)) << "it waits for the new kind's";

  h.Back();
  EXPECT_FALSE(NewHamsterOpen());
  ASSERT_TRUE(h.RunUntil([] { return UIStation::IsPopupOpen(eUI::LevelUp); }, 10));
  h.Back();
  EXPECT_TRUE(UIStation::IsPopupOpen(eUI::LevelUp)) << "it plays in";
  h.RunSeconds(PopupLevelUp::BadgeDelay + PopupLevelUp::ButtonsDelay + 0.1);
  h.Back();
  EXPECT_FALSE(UIStation::IsPopupOpen(eUI::LevelUp));
  EXPECT_FALSE(UIStation::Instance().LineUp().isLiningUp);
}
