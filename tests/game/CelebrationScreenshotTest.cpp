// The new-hamster and level-up popups as a player sees them after a merge that does both, at a
// small and a tall phone screen: rendered headless through the real frame, written as a PNG and
// read back, each part looked for where its node lays it out.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/assets/ResourceStation.h"
#include "game/discovery/PopupNewHamster.h"
#include "game/levelup/PopupLevelUp.h"
#include "game/state/ValueSystem.h"
#include "game/tables/SmallTables.h"
#include "game/ui/UIStation.h"
#include "support/BoardGame.h"
#include "support/CaseName.h"
#include "support/Must.h"
#include "support/Picture.h"

using namespace game;
using engine::Color;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::Must;
using testing_support::Picture;
using testing_support::ShareIn;

namespace {

struct ScreenCase {
  const char* name;
  int width, height;
};

class CelebrationShot : public testing::TestWithParam<ScreenCase> {};

}  // namespace

// One merge has to bring up both popups: two hamsters of the same kind make a new one, and
// experience set just short of the limit turns that merge into a level-up as well. The popups open
// one after the other, so the first is photographed and checked before it is dismissed.
TEST_P(CelebrationShot, BothPopupsAreDrawnWholeOverTheDimmedGame) {
  const ScreenCase& c = GetParam();
  BoardSave save;
  save.level = 4;
  save.Hamster(0, "Hamster1_5").Hamster(1, "Hamster1_5");
  BoardGame::Options o;
  o.render = true;
  o.width = c.width;
  o.height = c.height;
  BoardGame g(save, o);
  // The table key matches the saved level 4. Only 5 points are left to gain, so the second popup
  // depends on the merge granting at least that many.
  ValueSystem::Instance().SetExp(ResourceStation::Table<ExpTable>().Exp("4") - 5);
  g.H().DragWorld(g.WorldOf(0), g.WorldOf(1));
  ASSERT_TRUE(g.H().RunUntil([] { return UIStation::IsPopupOpen(eUI::NewHamster); }, 120));
  g.H().RunSeconds(2.5);  // revealed, its pictures loaded
  // Picture faults are reported with EXPECT because googletest's ASSERT returns without a value,
  // which does not compile in a lambda that returns the picture.
  const auto shoot = [&](const char* name) {
    Picture pic = testing_support::Shoot(g.H(), name);
    EXPECT_TRUE(pic.Ok()) << pic.Error();
    EXPECT_EQ(pic.Width(), c.width);
    return pic;
  };
  const Color cream = Color::Hex(0xfff4e0), ink = Color::Hex(0x5a3b22);
  {
    const Picture pic = shoot("newhamster.png");
    engine::Node& root = UIStation::Instance().Collection().at(eUI::NewHamster)->GetNode();
    EXPECT_GT(ShareIn(pic, root, "Title", Color::Hex(0x4f9fd8), 30), 0.3f) << "the blue ribbon";
    EXPECT_GT(ShareIn(pic, root, "Reveal/Info/Panel", cream, 20, 0.15f), 0.4f) << "the card";
    // Text gets a far lower minimum than a ribbon or a button, 0.02 against 0.3, because letter
    // strokes cover little of their node's rectangle.
    EXPECT_GT(ShareIn(pic, root, "Reveal/Info/Name", ink, 60, 0.f), 0.02f) << "the name";
    EXPECT_GT(ShareIn(pic, root, "Animate/New/Body", Color::Hex(0xa8704c), 40, 0.2f), 0.05f)
        << "the new kind's fur";
    EXPECT_GT(ShareIn(pic, root, "Share", Color::Hex(0x7fcf5a), 40), 0.3f) << "the share button";
    EXPECT_GT(ShareIn(pic, root, "Reveal/Info/Close", Color::Hex(0xe8645a), 40), 0.2f) << "close";
    EXPECT_GT(ShareIn(pic, root, "Reveal/Rays", Color::Hex(0xffe28a), 90, 0.3f), 0.1f) << "rays";
    // The strip lies in one corner, x 0 to 27 and y 912 to 960 on the 540 x 960 screen. A single
    // pixel of the undimmed green there fails the test.
    EXPECT_EQ(pic.Count({0, float(c.height) * 0.95f}, {float(c.width) * 0.05f, float(c.height)},
                        Color::Hex(0x9fd37a), 30),
              0)
        << "the game is dimmed";
  }

  g.H().Back();
  ASSERT_TRUE(g.H().RunUntil([] { return UIStation::IsPopupOpen(eUI::LevelUp); }, 10));
  g.H().RunSeconds(2);  // the badge is in and the buttons are up
  // The first picture and root are confined to their own block, so from here both names can only
  // mean the level-up popup.
  const Picture pic = shoot("levelup.png");
  engine::Node& root = UIStation::Instance().Collection().at(eUI::LevelUp)->GetNode();
  EXPECT_GT(ShareIn(pic, root, "Banner", Color::Hex(0xe8505b), 30), 0.3f) << "the red ribbon";
  // One level gained from 4 gives 5, which is inside the copper range.
  EXPECT_GT(ShareIn(pic, root, "Badge", Color::Hex(0xd58a4c), 50, 0.05f), 0.05f)
      << "the copper medal of levels 2 to 10";
  EXPECT_GT(ShareIn(pic, root, "Badge", Color::Hex(0x6ab8e8), 50, 0.3f), 0.2f) << "its face";
  EXPECT_GT(ShareIn(pic, root, "Badge/Level", Color::Hex(0xfff4e4), 30, 0.f), 0.05f)
      << "the level, in white";
  EXPECT_GT(ShareIn(pic, root, "Card/Panel", cream, 20, 0.15f), 0.25f) << "the card";
  EXPECT_GT(ShareIn(pic, root, "Card/Reward/Amount", Color::Hex(0xffd24a), 40, 0.f), 0.05f)
      << "the amount";
  // The amount and this button use the same gold, so the node path is what tells them apart.
  EXPECT_GT(ShareIn(pic, root, "Card/Ads", Color::Hex(0xffd24a), 40), 0.3f) << "the advert button";
  EXPECT_GT(ShareIn(pic, root, "Card/Close", Color::Hex(0xe8645a), 40), 0.2f) << "close";
}

INSTANTIATE_TEST_SUITE_P(Popups, CelebrationShot,
                         testing::Values(ScreenCase{"phone_540x960", 540, 960},
                                         ScreenCase{"tall_1080x2340", 1080, 2340}),
                         testing_support::CaseName{});
