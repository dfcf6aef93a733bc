// The board as a player sees it, at two screen shapes: hamsters stand on the places the save put
// them on, and one dragged onto its twin turns, on screen, into the next kind on the twin's place.
#include <gtest/gtest.h>

#include <string>

#include "game/board/PlaceGroup.h"
#include "support/BoardGame.h"
#include "support/Picture.h"

using engine::Color;
using engine::Vec2;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::Picture;

namespace {

// A hamster's outline and eyes; the floor of a place has nothing this dark.
bool IsInk(Color c) {
  return c.r < 110 && c.g < 100 && c.b < 100;
}
// The warm grey fur of Hamster1_3; the kinds below it are orange and beige, brighter and
// redder (only their outlines' edges come near it).
bool IsGreyFur(Color c) {
  return c.r > 150 && c.r < 232 && c.r - c.g < 24 && c.r - c.b < 42 && c.g >= c.b;
}

struct Look {
  int ink = 0, grey = 0;
};

// What stands in the middle of a place: a square of 1.4 world units about its centre.
Look At(BoardGame& g, const Picture& pic, int place) {
  const Vec2 c = g.WorldOf(place);
  const Vec2 a = g.H().WorldToScreen(c + Vec2{-0.7f, 0.7f});
  const Vec2 b = g.H().WorldToScreen(c + Vec2{0.7f, -0.7f});
  Look look;
  for (int y = int(a.y); y < int(b.y); ++y)
    for (int x = int(a.x); x < int(b.x); ++x) {
      const Color px = pic.At(x, y);
      look.ink += IsInk(px);
      look.grey += IsGreyFur(px);
    }
  return look;
}

// Pixels grow with the square of the screen's pixels per world unit (50 at 540 x 960).
float Scale(BoardGame& g) {
  const float ppu = g.H().WorldToScreen({1, 0}).x - g.H().WorldToScreen({0, 0}).x;
  return ppu * ppu / (50.f * 50.f);
}

struct Shape {
  int width, height;
};

}  // namespace

class BoardShot : public testing::TestWithParam<Shape> {};

TEST_P(BoardShot, ATwinDraggedOntoItsTwinTurnsIntoTheNextKindOnScreen) {
  BoardSave save;
  save.level = 3;
  save.Hamster(0, "Hamster1_2").Hamster(1, "Hamster1_2").Hamster(2, "Hamster1_1");
  save.have = {"Hamster1_3"};  // a kind already had: no popup comes over the board
  BoardGame::Options o;
  o.render = true;
  o.width = GetParam().width;
  o.height = GetParam().height;
  BoardGame g(save, o);
  const auto shoot = [&](const char* name) {
    const auto file = g.H().DataDir() / name;
    EXPECT_TRUE(g.H().App().Platform().Renderer()->SaveScreenshot(file));
    return file;
  };
  const Picture before(shoot("before.png"));
  ASSERT_TRUE(before.Ok()) << before.Error();
  ASSERT_EQ(before.Width(), GetParam().width);
  for (int place : {0, 1, 2}) EXPECT_GT(At(g, before, place).ink, 20) << "a hamster on " << place;
  for (int place : {3, 4, 5}) EXPECT_EQ(At(g, before, place).ink, 0) << "nothing on " << place;
  EXPECT_LT(At(g, before, 1).grey, 300 * Scale(g)) << "no grey hamster yet";

  g.Drag(0, 1);
  g.Settle(1.2);  // the merge and its effects are over
  const Picture after(shoot("after.png"));
  ASSERT_TRUE(after.Ok()) << after.Error();
  EXPECT_EQ(At(g, after, 0).ink, 0) << "the dragged hamster's place is empty";
  EXPECT_GT(At(g, after, 1).ink, 20);
  EXPECT_GT(At(g, after, 1).grey, 600 * Scale(g))
      << "the next kind, grey, stands on the twin's place";
  EXPECT_GT(At(g, after, 2).ink, 20) << "the other hamster stays";
}

INSTANTIATE_TEST_SUITE_P(Profiles, BoardShot, testing::Values(Shape{540, 960}, Shape{1080, 2340}),
                         [](const auto& shape) {
                           return std::to_string(shape.param.width) + "x" +
                                  std::to_string(shape.param.height);
                         });
