// The scene dump a tool or a bug report reads: every scene object as the game left it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/FileBytes.h"
#include "support/Harness.h"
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
  // A new game's board: four places, the first at (-1.5, -2) on a 540 x 960 screen with a camera
  // half height of 9.6 (50 pixels a unit, the middle at 270, 480).
  for (int i = 0; i < 4; ++i) {
    const nlohmann::json* place = NodeAt(dump, "Game/PlaceGroup/" + std::to_string(i));
    ASSERT_NE(place, nullptr) << "place " << i;
    EXPECT_EQ((*place)["active"], true);
    EXPECT_EQ((*place)["components"], (nlohmann::json{"Place", "BoxCollider2D"}));
    EXPECT_NEAR((*place)["size"]["w"].get<double>(), 120.0, 1e-3);
  }
  const nlohmann::json& first = *NodeAt(dump, "Game/PlaceGroup/0");
  EXPECT_NEAR(first["world"]["x"].get<double>(), -1.5, 1e-5);
  EXPECT_NEAR(first["world"]["y"].get<double>(), -2.0, 1e-5);
  EXPECT_NEAR(first["screen"]["x"].get<double>(), 195.0, 1e-3);
  EXPECT_NEAR(first["screen"]["y"].get<double>(), 580.0, 1e-3);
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
