// The popup framework in the running game: the line's order and its one entry per kind, the back
// key, the loading veil, the sound-effect volume, and a popup that cannot be loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/presentation/MusicSystem.h"
#include "game/startup/GameSystem.h"
#include "game/ui/AnimationCurveSO.h"
#include "game/ui/EventTriggerListener.h"
#include "game/ui/GUIBase.h"
#include "game/ui/PopupLoading.h"
#include "game/ui/UIAttributes.h"
#include "game/ui/UIStation.h"
#include "support/GameAssets.h"
#include "support/Harness.h"

using namespace game;
using engine::LogLevel;
using testing_support::GameAssetCopy;
using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

// What the stand-in popups did, in order: "LevelUp shown 5", "Offline hidden".
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// A popup of the line as the real ones behave (the level-up, offline and shop popups come with
// their own work): Show records its first argument, Hide closes and leaves the line.
template <eUI U>
class StandIn : public GUIBase {
 public:
  static constexpr eUI kUI = U;
  static engine::Task<void> PopShow(PopupArgs args) {
    auto fetch = UIStation::Canvas<StandIn>();
    StandIn* popup = co_await fetch;
    popup->ShowWith(args);
  }
  void ShowWith(const PopupArgs& args) {
    Show();
    const int first = args.empty() ? 0 : std::any_cast<int>(args[0]);
    Journal().push_back(std::string(ToString(U)) + " shown " + std::to_string(first));
  }
  void Hide() override {
    GUIBase::Hide();
    Journal().push_back(std::string(ToString(U)) + " hidden");
    UIStation::Instance().RemoveAction(U);
  }
};

template <eUI U>
void Join() {
  const std::string type = "StandIn" + std::string(ToString(U));
  engine::ComponentRegistry::Register(
      type, [](engine::Node& n, engine::SettingsReader&) { n.AddComponent<StandIn<U>>(); });
  UIAttributes::Add<StandIn<U>>();
}

// The game's assets with stand-in templates for the shop, level-up and offline popups; those
// named in `missing` are left out.
struct StandInAssets {
  GameAssetCopy assets;
  explicit StandInAssets(std::initializer_list<eUI> missing = {}) {
    for (eUI ui : {eUI::Shop, eUI::LevelUp, eUI::Offline}) {
      if (std::find(missing.begin(), missing.end(), ui) != missing.end()) continue;
      const std::string name = UIAttributes::GetFileName(ui);
      std::ofstream(assets.Root() / "Prefab/UI" / (name + ".tmpl.json"))
          << R"({"name":")" << name << R"(","components":[)"
          << R"({"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1]},)"
          << R"({"type":"UiImage","color":"#ffffffcc"},)"
          << R"({"type":"StandIn)" << ToString(ui) << R"("}]})";
    }
  }
};

struct PopupGame {
  StandInAssets assets;
  Harness h;
  explicit PopupGame(std::initializer_list<eUI> missing = {})
      : assets(missing), h(Options(assets)) {
    Journal().clear();
    EXPECT_TRUE(h.Booted()) << h.BootError();
    EXPECT_TRUE(
        h.RunUntil([] { return GameSystem::HasInstance() && GameSystem::Instance().Started(); }));
    Join<eUI::Shop>();
    Join<eUI::LevelUp>();
    Join<eUI::Offline>();
  }
  static HarnessOptions Options(const StandInAssets& a) {
    HarnessOptions o;
    o.assetRoot = a.assets.Root();
    return o;
  }
  UIStation& Station() { return UIStation::Instance(); }
  void Line(eUI ui, int argument = 0) { Station().AddToLine(ui, {std::any(argument)}); }
  // Frames until the journal has grown by one entry (or nothing more happens).
  void Settle() { h.RunFrames(10); }
  bool Open(eUI ui) { return UIStation::IsPopupOpen(ui); }
};

}  // namespace

// Popups raised while a lined-up one is open wait for it; then the smaller value opens first
// (the level-up popup before the offline one), whatever the order they were raised in.
class PopupLineOrder : public testing::TestWithParam<bool> {};

TEST_P(PopupLineOrder, LevelUpOpensBeforeOfflineWhicheverWasRaisedFirst) {
  PopupGame g;
  g.Line(eUI::Shop);
  g.Settle();
  ASSERT_TRUE(g.Open(eUI::Shop));
  if (GetParam()) {
    g.Line(eUI::Offline, 8);
    g.Line(eUI::LevelUp, 5);
  } else {
    g.Line(eUI::LevelUp, 5);
    g.Line(eUI::Offline, 8);
  }
  g.Settle();
  EXPECT_EQ(Journal(), std::vector<std::string>{"Shop shown 0"}) << "nothing opens over the shop";

  UIStation::HidePopup(eUI::Shop);
  g.Settle();
  EXPECT_TRUE(g.Open(eUI::LevelUp));
  EXPECT_FALSE(g.Open(eUI::Offline));
  UIStation::HidePopup(eUI::LevelUp);
  g.Settle();
  EXPECT_TRUE(g.Open(eUI::Offline));
  UIStation::HidePopup(eUI::Offline);
  g.Settle();
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"Shop shown 0", "Shop hidden", "LevelUp shown 5",
                                      "LevelUp hidden", "Offline shown 8", "Offline hidden"}));
  EXPECT_FALSE(g.Station().LineUp().isLiningUp);
  EXPECT_FALSE(g.Station().HaveAnyPopupOpen()) << "only the hidden node is left";
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupLineOrder, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                           return p.param ? std::string("OfflineFirst")
                                          : std::string("LevelUpFirst");
                         });

// One entry per kind: a second request before the first has opened is dropped, and the popup
// opens once, with the first request's arguments.
TEST(Popups, ASecondRequestOfOneKindIsDroppedAndTheFirstArgumentsStay) {
  PopupGame g;
  g.Line(eUI::LevelUp, 1);
  g.Line(eUI::LevelUp, 2);
  EXPECT_EQ(g.Station().LineUp().actions.size(), 1u);
  g.Settle();
  EXPECT_EQ(Journal(), std::vector<std::string>{"LevelUp shown 1"});
  UIStation::HidePopup(eUI::LevelUp);
  g.Settle();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"LevelUp shown 1", "LevelUp hidden"}));
}

// The back key closes the popup shown last: one opened directly over a lined-up one goes first,
// then the lined-up one; with none open the game is asked for its quit popup instead.
TEST(Popups, TheBackKeyClosesThePopupShownLastFirst) {
  PopupGame g;
  g.Line(eUI::LevelUp, 5);
  g.Settle();
  ASSERT_TRUE(g.Open(eUI::LevelUp));
  bool shown = false;
  g.Station().StartRoutine([](UIStation& s, bool& done) -> engine::Task<void> {
    auto open = s.Open(eUI::Offline);
    done = co_await open;
  }(g.Station(), shown));
  g.Settle();
  ASSERT_TRUE(shown);
  EXPECT_TRUE(g.Open(eUI::Offline)) << "opened at once over the lined-up one";
  EXPECT_TRUE(g.Open(eUI::LevelUp));
  EXPECT_FALSE(g.Station().LineUp().IsLiningUp(eUI::Offline)) << "a direct popup is not lined up";

  g.h.Back();
  EXPECT_FALSE(g.Open(eUI::Offline));
  EXPECT_TRUE(g.Open(eUI::LevelUp));
  g.h.Back();
  EXPECT_FALSE(g.Open(eUI::LevelUp));
  EXPECT_FALSE(g.Station().HaveAnyPopupOpen());
  EXPECT_FALSE(g.Station().EscapeDo()) << "no popup takes the key: the game's quit popup's turn";
}

// The loading veil covers everything and the back key does nothing while it is up, also over a
// popup of the line; closing it leaves the popup under it open.
TEST(Popups, TheLoadingVeilIgnoresTheBackKey) {
  PopupGame g;
  g.Line(eUI::LevelUp, 5);
  g.Settle();
  g.Station().StartRoutine([](UIStation& s) -> engine::Task<void> {
    auto open = s.Open(eUI::Loading);
    co_await open;
  }(g.Station()));
  g.Settle();
  ASSERT_TRUE(g.Open(eUI::Loading));
  g.h.Back();
  g.h.Back();
  EXPECT_TRUE(g.Open(eUI::Loading));
  EXPECT_TRUE(g.Open(eUI::LevelUp));
  UIStation::HidePopup(eUI::Loading);
  EXPECT_FALSE(g.Open(eUI::Loading));
  EXPECT_TRUE(g.Open(eUI::LevelUp));
  g.h.Back();
  EXPECT_FALSE(g.Open(eUI::LevelUp));
}

// A popup that cannot be loaded leaves the line with an error naming it, and the next waiting
// popup opens; the line does not stay blocked.
TEST(Popups, APopupWhoseTemplateIsMissingIsSkippedAndTheNextOpens) {
  PopupGame g({eUI::LevelUp});
  g.Line(eUI::LevelUp, 5);
  g.Line(eUI::Offline, 8);
  g.Settle();
  EXPECT_EQ(g.h.Log().Count(LogLevel::Error, "popup LevelUp could not be opened"), 1);
  EXPECT_TRUE(g.Open(eUI::Offline));
  EXPECT_FALSE(g.Station().LineUp().IsLiningUp(eUI::LevelUp));
  EXPECT_EQ(Journal(), std::vector<std::string>{"Offline shown 8"});
  UIStation::HidePopup(eUI::Offline);
  g.Settle();
  EXPECT_FALSE(g.Station().LineUp().isLiningUp);
  // Asked for again later, it is tried again (and fails again) without holding anything up.
  g.Line(eUI::LevelUp, 6);
  g.Line(eUI::Shop);
  g.Settle();
  EXPECT_TRUE(g.Open(eUI::Shop));
  UIStation::HidePopup(eUI::Shop);
  g.Settle();
  EXPECT_EQ(g.h.Log().Count(LogLevel::Error, "popup LevelUp could not be opened"), 2);
  EXPECT_FALSE(g.Station().LineUp().isLiningUp);
}

// An open popup halves the sound effects, not the music; closing it restores them. Hiding a
// popup that was never loaded does nothing.
TEST(Popups, AnOpenPopupHalvesTheSoundEffects) {
  PopupGame g;
  UIStation::HidePopup(eUI::Shop);  // never loaded
  EXPECT_FALSE(UIStation::IsExist(eUI::Shop));
  EXPECT_TRUE(Journal().empty());
  MusicSystem& music = MusicSystem::Instance();
  const float effects = music.Audio().Volume("Sound"), bgm = music.Audio().Volume("BGM");
  g.Line(eUI::Shop);
  g.Settle();
  ASSERT_TRUE(g.Open(eUI::Shop));
  EXPECT_FLOAT_EQ(music.Audio().Volume("Sound"), effects / 2);
  EXPECT_FLOAT_EQ(music.Audio().Volume("BGM"), bgm);
  UIStation::HidePopup(eUI::Shop);
  EXPECT_FLOAT_EQ(music.Audio().Volume("Sound"), effects);
}

// The real speed-up popup, lined up as the speed boost raises it: it scales nothing, shows its
// speed lines and closes itself after 1.5 seconds, leaving the line.
TEST(Popups, TheSpeedUpPopupClosesItselfAfterOneAndAHalfSeconds) {
  PopupGame g;
  g.Station().AddToLine(eUI::SpeedUp, {});
  ASSERT_TRUE(g.h.RunUntil([] { return UIStation::IsPopupOpen(eUI::SpeedUp); }, 120));
  g.h.RunSeconds(1.4);
  EXPECT_TRUE(g.Open(eUI::SpeedUp));
  g.h.RunSeconds(0.2);
  EXPECT_FALSE(g.Open(eUI::SpeedUp));
  EXPECT_FALSE(g.Station().LineUp().HasUILiningUp());
}

// The common pop-in: the node starts at nothing, grows along the curve asset to full size in half
// a second, and the completion action runs once.
TEST(Popups, ThePopInGrowsToFullSizeInHalfASecondThenRunsItsAction) {
  PopupGame g;
  g.Line(eUI::LevelUp, 5);
  g.Settle();
  auto* popup = dynamic_cast<GUIBase*>(g.Station().Collection().at(eUI::LevelUp));
  ASSERT_NE(popup, nullptr);
  int done = 0;
  popup->ShowPopupScale(popup->GetNode(), [&] { ++done; });
  EXPECT_FLOAT_EQ(popup->GetNode().LocalScale().x, 0);
  g.h.RunSeconds(0.25);
  const float half = popup->GetNode().LocalScale().x;
  EXPECT_GT(half, 0.3f);
  EXPECT_EQ(done, 0);
  g.h.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(popup->GetNode().LocalScale().x, 1);
  EXPECT_EQ(done, 1);
  g.h.RunSeconds(0.5);
  EXPECT_EQ(done, 1);
}

// The curve asset as the game ships it, and one that is no curve: refused naming the field.
TEST(Popups, TheCurveAssetIsReadAndABrokenOneIsRefusedByName) {
  const auto curve = AnimationCurveSO::Read(
      nlohmann::ordered_json::parse(std::ifstream(std::filesystem::path(HL_SOURCE_ASSETS) /
                                                  "ScriptableObject" / "AnimationCurve.data.json")),
      "ScriptableObject/AnimationCurve.data.json");
  EXPECT_FLOAT_EQ(curve.PopupScale.Evaluate(0), 0);
  EXPECT_FLOAT_EQ(curve.PopupScale.Evaluate(1), 1);
  EXPECT_GT(curve.PopupScale.Evaluate(0.6f), 1) << "it overshoots, then settles";
  try {
    AnimationCurveSO::Read(nlohmann::ordered_json::parse(
                               R"({"PopupScale":[{"time":1,"value":1},{"time":0,"value":0}]})"),
                           "broken.data.json");
    ADD_FAILURE() << "keys out of order were taken";
  } catch (const engine::AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("broken.data.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("time order"), std::string::npos) << e.what();
  }
}

// The pointer listener on a popup: its callbacks get the popup's own object, one listener per
// object, and a click counts only when the press went down on the object itself, not on a child.
TEST(Popups, AListenerClicksOnlyForItsOwnObject) {
  PopupGame g;
  g.Line(eUI::LevelUp, 5);
  g.Settle();
  engine::Node& popup = g.Station().Collection().at(eUI::LevelUp)->GetNode();
  engine::Node& child = popup.AddChild("Badge");
  auto& rect = engine::RequireRectTransform(child);
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0, 0});
  rect.SetSizeDelta({200, 200});
  child.AddComponent<engine::UiImage>();
  EventTriggerListener& listener = EventTriggerListener::Get(popup);
  EXPECT_EQ(&EventTriggerListener::Get(popup), &listener) << "one listener per object";
  std::vector<std::string> heard;
  auto note = [&heard](const char* what) {
    return [&heard, what](engine::Node& n) { heard.push_back(std::string(what) + " " + n.Name()); };
  };
  listener.onDown = note("down");
  listener.onUp = note("up");
  listener.onClick = note("click");

  g.h.Tap({270, 480});  // the middle of the screen: the popup itself
  EXPECT_EQ(heard, (std::vector<std::string>{"down PopupLevelUp", "up PopupLevelUp",
                                             "click PopupLevelUp"}));
  heard.clear();
  const engine::UiRect badge = rect.ScreenRect();
  g.h.Tap(badge.Center());  // the child
  EXPECT_EQ(heard, (std::vector<std::string>{"down PopupLevelUp", "up PopupLevelUp"}))
      << "the press reaches it through the child, the click is not its own";
}
