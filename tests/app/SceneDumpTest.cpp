// The scene dump a tool or a bug report reads: every scene object as the game left it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/hud/CanvasMain.h"
#include "game/quickbuy/CanvasBottom.h"
#include "game/state/ValueSystem.h"
#include "support/BoardGame.h"
#include "support/FileBytes.h"
#include "support/Harness.h"
#include "support/Must.h"
#include "support/TempDir.h"

namespace {

const nlohmann::json* NodeAt(const nlohmann::json& dump, const std::string& path) {
  for (const auto& n : dump["nodes"])
    if (n["path"] == path) return &n;
  return nullptr;
}

}  // namespace

TEST(SceneDump, QuittingWritesEveryPlaceWhereItIsOnScreen) {
  testing_support::TempDir out;
  const auto file = out.path / "scene.json";
  {
    testing_support::HarnessOptions o;
    o.dumpSceneFile = file.string();
    testing_support::Harness h(o);
    ASSERT_TRUE(h.Booted()) << h.BootError();
    ASSERT_TRUE(h.RunUntil([&] {
      return h.Log().Contains(engine::LogLevel::Info, "AdsSystem.Instance.Initialize()");
    }));
    h.RunFrames(10);
    EXPECT_FALSE(std::filesystem::exists(file)) << "written when the game quits";
  }
  const nlohmann::json dump = nlohmann::json::parse(testing_support::ReadBytes(file));
  ASSERT_TRUE(dump["nodes"].is_array());
  // A new game's board: four places, the first at (-1.5, -2) on the board, which the game scene
  // raises by 0.12 and scales by 0.9: (-1.35, -1.68) in the world, on a 540 x 960 screen with a
  // camera half height of 9.6 (50 pixels a unit, the middle at 270, 480).
  for (int i = 0; i < 4; ++i) {
    const nlohmann::json* place = NodeAt(dump, "Game/PlaceGroup/" + std::to_string(i));
    ASSERT_NE(place, nullptr) << "place " << i;
    EXPECT_EQ((*place)["active"], true);
    EXPECT_EQ((*place)["components"], (nlohmann::json{"Place", "BoxCollider2D"}));
    EXPECT_NEAR((*place)["size"]["w"].get<double>(), 108.0, 1e-3);
  }
  const nlohmann::json& first = *NodeAt(dump, "Game/PlaceGroup/0");
  EXPECT_NEAR(first["world"]["x"].get<double>(), -1.35, 1e-5);
  EXPECT_NEAR(first["world"]["y"].get<double>(), -1.68, 1e-5);
  EXPECT_NEAR(first["screen"]["x"].get<double>(), 202.5, 1e-3);
  EXPECT_NEAR(first["screen"]["y"].get<double>(), 564.0, 1e-3);
  EXPECT_EQ(NodeAt(dump, "Game/PlaceGroup/4"), nullptr);
  // Nodes without a hit box have none; inactive ones say so.
  const nlohmann::json& floor = *NodeAt(dump, "Game/PlaceGroup/0/Floor");
  EXPECT_TRUE(floor["size"].is_null());
  EXPECT_EQ(NodeAt(dump, "Game/PlaceGroup/0/Badge")->at("active"), false);
  EXPECT_NE(NodeAt(dump, "Game/SellGroup"), nullptr);
  // In scene order: a parent before its children.
  std::size_t group = 0, place = 0, i = 0;
  for (const auto& n : dump["nodes"]) {
    if (n["path"] == "Game/PlaceGroup") group = i;
    if (n["path"] == "Game/PlaceGroup/0") place = i;
    ++i;
  }
  EXPECT_LT(group, place);
}

// A control is dumped where its canvas draws it, which is laid out for the screen's profile and
// scaled to the screen: a tool given its centre and size presses it, and only it, on any screen.
TEST(SceneDump, AControlIsWhereItsCanvasDrawsItAndATapAtItsCentrePressesIt) {
  struct Screen {
    int width, height;
  };
  for (const Screen screen : {Screen{540, 960}, Screen{1080, 2340}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    testing_support::TempDir out;
    const auto file = out.path / "scene.json";
    testing_support::BoardGame::Options o;
    o.width = screen.width;
    o.height = screen.height;
    o.dumpSceneFile = file.string();
    testing_support::BoardGame g(testing_support::BoardSave{}, o);
    g.H().Quit();
    const nlohmann::json dump = nlohmann::json::parse(testing_support::ReadBytes(file));
    const nlohmann::json* buy = NodeAt(dump, "Game/CanvasMain/Bottom/Buy");
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE((*buy)["size"].is_object()) << buy->dump();
    const engine::Vec2 centre{(*buy)["screen"]["x"].get<float>(),
                              (*buy)["screen"]["y"].get<float>()};
    const engine::Vec2 half{(*buy)["size"]["w"].get<float>() / 2,
                            (*buy)["size"]["h"].get<float>() / 2};

    // Its edges are the button's: a press just inside each of them reaches it, just outside not.
    engine::Canvas& hud = testing_support::Must(game::CanvasMain::Instance().CanvasScalerThis);
    const game::CanvasBottom& bar =
        testing_support::Must(game::CanvasMain::Instance().Bottom, "the bottom bar");
    const engine::Node& button = testing_support::Must(bar.ButtonBuyLvMin).GetNode();
    const auto reaches = [&](engine::Vec2 p) {
      for (const engine::Node* n = hud.HitTest(p); n; n = n->Parent())
        if (n == &button) return true;
      return false;
    };
    const engine::Vec2 sides[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const engine::Vec2 side : sides) {
      const engine::Vec2 edge{centre.x + side.x * half.x, centre.y + side.y * half.y};
      EXPECT_TRUE(reaches(edge - side * 2.f)) << "inside by " << side.x << ", " << side.y;
      EXPECT_FALSE(reaches(edge + side * 2.f)) << "outside by " << side.x << ", " << side.y;
    }

    // A tap at the centre buys a hamster.
    const game::BigFloat before = game::ValueSystem::Instance().Money();
    g.H().Tap(centre);
    g.Settle(0.5);
    int hamsters = 0;
    for (const game::Place* p : game::PlaceGroup::Instance().Places())
      hamsters += p->HasHamster() ? 1 : 0;
    EXPECT_EQ(hamsters, 1);
    EXPECT_LT(game::ValueSystem::Instance().Money(), before);
  }
}
