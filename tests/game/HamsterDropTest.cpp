// Dragging hamsters on the board as a player does: where they are let go decides what happens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/text/TextRenderer.h"
#include "game/board/Hamster.h"
#include "game/board/IPlaceBox.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/core/Common.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/ValueSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/DragLock.h"
#include "game/ui/UIStation.h"
#include "game/ui/UiLineUp.h"
#include "support/BoardGame.h"
#include "support/Must.h"

using namespace game;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::Must;
using testing_support::TestTrack;

namespace {

// The board as "kind" per place, "box:kind" for a box, "" for an empty place.
std::vector<std::string> Board(BoardGame& g) {
  std::vector<std::string> out;
  for (Place* p : g.Board().Places()) {
    if (IPlaceBox* box = p->GetBox())
      out.push_back("box:" + box->HamsterID());
    else
      out.push_back(p->GetHamster() ? p->GetHamster()->ID : "");
  }
  return out;
}

// The same from the save text in storage.
std::vector<std::string> StoredBoard(BoardGame& g) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < g.Board().Places().size(); ++i) {
    const PlaceSaveState e = g.StoredEntry(int(i));
    const std::string id = e.HamsterID.value_or("");
    out.push_back(e.BoxType != eBoxType::None ? "box:" + id : id);
  }
  return out;
}

// Every hamster rests at home on its own place.
void ExpectSettled(BoardGame& g) {
  for (Place* p : g.Board().Places()) {
    Hamster* h = p->GetHamster();
    if (!h) continue;
    EXPECT_EQ(h->GetPlace(), p) << "place " << p->PlaceID;
    EXPECT_EQ(h->TransformRoot().Parent(), &p->GetNode()) << "place " << p->PlaceID;
    EXPECT_NEAR(Common::Distance(h->TransformSortingGroup()->Position(), p->GetNode().Position()),
                0.f, 1e-4f)
        << "place " << p->PlaceID;
    EXPECT_EQ(h->GetNowState(), eHamsterState::Idle) << "place " << p->PlaceID;
    EXPECT_EQ(p->FloorIndex(), 0) << "hints are off after the drop";
  }
  EXPECT_FALSE(DragLock::Instance().IsDragHouse);
}

// What the board's merges line up at the game's popup station: the line is held (as while the
// tutorial controls the screen), so what waits in it can be read.
struct PopupsSeen {
  struct Request {
    eUI ui;
    std::vector<std::string> args;
  };
  UiLineUp& line = UIStation::Instance().LineUp();

  PopupsSeen() { line.ControllingObserver(true); }
  ~PopupsSeen() { line.ControllingObserver(false); }
  std::vector<Request> Requests() const {
    std::vector<Request> out;
    for (const auto& [ui, entry] : line.actions) {
      Request r{eUI(ui), {}};
      for (const std::any& a : entry.second) r.args.push_back(std::any_cast<std::string>(a));
      out.push_back(std::move(r));
    }
    return out;
  }
  // Lets what waits go (the line runs it), then holds the line again.
  void Release(BoardGame& g) {
    line.ControllingObserver(false);
    g.Settle(0.2);
    line.ControllingObserver(true);
  }
};

}  // namespace

TEST(HamsterDrop, WhereAHamsterIsLetGoDecidesWhatHappens) {
  const std::string H1 = "Hamster1_1", H2 = "Hamster1_2", Last = "Hamster1_30";
  const struct {
    const char* what;
    BoardSave save;
    int from;
    engine::Vec2 offset;  // from the target place's middle
    int to;               // -1: a point of the meadow with no place
    std::vector<std::string> after;
    bool stored;  // written to storage
  } cases[] = {
      {"its own place", BoardSave().Hamster(0, H1), 0, {0.4f, 0.3f}, 0, {H1, "", "", ""}, false},
      {"no place", BoardSave().Hamster(0, H1), 0, {}, -1, {H1, "", "", ""}, false},
      {"an empty place", BoardSave().Hamster(0, H1), 0, {0.2f, -0.3f}, 1, {"", H1, "", ""}, true},
      {"a box",
       BoardSave().Hamster(0, H1).Box(1, eBoxType::Common, H2),
       0,
       {},
       1,
       {"box:" + H2, H1, "", ""},
       true},
      {"an idle hamster of another kind",
       BoardSave().Hamster(0, H1).Hamster(3, H2),
       0,
       {},
       3,
       {H2, "", "", H1},
       true},
      {"a hamster of the last kind, with one",
       BoardSave().Hamster(0, Last).Hamster(1, Last),
       0,
       {},
       1,
       {Last, Last, "", ""},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BoardGame g(c.save);
    const std::string before = g.Stored();
    const engine::Vec2 at = (c.to < 0 ? engine::Vec2{0, 6.5f} : g.WorldOf(c.to)) + c.offset;
    g.DragTo(c.from, at);
    EXPECT_EQ(Board(g), c.after);
    ExpectSettled(g);
    if (c.stored)
      EXPECT_EQ(StoredBoard(g), c.after);
    else
      EXPECT_EQ(g.Stored(), before) << "the save is untouched";
    // A box keeps its type, and after a swap it has slid to the middle of its new place.
    if (IPlaceBox* box = g.At(0).GetBox()) {
      EXPECT_EQ(box->GetBoxType(), eBoxType::Common);
      EXPECT_EQ(box->BoxNode().Parent(), &g.At(0).GetNode());
      EXPECT_NEAR(box->BoxNode().LocalPosition().x, 0.f, 1e-4f);
    }
  }
}

TEST(HamsterDrop, TwoOfAKindMergeIntoTheNextOnTheTargetPlace) {
  BoardSave save;
  save.Hamster(0, "Hamster1_1")
      .Hamster(1, "Hamster1_1")
      .Hamster(2, "Hamster1_1")
      .Hamster(3, "Hamster1_1");
  save.maxHamster = "Hamster1_1";
  BoardGame g(save);
  PopupsSeen popups;
  PlayerDataSystem& data = PlayerDataSystem::Instance();

  g.Drag(0, 1);
  EXPECT_EQ(Board(g), (std::vector<std::string>{"", "Hamster1_2", "Hamster1_1", "Hamster1_1"}));
  EXPECT_EQ(StoredBoard(g), Board(g));
  ExpectSettled(g);
  Hamster& merged = Must(g.HamsterAt(1));
  EXPECT_NEAR(merged.TransformRoot().LocalScale().x, 0.812f, 1e-5f) << "the new kind's scale";
  EXPECT_EQ(ValueSystem::Instance().Exp(), 1) << "the pair's level, not the result's";
  EXPECT_EQ(data.GetMaxHamster(), "Hamster1_2");
  EXPECT_TRUE(data.HaveHamster("Hamster1_2"));
  ASSERT_EQ(popups.Requests().size(), 1u);
  EXPECT_EQ(popups.Requests()[0].ui, eUI::NewHamster);
  EXPECT_EQ(popups.Requests()[0].args, std::vector<std::string>{"Hamster1_2"});
  EXPECT_TRUE(Must(g.At(1).LevelBadge()).ActiveSelf());
  EXPECT_EQ(Must(g.At(1).LevelText()).Text(), "2");
  EXPECT_FALSE(Must(g.At(0).LevelBadge()).ActiveSelf()) << "an empty place shows no badge";

  // A kind the player already has: no popup.
  popups.Release(g);
  ASSERT_TRUE(popups.Requests().empty());
  g.Drag(2, 3);
  EXPECT_EQ(Board(g), (std::vector<std::string>{"", "Hamster1_2", "", "Hamster1_2"}));
  EXPECT_TRUE(popups.Requests().empty());
  EXPECT_EQ(ValueSystem::Instance().Exp(), 2);
}

// A pause or quit may come at any frame of the merge's animation: the whole-board save then
// holds the merge's result on the target and the dragged hamster's place empty, never the old
// pair as one hamster of the old kind.
TEST(HamsterDrop, AWholeBoardSaveDuringTheMergeAnimationHoldsItsResult) {
  BoardSave save;
  save.Hamster(0, "Hamster1_1").Hamster(1, "Hamster1_1");
  BoardGame g(save);
  g.H().DragWorld(g.WorldOf(0), g.WorldOf(1));
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  bool sawOldKind = false;
  for (int frame = 0; frame < 45; ++frame) {
    SCOPED_TRACE(frame);
    sawOldKind = sawOldKind || Must(g.HamsterAt(1)).ID == "Hamster1_1";
    g.Board().SetAllPlaces();
    EXPECT_EQ(data.GetPlaceState(1).HamsterID.value_or(""), "Hamster1_2");
    EXPECT_EQ(data.GetPlaceState(0).HamsterID.value_or(""), "");
    g.H().RunFrames(1);
  }
  EXPECT_TRUE(sawOldKind) << "the animation was under way while the saves were made";
  EXPECT_EQ(Must(g.HamsterAt(1)).ID, "Hamster1_2");
}

TEST(HamsterDrop, AMergeIntoANewKindAsksForItsPopupAndMarksTheMilestone) {
  BoardSave save;
  save.Hamster(0, "Hamster1_3").Hamster(2, "Hamster1_3");
  BoardGame g(save);
  PopupsSeen popups;
  g.Drag(2, 0);
  ASSERT_EQ(popups.Requests().size(), 1u);
  EXPECT_EQ(popups.Requests()[0].ui, eUI::NewHamster);
  EXPECT_EQ(popups.Requests()[0].args, std::vector<std::string>{"Hamster1_4"});
  // The merge of two level-3 hamsters gives 3 experience and the level-4 milestone.
  EXPECT_EQ(ValueSystem::Instance().Exp(), 3);
  EXPECT_TRUE(TutorialSystem::Instance().HadTip(eFeatureTip::HamsterLv4));
  EXPECT_TRUE(g.H().Log().Contains(engine::LogLevel::Info,
                                   "TouchTip(HamsterLv4) : ClickBuy1st, ClickBuy2nd, DragToMerge1, "
                                   "DragToTrack1, NewBox, OpenBox, DragToMerge2, DragToTrack2, "
                                   "HamsterLv4"));
}

TEST(HamsterDrop, APressWhileAnotherHamsterIsDraggedDoesNothing) {
  BoardSave save;
  save.Hamster(0, "Hamster1_1").Hamster(1, "Hamster1_2");
  BoardGame g(save);
  testing_support::Harness& h = g.H();
  const engine::Vec2 a = h.WorldToScreen(g.WorldOf(0)), b = h.WorldToScreen(g.WorldOf(1));
  h.Down(a, 0);
  h.Move(a + engine::Vec2{30, -40}, 0);
  EXPECT_EQ(Must(g.HamsterAt(0)).GetNowState(), eHamsterState::Drag);
  EXPECT_TRUE(DragLock::Instance().IsDragHouse);
  h.Down(b, 1);
  h.Move(b + engine::Vec2{30, -40}, 1);
  EXPECT_EQ(Must(g.HamsterAt(1)).GetNowState(), eHamsterState::Idle);
  h.Up(b + engine::Vec2{30, -40}, 1);
  h.Up(a, 0);
  g.Settle(0.5);
  ExpectSettled(g);
  // Once the first is let go, the other can be picked up.
  h.Down(b, 1);
  EXPECT_EQ(Must(g.HamsterAt(1)).GetNowState(), eHamsterState::Drag);
  h.Up(b, 1);
}

TEST(HamsterDrop, MergeHintsLightWhileDragging) {
  BoardSave save;
  save.Hamster(0, "Hamster1_1")
      .Hamster(1, "Hamster1_1")
      .Hamster(2, "Hamster1_2")
      .Hamster(3, "Hamster1_1");
  BoardGame g(save);
  testing_support::Harness& h = g.H();
  const engine::Vec2 from = h.WorldToScreen(g.WorldOf(0));
  h.Down(from);
  h.Move(from + engine::Vec2{0, -30});
  // Same kind: places 1 and 3 (not its own, not the other kind).
  EXPECT_EQ(g.At(0).FloorIndex(), 0);
  EXPECT_EQ(g.At(1).FloorIndex(), 1);
  EXPECT_EQ(g.At(2).FloorIndex(), 0);
  EXPECT_EQ(g.At(3).FloorIndex(), 1);
  // Over its twin the twin's place shows the merge target.
  const engine::Vec2 over = h.WorldToScreen(g.WorldOf(3));
  h.Move(over);
  EXPECT_EQ(g.At(3).FloorIndex(), 2);
  EXPECT_EQ(g.At(1).FloorIndex(), 1);
  EXPECT_EQ(Must(g.HamsterAt(0)).SortingGroupAnimate()->Layer(), "DragHamster");
  h.Up(from);
  g.Settle(0.5);
  ExpectSettled(g);
  EXPECT_EQ(Must(g.HamsterAt(0)).SortingGroupAnimate()->Layer(), "Hamster");
}

TEST(HamsterDrop, TheLastKindLightsNoHints) {
  BoardSave save;
  save.Hamster(0, "Hamster1_30").Hamster(1, "Hamster1_30");
  BoardGame g(save);
  testing_support::Harness& h = g.H();
  h.Down(h.WorldToScreen(g.WorldOf(0)));
  h.Move(h.WorldToScreen(g.WorldOf(1)));
  EXPECT_EQ(g.At(1).FloorIndex(), 0);
  h.Up(h.WorldToScreen(g.WorldOf(1)));
  g.Settle(0.5);
}

TEST(HamsterDrop, TiesBetweenPlacesGoToTheEarlierOne) {
  BoardSave save;
  save.Hamster(3, "Hamster1_1");
  BoardGame g(save);
  // Between places 0 and 1 (x = -1.5 and 1.5), at the same distance from both.
  g.DragTo(3, {0, -2});
  EXPECT_EQ(Board(g), (std::vector<std::string>{"Hamster1_1", "", "", ""}));
}
