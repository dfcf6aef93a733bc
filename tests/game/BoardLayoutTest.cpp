// The board's places by level, restored from a save and grown by playing.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/scene/Node.h"
#include "game/board/Hamster.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/state/ValueSystem.h"
#include "support/BoardGame.h"
#include "support/Must.h"

using namespace game;
using testing_support::BoardGame;
using testing_support::BoardSave;

namespace {

// One expected place: its position relative to the parent node and its uniform scale.
struct Spot {
  float x, y, scale;
};

// The boards of the layout table, place by place (the template's own scale is 1).
const std::vector<Spot>& Expected(int level) {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The order within a row matters: the position in the list is the place's number.
  static const std::map<int, std::vector<Spot>> boards = {
      {1, {{-1.5f, -2, 1}, {1.5f, -2, 1}, {-1.5f, 2, 1}, {1.5f, 2, 1}}},
      {2, {{-1.75f, -3.1f, 1}, {1.75f, -3.1f, 1}, {-1.75f, 0, 1}, {1.75f, 0, 1}, {0, 3.1f, 1}}},
      {3,
       {{-1.75f, -3.1f, 1},
        {1.75f, -3.1f, 1},
        {-1.75f, 0, 1},
        {1.75f, 0, 1},
        {-1.75f, 3.1f, 1},
        {1.75f, 3.1f, 1}}},
      {4,
       {{-1.5f, -4, .9f},
        {1.5f, -4, .9f},
        {-1.5f, -1.5f, .9f},
        {1.5f, -1.5f, .9f},
        {-1.5f, 1, .9f},
        {1.5f, 1, .9f},
        {0, 3.5f, .9f}}},
      {6,
       {{-1.5f, -4, .8f},
        {1.5f, -4, .8f},
        {-1.5f, -2, .8f},
        {1.5f, -2, .8f},
        {-1.5f, 0, .8f},
        {1.5f, 0, .8f},
        {-1.5f, 2, .8f},
        {1.5f, 2, .8f},
        {0, 4, .8f}}},
      {8,
       {{-1.5f, -4, .8f},
        {1.5f, -4, .8f},
        {-1.5f, -2, .8f},
        {1.5f, -2, .8f},
        {-1.5f, 0, .8f},
        {1.5f, 0, .8f},
        {-1.5f, 2, .8f},
        {1.5f, 2, .8f},
        {-2, 4, .65f},
        {0, 4, .65f},
        {2, 4, .65f}}},
      {9,
       {{-1.5f, -4, .8f},
        {1.5f, -4, .8f},
        {-1.5f, -2, .8f},
        {1.5f, -2, .8f},
        {-1.5f, 0, .8f},
        {1.5f, 0, .8f},
        {-2, 2, .65f},
        {0, 2, .65f},
        {-2, 4, .65f},
        {0, 4, .65f},
        {2, 4, .65f},
        {2, 2, .65f}}},
      {12,
       {{-2, -4, .65f},
        {0, -4, .65f},
        {-2, -2, .65f},
        {0, -2, .65f},
        {-2, 0, .65f},
        {0, 0, .65f},
        {-2, 2, .65f},
        {0, 2, .65f},
        {-2, 4, .65f},
        {0, 4, .65f},
        {2, 4, .65f},
        {2, 2, .65f},
        {2, 0, .65f},
        {2, -2, .65f},
        {2, -4, .65f}}},
  };
  // at() throws for a level without a row, such as 5, 7 or 13, so callers must pass only the
  // levels listed above.
  return boards.at(level);
}

// Compares every place of the board with the table's row for the level, in order.
void ExpectLaidOut(PlaceGroup& board, int level) {
  const std::vector<Spot>& want = Expected(level);
  // Stops before the loop could index past the shorter list. A fatal assertion leaves only this
  // helper; the calling test carries on.
  ASSERT_EQ(board.Places().size(), want.size()) << "level " << level;
  for (std::size_t i = 0; i < want.size(); ++i) {
    const engine::Node& n = board.Places()[i]->GetNode();
    // Local values are compared, so the scene's own offset and scale of the board don't enter into
    // the table's numbers.
    EXPECT_NEAR(n.LocalPosition().x, want[i].x, 1e-5f) << "level " << level << " place " << i;
    EXPECT_NEAR(n.LocalPosition().y, want[i].y, 1e-5f) << "level " << level << " place " << i;
    EXPECT_NEAR(n.LocalScale().x, want[i].scale, 1e-5f) << "level " << level << " place " << i;
    // Index, PlaceID and node name must agree: the place at index 3 has PlaceID 3 and the name
    // "3".
    EXPECT_EQ(board.Places()[i]->PlaceID, int(i));
    EXPECT_EQ(n.Name(), std::to_string(i));
  }
}

// Plays one level up (the board grows 0.6 s after it).
void LevelUp(BoardGame& g) {
  ValueSystem& v = ValueSystem::Instance();
  const int before = v.Level();
  // Far more experience than a level should need, yet the check below expects one step up, not
  // several.
  v.AddExp(1'000'000);
  ASSERT_EQ(v.Level(), before + 1);
  // Runs past the 0.6 s delay, so the new place is there when the caller looks.
  g.Settle(1.0);
}

}  // namespace

TEST(BoardLayout, ASavedBoardComesBackWithTheLevelsPlacesWhereTheTableSays) {
  // These are the levels that have a row in the table. Each pass builds its own game from its own
  // save, so no board carries over to the next level.
  for (int level : {1, 2, 3, 4, 6, 8, 9, 12}) {
    BoardSave save;
    save.level = level;
    BoardGame g(save);
    ExpectLaidOut(g.Board(), level);
  }
}

TEST(BoardLayout, LevelsOutsideTheTableUseTheBigBoard) {
  // 13 is the first level past the last row and 40 lies well beyond it. Only the count is
  // compared, because Expected would throw for both.
  const struct {
    int level;
    std::size_t places;
  } cases[] = {{13, 15}, {40, 15}};
  for (const auto& c : cases) {
    BoardSave save;
    save.level = c.level;
    BoardGame g(save);
    EXPECT_EQ(g.Board().Places().size(), c.places) << "level " << c.level;
  }
}

TEST(BoardLayout, EachLevelUpAddsAPlaceAndLaysTheBoardOutAgain) {
  // From 1 to 2 the first strategy change; 3 to 4 a change of spacing; 7 to 8 the three columns
  // begin; 8 to 9 is the same board as one saved at 9.
  for (int from : {1, 3, 7, 8}) {
    // Each starting level is chosen so that the next one (2, 4, 8 or 9) has a row to compare with.
    // Level 7 itself has none, so its starting size is read from the board.
    BoardSave save;
    save.level = from;
    BoardGame g(save);
    // Must be read before the level-up, which changes the same board.
    const std::size_t before = g.Board().Places().size();
    LevelUp(g);
    EXPECT_EQ(g.Board().Places().size(), before + 1) << "from level " << from;
    ExpectLaidOut(g.Board(), from + 1);
  }
}

TEST(BoardLayout, PastLevelTwelveTheBoardStaysAtFifteen) {
  BoardSave save;
  save.level = 12;
  // Place 14 is the last of the fifteen, so a board that shrank on the level-up would lose this
  // hamster.
  save.Hamster(14, "Hamster1_3");
  BoardGame g(save);
  ASSERT_EQ(g.Board().Places().size(), 15u);
  LevelUp(g);
  EXPECT_EQ(ValueSystem::Instance().Level(), 13);
  // Asks for the row of level 12 although the game is now at 13: the layout must not have changed,
  // and 13 has no row.
  ExpectLaidOut(g.Board(), 12);
  EXPECT_EQ(testing_support::Must(g.HamsterAt(14)).ID, "Hamster1_3");
}
