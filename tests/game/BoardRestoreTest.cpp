// The board restored from the save record and written back, damaged entries included.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/TextRenderer.h"
#include "game/board/Hamster.h"
#include "game/board/IPlaceBox.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/boxes/Box.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/SaveText.h"
#include "game/state/ValueSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "support/BoardGame.h"
#include "support/Must.h"

using namespace game;
using engine::LogLevel;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::Must;

TEST(BoardRestore, HamstersComeBackWhereTheyWereWithTheirLevels) {
  BoardSave save;
  save.level = 3;
  // Level 3 has six places, so place 5 is the last. Places 1, 3 and 4 stay free and are checked
  // further down.
  save.Hamster(0, "Hamster1_1").Hamster(2, "Hamster1_5").Hamster(5, "Hamster1_12");
  BoardGame g(save);
  const struct {
    int place;
    const char* id;
    const char* level;
    engine::Color badge;
  } want[] = {{0, "Hamster1_1", "1", engine::Color::Hex(0xe05555)},
              {2, "Hamster1_5", "5", engine::Color::Hex(0xe0c555)},
              {5, "Hamster1_12", "12", engine::Color::Hex(0x2db247)}};
  for (const auto& w : want) {
    Hamster& h = Must(g.HamsterAt(w.place));
    EXPECT_EQ(h.ID, w.id);
    EXPECT_EQ(h.GetNowState(), eHamsterState::Idle);
    EXPECT_NE(h.AnimatorHamster(), nullptr) << "its animated look is on";
    EXPECT_TRUE(Must(g.At(w.place).LevelBadge()).ActiveSelf());
    EXPECT_EQ(Must(g.At(w.place).LevelText()).Text(), w.level);
    const engine::Color tint = Must(g.At(w.place).SpriteRendererNumberPlace()).GetColor();
    // Only red, green and blue are compared; the alpha of the badge is left open.
    EXPECT_EQ((std::array{tint.r, tint.g, tint.b}), (std::array{w.badge.r, w.badge.g, w.badge.b}))
        << "place " << w.place;
  }
  for (int empty : {1, 3, 4}) {
    EXPECT_TRUE(g.At(empty).IsEmpty());
    EXPECT_FALSE(Must(g.At(empty).LevelBadge()).ActiveSelf());
  }
  // The whole-board save at quitting writes the same board back.
  g.H().Quit();
  // Read from the stored text after quitting, so this covers the way from the board back to the
  // save.
  for (const auto& w : want) EXPECT_EQ(g.StoredEntry(w.place).HamsterID, w.id);
  EXPECT_EQ(g.StoredEntry(1).HamsterID, "");
}

TEST(BoardRestore, BoxesComeBackWithTheirTypeAndOpenWithATap) {
  BoardSave save;
  // For a box, HamsterID names the hamster inside it, and BoxType tells the entry apart from a
  // hamster standing on the place.
  PlaceSaveState yellow;
  yellow.HamsterID = "Hamster1_3";
  yellow.BoxType = eBoxType::AdsFree;
  yellow.IsRun = true;  // ignored for a box
  save.Entry(1, yellow).Box(2, eBoxType::Common, "Hamster1_2");
  BoardGame g(save);
  // A cast to a reference throws std::bad_cast if the place holds some other kind of box, so the
  // test fails here instead of reading the wrong type.
  auto& box1 = dynamic_cast<Box&>(Must(g.At(1).GetBox()));
  auto& box2 = dynamic_cast<Box&>(Must(g.At(2).GetBox()));
  EXPECT_EQ(box1.GetBoxType(), eBoxType::AdsFree);
  // The box type decides the look: AdsFree gives the yellow box, Common the blue one.
  EXPECT_EQ(Must(box1.AnimatorBox()).Name(), "Box_yellow");
  EXPECT_EQ(Must(box2.AnimatorBox()).Name(), "Box_blue");
  EXPECT_EQ(box1.StateNow(), eBoxState::Idle);
  EXPECT_FALSE(Must(g.At(1).LevelBadge()).ActiveSelf()) << "a box shows no level";

  // The tap needs the world position of the place, not its position on the board.
  g.H().TapWorld(g.WorldOf(2));
  g.Settle(0.5);
  EXPECT_EQ(g.At(2).GetBox(), nullptr);
  EXPECT_EQ(Must(g.HamsterAt(2)).ID, "Hamster1_2");
  EXPECT_EQ(Must(g.HamsterAt(2)).GetNowState(), eHamsterState::Idle);
  // There is no Quit before this, so opening the box must itself have updated the save: the type
  // goes back to None while the hamster's id stays.
  EXPECT_EQ(g.StoredEntry(2).BoxType, eBoxType::None);
  EXPECT_EQ(g.StoredEntry(2).HamsterID, "Hamster1_2");
}

TEST(BoardRestore, BeforeTheTrackIsTaughtHamstersUseTheirTutorialStates) {
  BoardSave save;
  // Tips are bit flags. 1 and 2 are the two purchases, and the merge step that follows is 4, so
  // the record starts at 3 and should end at 7.
  save.tips = eFeatureTip(1 | 2);  // bought two, not merged yet
  // Two of the same kind, since the drag below has to merge them.
  save.Hamster(1, "Hamster1_1").Hamster(2, "Hamster1_1");
  BoardGame g(save);
  // Restored tutorial hamsters glide onto their places first.
  EXPECT_EQ(Must(g.HamsterAt(1)).GetNowState(), eHamsterState::TutorialMoveToPlace);
  // Gives the glide time to finish; a drag before that would meet hamsters still in their moving
  // state.
  g.Settle(0.5);
  EXPECT_EQ(Must(g.HamsterAt(1)).GetNowState(), eHamsterState::TutorialIdle);
  // Empty places are not taken in the tutorial.
  g.Drag(2, 0);
  // The refused drag must leave the hamster on place 2 in its idle state, or the merge below would
  // have nothing to pick up.
  EXPECT_EQ(Must(g.HamsterAt(2)).GetNowState(), eHamsterState::TutorialIdle);
  EXPECT_TRUE(g.At(0).IsEmpty());
  // The merge it asks for marks the step it is on.
  g.Drag(2, 1);
  // The merged hamster stands on the place it was dropped on, one kind higher: two of Hamster1_1
  // make one Hamster1_2.
  EXPECT_EQ(Must(g.HamsterAt(1)).ID, "Hamster1_2");
  EXPECT_EQ(Must(g.HamsterAt(1)).GetNowState(), eHamsterState::TutorialIdle);
  EXPECT_TRUE(TutorialSystem::Instance().HadTip(eFeatureTip::DragToMerge1));
  EXPECT_TRUE(g.H().Log().Contains(
      LogLevel::Info, "TouchTip(DragToMerge1) : ClickBuy1st, ClickBuy2nd, DragToMerge1"));
  // The stored text is read again, so the new tip must have reached the save without quitting.
  EXPECT_EQ(ReadSaveText(g.Stored(), g.H().Clock().Now()).FeatureTip, eFeatureTip(1 | 2 | 4));
}

// Each case puts one bad entry between good ones and checks three things: the log names it, the
// rest of the board loads, and quitting writes the bad entry back unchanged.
TEST(BoardRestore, EntriesTheBoardCannotShowAreNamedKeptAndTheRestLoads) {
  // A kind id as long as the save keeps: the log quotes its head.
  const std::string longKind = "Hamster9_" + std::string(kMaxSavedIdBytes - 9, '9');
  const struct {
    const char* what;
    int index;
    PlaceSaveState entry;
    std::string logged;
  } cases[] = {
      {"an unknown kind", 1,
       [] {
         PlaceSaveState p;
         p.HamsterID = "Hamster9_9";
         return p;
       }(),
       "place 1: hamster \"Hamster9_9\" is a kind this game does not know"},
      {"an unknown kind with a long id", 1,
       [&] {
         // The prefix is 9 bytes, so the id fills the limit exactly. The log shows the first 40
         // bytes, "Hamster9_" and 31 nines, followed by the full length.
         PlaceSaveState p;
         p.HamsterID = longKind;
         return p;
       }(),
       "place 1: hamster \"" + longKind.substr(0, 40) + "…\" (" + std::to_string(kMaxSavedIdBytes) +
           " bytes) is a kind this game does not know"},
      {"a box type outside the list", 1,
       [] {
         PlaceSaveState p;
         p.HamsterID = "Hamster1_2";
         // The cast makes a value with no name in the enum, as a damaged save would.
         p.BoxType = eBoxType(7);
         return p;
       }(),
       "place 1: box type 7 is not a box this game knows"},
      {"a box of an unknown kind", 1,
       [] {
         PlaceSaveState p;
         p.HamsterID = "Rabbit";
         p.BoxType = eBoxType::Common;
         return p;
       }(),
       "place 1: the box holds hamster \"Rabbit\", a kind this game does not know"},
      {"a negative place", -3,
       [] {
         PlaceSaveState p;
         p.HamsterID = "Hamster1_2";
         return p;
       }(),
       "the save names place -3 but the board has places 0 to 3"},
      {"a place past the board", 9,
       [] {
         PlaceSaveState p;
         p.HamsterID = "Hamster1_2";
         return p;
       }(),
       "the save names place 9 but the board has places 0 to 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BoardSave save;
    // Places 0 and 3 hold good entries on either side of the bad one, and place 2 stays free for
    // comparison.
    save.Hamster(0, "Hamster1_1").Entry(c.index, c.entry).Box(3, eBoxType::Common, "Hamster1_2");
    BoardGame g(save);
    // Adding both counts leaves the severity open but still demands that the message appears
    // exactly once.
    EXPECT_EQ(g.H().Log().Count(LogLevel::Error, c.logged) +
                  g.H().Log().Count(LogLevel::Warning, c.logged),
              1);
    EXPECT_EQ(Must(g.HamsterAt(0)).ID, "Hamster1_1");
    EXPECT_EQ(Must(g.At(3).GetBox()).HamsterID(), "Hamster1_2");
    // Only index 1 lies on the board; -3 and 9 have no place that could be looked at.
    if (c.index == 1) {
      // The place counts as taken though it holds neither hamster nor box, so code must ask
      // IsEmpty and not infer it from two null pointers.
      EXPECT_FALSE(g.At(1).IsEmpty()) << "its place stays closed";
      EXPECT_EQ(g.At(1).GetHamster(), nullptr);
      EXPECT_EQ(g.At(1).GetBox(), nullptr);
      // Of the four places, 0 and 3 are filled and 1 is closed, which leaves only place 2.
      EXPECT_EQ(g.Board().ListEmptyPlace().size(), 1u);
      EXPECT_TRUE(Must(g.At(1).GetNode().Find("Unknown")).ActiveSelf()) << "marked as unknown";
    }
    EXPECT_FALSE(Must(g.At(2).GetNode().Find("Unknown")).ActiveSelf()) << "a free place is not";
    // Quitting writes the board; the entry it could not show is kept as it was.
    g.H().Quit();
    // Read after quitting. For -3 and 9 this shows that entries without a place on the board are
    // written back too.
    const PlaceSaveState kept = g.StoredEntry(c.index);
    EXPECT_EQ(kept.HamsterID, c.entry.HamsterID);
    EXPECT_EQ(kept.BoxType, c.entry.BoxType);
    EXPECT_EQ(g.StoredEntry(0).HamsterID, "Hamster1_1");
    EXPECT_EQ(g.StoredEntry(3).BoxType, eBoxType::Common);
  }
}

// What a later version of the game writes (tips, members, a place under a key this one cannot
// read) is no damage: the board comes up from the record, and the next save writes it all back.
TEST(BoardRestore, WhatALaterVersionWroteSurvivesALoadAndASave) {
  using Json = nlohmann::ordered_json;
  BoardSave save;
  save.level = 3;
  // Bit 20 stands for a tip this game has no name for, set next to those of the finished tutorial.
  save.tips = eFeatureTip(int(testing_support::kTutorialDone) | (1 << 20));
  save.Hamster(0, "Hamster1_1");
  BoardGame::Options o;
  // Edits the save as text, because BoardSave has no way to express these additions.
  o.editSave = [](std::string& text) {
    Json j = Json::parse(text);
    j["Later"] = Json::parse(R"({"a":[1,2]})");
    // Three depths are covered: a member of the whole record above, a member inside an entry the
    // game does understand here, and a whole entry under a key that is no number below.
    j["SceneDatas"]["1"]["PlaceState"]["0"]["Hat"] = "red";
    j["SceneDatas"]["1"]["PlaceState"]["abc"] = Json::parse(R"({"HamsterID":"Hamster1_2"})");
    text = j.dump();
  };
  BoardGame g(save, o);
  EXPECT_EQ(Must(g.HamsterAt(0)).ID, "Hamster1_1");
  EXPECT_EQ(ValueSystem::Instance().Level(), 3);
  // Changes the record before quitting, so the save has something new to write: the bit 1024
  // expected below.
  TutorialSystem::Instance().TouchTip(eFeatureTip::HamsterLv4);
  g.H().Quit();
  const Json stored = Json::parse(g.Stored());
  EXPECT_EQ(stored["FeatureTip"], int(testing_support::kTutorialDone) | 1024 | (1 << 20));
  // The ordered JSON type keeps members in their written order, so comparing the dumped text is
  // exact.
  EXPECT_EQ(stored["Later"].dump(), R"({"a":[1,2]})");
  const Json& places = stored["SceneDatas"]["1"]["PlaceState"];
  EXPECT_EQ(places["0"]["HamsterID"], "Hamster1_1");
  // Building the entry anew from the hamster alone would lose this member; it has to be merged
  // into what was read.
  EXPECT_EQ(places["0"]["Hat"], "red");
  EXPECT_EQ(places["abc"].dump(), R"({"HamsterID":"Hamster1_2"})");
}

// An entry for a place the board does not have yet waits in the record; the level-up that adds
// the place puts it there, and the next save keeps it.
TEST(BoardRestore, APlaceAddedByALevelUpTakesItsKeptEntry) {
  BoardSave save;
  // A new board has places 0 to 3, so place 4 is the first one it lacks.
  save.Hamster(0, "Hamster1_1").Hamster(4, "Hamster1_3");
  BoardGame g(save);
  ASSERT_EQ(g.Board().Places().size(), 4u);
  // Enough for level 2, whose board has five places. The size check after the wait confirms that
  // the board has grown.
  ValueSystem::Instance().AddExp(1000);
  g.Settle(1.0);
  ASSERT_EQ(g.Board().Places().size(), 5u);
  EXPECT_EQ(Must(g.HamsterAt(4), "the kept hamster").ID, "Hamster1_3");
  EXPECT_EQ(Must(g.HamsterAt(0)).ID, "Hamster1_1");
  // Quitting saves the whole board, so the entry now has to come from the new place's hamster.
  g.H().Quit();
  EXPECT_EQ(g.StoredEntry(4).HamsterID.value_or(""), "Hamster1_3");
}

TEST(BoardRestore, TheBoardAnswersWhatOthersAsk) {
  const struct {
    const char* what;
    BoardSave save;
    // full counts a box as filling its place. allDifferent asks for more: with a box or a free
    // place it is false, even when the kinds present all differ.
    bool full, allDifferent;
    std::size_t empty;
  } cases[] = {
      {"an empty board", BoardSave(), false, false, 4},
      {"four different kinds",
       BoardSave()
           .Hamster(0, "Hamster1_1")
           .Hamster(1, "Hamster1_2")
           .Hamster(2, "Hamster1_3")
           .Hamster(3, "Hamster1_4"),
       true, true, 0},
      {"a pair among them",
       BoardSave()
           .Hamster(0, "Hamster1_1")
           .Hamster(1, "Hamster1_2")
           .Hamster(2, "Hamster1_3")
           .Hamster(3, "Hamster1_1"),
       true, false, 0},
      {"a box among them",
       BoardSave()
           .Hamster(0, "Hamster1_1")
           .Hamster(1, "Hamster1_2")
           .Box(2, eBoxType::Common, "Hamster1_3")
           .Hamster(3, "Hamster1_4"),
       true, false, 0},
      {"one free place",
       BoardSave().Hamster(0, "Hamster1_1").Hamster(1, "Hamster1_2").Hamster(3, "Hamster1_4"),
       false, false, 1},
  };
  // Each case loads its own game, and the three answers are read from the freshly restored board
  // with nothing played in between.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BoardGame g(c.save);
    PlaceGroup& b = g.Board();
    EXPECT_EQ(b.IsFull(), c.full);
    EXPECT_EQ(b.IsAllDifferent(), c.allDifferent);
    EXPECT_EQ(b.ListEmptyPlace().size(), c.empty);
  }
}

TEST(BoardRestore, TheTutorialsPointerPositionsAndSearches) {
  BoardSave save;
  save.Hamster(1, "Hamster1_3").Hamster(2, "Hamster1_1").Box(3, eBoxType::Common, "Hamster1_2");
  BoardGame g(save);
  PlaceGroup& b = g.Board();
  // The first hamster is on place 1 at (1.5, -2) on the board, the box on place 3 at (1.5, 2); the
  // game scene raises the board by 0.12 and scales it by 0.9, so in the world they stand at
  // (1.35, -1.68) and (1.35, 1.92). The pointers keep their offsets in world units.
  const engine::Vec3 hamster = b.FingerPositionWithHamster();
  // The hamster's pointer is offset by (0.5, -1): 1.35 + 0.5 = 1.85 and -1.68 - 1 = -2.68.
  EXPECT_FLOAT_EQ(hamster.x, 1.85f);
  EXPECT_FLOAT_EQ(hamster.y, -2.68f);
  const engine::Vec3 box = b.FingerPositionWithBox();
  // The box uses a wider offset of (1.1, -1): 1.35 + 1.1 = 2.45 and 1.92 - 1 = 0.92.
  EXPECT_FLOAT_EQ(box.x, 2.45f);
  EXPECT_FLOAT_EQ(box.y, 0.92f);
  // The lowest hamster is the Hamster1_1 on place 2, although place 1 comes first in order.
  EXPECT_EQ(b.GetPlaceWithMinimumHamster(), &g.At(2));
  EXPECT_FLOAT_EQ(b.MaxHamsterFinger_Position().x, 1.85f) << "the level-3 hamster on place 1";
  EXPECT_EQ(b.Stage2ndHamster(), "Hamster1_2");

  // The sale lesson's switch, and back; a hamster in another state is named in the log.
  b.ChangeAllHamsterState();
  EXPECT_EQ(Must(g.HamsterAt(1)).GetNowState(), eHamsterState::TutorialIdle);
  // Puts one hamster out of the state the switch gave it, so undoing meets a state it doesn't
  // expect.
  Must(g.HamsterAt(2)).SetState(eHamsterState::Drag);
  b.UndoAllHamsterState();
  // The odd one on place 2 must not stop the others from going back to idle.
  EXPECT_EQ(Must(g.HamsterAt(1)).GetNowState(), eHamsterState::Idle);
  EXPECT_TRUE(g.H().Log().Contains(LogLevel::Error, "place 2, Rat.RatNowState = Drag"));
}
