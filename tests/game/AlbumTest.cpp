// The album as a player meets it: it opens from its HUD button with this stage's kinds in colour
// or as silhouettes, each with its level; a gift on the milestone bar becomes claimable when the
// level-4k kind is first had; claiming it saves at once (a kill right after keeps it), puts the
// decoration on the meadow and into the income at once and shows the new-item popup, whose
// closing closes the album and lets the decoration greet the player; a claimed icon reopens it.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/album/AlbumSystem.h"
#include "game/album/ElementAlbum.h"
#include "game/album/PopupAlbum.h"
#include "game/album/PopupNewItem.h"
#include "game/assets/ResourceStation.h"
#include "game/core/Common.h"
#include "game/hud/CanvasBottomRight.h"
#include "game/hud/CanvasMain.h"
#include "game/hud/CanvasTop.h"
#include "game/presentation/BackgroundSystem.h"
#include "game/share/PopupShare.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/SaveText.h"
#include "game/state/ValueSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/ui/UIStation.h"
#include "support/BoardGame.h"
#include "support/CaseName.h"
#include "support/Controls.h"
#include "support/KilledGame.h"
#include "support/Must.h"

using namespace game;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::Harness;
using testing_support::Must;
using testing_support::Shown;
using testing_support::TapUi;
using testing_support::TempDir;

namespace {

std::string Kind(int level) {
  return fmt::format("Hamster1_{}", level);
}

PopupAlbum& Album() {
  return Must(dynamic_cast<PopupAlbum*>(UIStation::Instance().Collection().at(eUI::Album)),
              "the album");
}

PopupNewItem& NewItem() {
  return Must(dynamic_cast<PopupNewItem*>(UIStation::Instance().Collection().at(eUI::NewItem)),
              "the new-item popup");
}

CanvasBottomRight& BottomRight() {
  return Must(CanvasMain::Instance().BottomRight, "the album's HUD group");
}

// Through its HUD button, as a player opens it; its entries made and its pop-in over.
void OpenAlbum(Harness& h) {
  TapUi(h, BottomRight().ButtonAlbum);
  ASSERT_TRUE(h.RunUntil([] { return UIStation::IsPopupOpen(eUI::Album); }, 60));
  ASSERT_TRUE(h.RunUntil([] { return Album().EntriesReady(); }, 120));
  h.RunSeconds(0.6);
}

engine::Component* Button(engine::Node* node) {
  return Must(node, "a milestone's part").GetComponent<engine::UiButton>();
}

bool Silhouette(const ElementAlbum& entry) {
  return Must(entry.Image).GetColor() == engine::Color::Hex(0x000000);
}

bool ShownNode(const engine::Node* node) {
  return Must(node, "a milestone's part").ActiveInHierarchy();
}

// What the bar shows for gift k, read off its parts.
eMilestone BarShows(const PopupAlbum& album, int k) {
  const std::size_t i = std::size_t(k - 1);
  const bool circle = ShownNode(album.Circles[i]), gift = ShownNode(album.GiftIcons[i]),
             item = ShownNode(album.ItemImgs[i]);
  EXPECT_EQ(int(circle) + int(gift) + int(item), 1) << "one of the three at gift " << k;
  if (k > 1) {
    EXPECT_EQ(ShownNode(album.LineOns[i]), !circle) << "the line into gift " << k;
  }
  return gift ? eMilestone::Gift : item ? eMilestone::Claimed : eMilestone::Locked;
}

struct RecordCase {
  const char* name;
  std::vector<int> had;  // levels of the kinds had (the first on the board), in order
  int decorations;       // eFeatureDeco bits owned
  std::vector<eMilestone> bar;
  bool mark;  // the HUD's album mark and glow
};

class AlbumOf : public testing::TestWithParam<RecordCase> {};

}  // namespace

// Every kind of the stage, in table order, with its level; in colour exactly when had.
TEST_P(AlbumOf, TheAlbumShowsWhatTheRecordHolds) {
  const RecordCase& c = GetParam();
  BoardSave save;
  save.level = 6;
  if (!c.had.empty()) {
    save.Hamster(0, Kind(c.had.front()));
    save.maxHamster = Kind(c.had.back());
  }
  for (int level : c.had) save.have.push_back(Kind(level));
  BoardGame::Options o;
  o.editSave = [&c](std::string& text) {
    const std::string field = "\"FeatureDeco\":0";
    const auto at = text.find(field);
    if (at != std::string::npos && c.decorations)
      text.replace(at, field.size(), fmt::format("\"FeatureDeco\":{}", c.decorations));
  };
  BoardGame g(save, o);
  ASSERT_EQ(int(PlayerDataSystem::Instance().FeatureDeco()), c.decorations);
  EXPECT_EQ(BottomRight().IsTipShown(), c.mark) << "before the album opens";
  OpenAlbum(g.H());
  const PopupAlbum& album = Album();
  const HamsterTable& table = ResourceStation::Table<HamsterTable>();
  const std::vector<std::string> stage = table.GetStageHamsterList(1);
  ASSERT_EQ(album.ElementAlbums.size(), stage.size()) << "this stage's kinds, no other";
  const std::set<int> had(c.had.begin(), c.had.end());
  for (std::size_t n = 0; n < stage.size(); ++n) {
    const ElementAlbum& entry = Must(album.ElementAlbums[n]);
    SCOPED_TRACE(stage[n]);
    EXPECT_EQ(entry.ID, stage[n]);
    EXPECT_EQ(Must(entry.TextLevel).Text(), std::to_string(table.Level(stage[n])));
    EXPECT_EQ(Must(entry.Image).SpriteAddress(),
              fmt::format("SpriteAtlas/HamsterSpriteAtlas.atlas.json#{}", table.Asset(stage[n])));
    EXPECT_EQ(Silhouette(entry), !had.count(table.Level(stage[n])));
  }
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(BarShows(album, k), c.bar[std::size_t(k - 1)]) << "gift " << k;
    EXPECT_EQ(Must(album.CircleNo[std::size_t(k - 1)]).Text(), std::to_string(4 * k));
  }
  EXPECT_EQ(BottomRight().IsTipShown(), c.mark) << "with the album open";
}

using M = eMilestone;
INSTANTIATE_TEST_SUITE_P(
    Album, AlbumOf,
    testing::Values(RecordCase{"only_the_first",
                               {1},
                               0,
                               {M::Locked, M::Locked, M::Locked, M::Locked, M::Locked, M::Locked},
                               false},
                    RecordCase{"some_with_the_eighth_not_the_fourth",
                               {1, 2, 3, 5, 8, 9},
                               0,
                               {M::Locked, M::Gift, M::Locked, M::Locked, M::Locked, M::Locked},
                               true},
                    RecordCase{"some_with_one_claimed",
                               {1, 2, 3, 4, 5, 6, 7, 8},
                               1,
                               {M::Claimed, M::Gift, M::Locked, M::Locked, M::Locked, M::Locked},
                               true},
                    RecordCase{
                        "all_of_them_all_claimed",
                        {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                         16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30},
                        63,
                        {M::Claimed, M::Claimed, M::Claimed, M::Claimed, M::Claimed, M::Claimed},
                        false}),
    testing_support::CaseName{});

// The eighth level's gift waits locked until the level-8 kind is first had, by a merge.
TEST(Album, AGiftBecomesClaimableExactlyAtItsMilestone) {
  BoardSave save;
  save.level = 6;
  save.Hamster(0, Kind(7)).Hamster(1, Kind(7));
  for (int level = 1; level <= 7; ++level) save.have.push_back(Kind(level));
  save.maxHamster = Kind(7);
  BoardGame g(save);
  OpenAlbum(g.H());
  EXPECT_EQ(BarShows(Album(), 1), eMilestone::Gift);
  EXPECT_EQ(BarShows(Album(), 2), eMilestone::Locked) << "level 7 is not yet 8";
  g.H().Back();
  ASSERT_FALSE(UIStation::IsPopupOpen(eUI::Album));
  g.Drag(0, 1);
  ASSERT_TRUE(g.H().RunUntil([] { return UIStation::IsPopupOpen(eUI::NewHamster); }, 60));
  g.H().RunSeconds(1.5);
  g.H().Back();
  g.H().RunFrames(2);
  OpenAlbum(g.H());
  EXPECT_EQ(BarShows(Album(), 2), eMilestone::Gift);
  EXPECT_EQ(BarShows(Album(), 3), eMilestone::Locked);
}

// A claim: saved at once, on the meadow and in the income at once, the HUD's mark out, the
// new-item popup over the album; closing it closes the album and the decoration greets the
// player. A kill right after the claim keeps it; the claimed icon reopens the popup, claims
// nothing again and leaves the album open.
TEST(Album, AGiftIsClaimedOnceSavedAtOnceAndKeptAcrossAKill) {
  TempDir killed;
  BoardSave save;
  save.level = 6;
  PlaceSaveState runner;
  runner.HamsterID = Kind(5);
  runner.IsRun = true;
  runner.HamsterRunSaveState.Pos = {4.4f, -2.f};
  runner.HamsterRunSaveState.State = eRunState::StraightUp;
  save.Entry(0, runner);
  for (int level = 1; level <= 5; ++level) save.have.push_back(Kind(level));
  save.maxHamster = Kind(5);
  {
    BoardGame g(save);
    Harness& h = g.H();
    g.Settle(0.5);
    const BigFloat income = ValueSystem::Instance().MoneyPer();
    ASSERT_GT(income, BigFloat(0));
    ASSERT_TRUE(BottomRight().IsTipShown()) << "a gift waits";
    OpenAlbum(h);
    PopupAlbum& album = Album();
    TapUi(h, Button(album.GiftIcons[0]));
    EXPECT_EQ(int(ReadSaveText(g.Stored(), h.Clock().Now()).FeatureDeco), int(eFeatureDeco::Shed))
        << "stored in the frame of the tap";
    EXPECT_EQ(BarShows(album, 1), eMilestone::Claimed);
    EXPECT_FALSE(BottomRight().IsTipShown()) << "no gift waits now";
    EXPECT_EQ(ValueSystem::Instance().MoneyPer(), (income * BigFloat(11) / BigFloat(10)).Round());
    const std::string shown = Must(Must(CanvasMain::Instance().Top).TextMoneyPer).Text();
    EXPECT_NE(shown.find(Common::BigNumberString(ValueSystem::Instance().MoneyPer())),
              std::string::npos)
        << shown;
    testing_support::KeepAsKilled(h, killed);

    ASSERT_TRUE(h.RunUntil([] { return UIStation::IsPopupOpen(eUI::NewItem); }, 30));
    PopupNewItem& item = NewItem();
    EXPECT_EQ(item.Furniture, eFeatureDeco::Shed);
    EXPECT_TRUE(item.IsNew);
    EXPECT_EQ(Must(item.ImageItem).SpriteAddress(),
              "SpriteAtlas/BackgroundIconAtlas.atlas.json#Shed");
    BackgroundSystem& meadow = Must(BackgroundSystem::FindInScenes());
    ASSERT_TRUE(h.RunUntil([&] { return meadow.Decoration(eFeatureDeco::Shed) != nullptr; }, 10))
        << "the shed stands on the meadow while the popup shows";
    h.RunSeconds(1.5);
    TapUi(h, item.ButtonX);
    EXPECT_FALSE(UIStation::IsPopupOpen(eUI::NewItem));
    EXPECT_FALSE(UIStation::IsPopupOpen(eUI::Album)) << "back to the meadow";
    engine::Animator& shed = Must(
        Must(meadow.Decoration(eFeatureDeco::Shed)).GetComponentInChildren<engine::Animator>());
    EXPECT_EQ(shed.CurrentState(), "show");
  }
  auto h = testing_support::Restart(killed);
  EXPECT_EQ(PlayerDataSystem::Instance().FeatureDeco(), eFeatureDeco::Shed);
  OpenAlbum(*h);
  PopupAlbum& album = Album();
  EXPECT_EQ(BarShows(album, 1), eMilestone::Claimed);
  TapUi(*h, Button(album.ItemImgs[0]));
  ASSERT_TRUE(h->RunUntil([] { return UIStation::IsPopupOpen(eUI::NewItem); }, 30));
  EXPECT_FALSE(NewItem().IsNew);
  EXPECT_EQ(PlayerDataSystem::Instance().FeatureDeco(), eFeatureDeco::Shed);
  h->RunSeconds(1);
  TapUi(*h, NewItem().ButtonX);
  EXPECT_FALSE(UIStation::IsPopupOpen(eUI::NewItem));
  EXPECT_TRUE(UIStation::IsPopupOpen(eUI::Album)) << "an old decoration leaves the album open";
  h->Back();
  EXPECT_FALSE(UIStation::IsPopupOpen(eUI::Album));
  EXPECT_FALSE(UIStation::Instance().LineUp().IsLiningUp(eUI::Album)) << "it left the line";
}

// The share control opens the kind's card only for a kind the player has had.
TEST(Album, OnlyAnOwnedKindsShareOpensItsCard) {
  BoardSave save;
  save.Hamster(0, Kind(2));
  save.have = {Kind(1), Kind(2)};
  save.maxHamster = Kind(2);
  BoardGame g(save);
  OpenAlbum(g.H());
  const PopupAlbum& album = Album();
  TapUi(g.H(), Must(album.ElementAlbums.at(2)).ButtonShare);  // a silhouette
  g.Settle(1.0);
  EXPECT_FALSE(UIStation::IsPopupOpen(eUI::Share));
  TapUi(g.H(), Must(album.ElementAlbums.at(1)).ButtonShare);
  ASSERT_TRUE(g.H().RunUntil([] { return UIStation::IsPopupOpen(eUI::Share); }, 120));
  const auto* card =
      dynamic_cast<const PopupShare*>(UIStation::Instance().Collection().at(eUI::Share));
  EXPECT_EQ(Must(card, "the share popup").ID, Kind(2));
}
