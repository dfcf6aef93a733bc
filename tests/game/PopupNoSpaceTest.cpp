// The board-full notice in the running game: raised through the popup line it hands the line on
// when it closes, whichever way it is closed; opened over the shop it leaves the shop's turn alone.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "game/quickbuy/PopupNoSpace.h"
#include "game/startup/GameSystem.h"
#include "game/ui/GUIBase.h"
#include "game/ui/UIAttributes.h"
#include "game/ui/UIStation.h"
#include "support/CaseName.h"
#include "support/GameAssets.h"
#include "support/Harness.h"

using namespace game;
using testing_support::GameAssetCopy;
using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

// The shop has no popup of its own yet: this one stands in for it as the real one will behave,
// lined up and leaving the line when it closes, and counts how often it was shown.
class ShopStandIn : public GUIBase {
 public:
  static constexpr eUI kUI = eUI::Shop;
  static inline int shown = 0;
  static engine::Task<void> PopShow(PopupArgs) {
    auto fetch = UIStation::Canvas<ShopStandIn>();
    ShopStandIn* popup = co_await fetch;
    ++shown;
    popup->Show();
  }
  void Hide() override {
    GUIBase::Hide();
    UIStation::Instance().RemoveAction(kUI);
  }
};

// The game's assets with the stand-in shop's template beside the real popups.
struct ShopAssets {
  GameAssetCopy assets;
  ShopAssets() {
    std::ofstream(assets.Root() / "Prefab/UI/PopupShop.tmpl.json")
        << R"({"name":"PopupShop","components":[)"
        << R"({"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1]},)"
        << R"({"type":"UiImage","color":"#ffffffcc"},{"type":"NoSpaceTestShop"}]})";
  }
};

struct NoSpaceGame {
  ShopAssets assets;
  Harness h;
  NoSpaceGame() : h(Options(assets)) {
    ShopStandIn::shown = 0;
    EXPECT_TRUE(h.Booted()) << h.BootError();
    EXPECT_TRUE(
        h.RunUntil([] { return GameSystem::HasInstance() && GameSystem::Instance().Started(); }));
    engine::ComponentRegistry::Register(
        "NoSpaceTestShop",
        [](engine::Node& n, engine::SettingsReader&) { n.AddComponent<ShopStandIn>(); });
    UIAttributes::Add<ShopStandIn>();
  }
  static HarnessOptions Options(const ShopAssets& a) {
    HarnessOptions o;
    o.assetRoot = a.assets.Root();
    return o;
  }
  UIStation& Station() { return UIStation::Instance(); }
  UiLineUp& Line() { return Station().LineUp(); }
  static bool IsOpen(eUI ui) { return UIStation::IsPopupOpen(ui); }
  PopupNoSpace& Notice() {
    return *dynamic_cast<PopupNoSpace*>(Station().Collection().at(eUI::NoSpace));
  }
  // Waits until the popup is open and has grown to full size, so a tap lands where it is drawn.
  bool WaitOpen(eUI ui) {
    if (!h.RunUntil([ui] { return IsOpen(ui); }, 120)) return false;
    h.RunSeconds(GUIBase::POPUP_SCALE_SECONDS + 0.1);
    return true;
  }
  void TapButton(engine::UiButton* button) {
    ASSERT_NE(button, nullptr);
    h.Tap(engine::RequireRectTransform(button->GetNode()).ScreenRect().Center());
  }
  int ButtonNoPlaying() {
    auto* audio = dynamic_cast<engine::SilentAudioBackend*>(h.Engine().Audio());
    int n = 0;
    if (audio)
      for (const auto& v : audio->VoicesOn("Sound")) n += v.clip == "Music/Sound/ButtonNo.wav";
    return n;
  }
};

enum class Way { CloseButton, OkButton, BackKey };

struct CloseCase {
  const char* name;
  Way way;
  bool sound;  // the buttons play ButtonNo; the back key closes silently
};

class NoSpaceClosing : public testing::TestWithParam<CloseCase> {};

}  // namespace

// Raised by the quick-buy button through the line, the notice closes by its close button, its OK
// button or the back key, leaves the line, and the popup waiting behind it opens.
TEST_P(NoSpaceClosing, ClosingItOpensTheNextLinedUpPopup) {
  const CloseCase& c = GetParam();
  NoSpaceGame g;
  g.Station().AddToLine(eUI::NoSpace, {});
  ASSERT_TRUE(g.WaitOpen(eUI::NoSpace));
  EXPECT_FLOAT_EQ(g.Notice().RectTransformGroup->GetNode().LocalScale().x, 1) << "scaled in";
  g.Station().AddToLine(eUI::SpeedUp, {});
  g.h.RunFrames(10);
  EXPECT_FALSE(g.IsOpen(eUI::SpeedUp)) << "it waits for the notice";

  // A tap beside the card lands on the dark block: the notice stays.
  g.h.Tap({10, 950});
  ASSERT_TRUE(g.IsOpen(eUI::NoSpace));
  const int before = g.ButtonNoPlaying();

  switch (c.way) {
    case Way::CloseButton:
      g.TapButton(g.Notice().ButtonX);
      break;
    case Way::OkButton:
      g.TapButton(g.Notice().ButtonOK);
      break;
    case Way::BackKey:
      g.h.Back();
      break;
  }
  EXPECT_FALSE(g.IsOpen(eUI::NoSpace));
  EXPECT_FALSE(g.Line().IsLiningUp(eUI::NoSpace));
  EXPECT_EQ(g.ButtonNoPlaying() - before, c.sound ? 1 : 0);
  EXPECT_TRUE(g.h.RunUntil([] { return UIStation::IsPopupOpen(eUI::SpeedUp); }, 120))
      << "the next one in the line";
}

INSTANTIATE_TEST_SUITE_P(Popups, NoSpaceClosing,
                         testing::Values(CloseCase{"CloseButton", Way::CloseButton, true},
                                         CloseCase{"OkButton", Way::OkButton, true},
                                         CloseCase{"BackKey", Way::BackKey, false}),
                         testing_support::CaseName{});

// Opened directly over the shop (the shop's way when a bought hamster finds no place), the notice
// closes without touching the line: the shop stays open with its entry and is not shown again,
// and what waits behind the shop still waits for it.
TEST(Popups, TheNoSpaceNoticeOverTheShopLeavesTheShopsTurnAlone) {
  NoSpaceGame g;
  g.Station().AddToLine(eUI::Shop, {});
  ASSERT_TRUE(g.WaitOpen(eUI::Shop));
  g.Station().AddToLine(eUI::SpeedUp, {});
  bool opened = false;
  g.Station().StartRoutine([](UIStation& s, bool& done) -> engine::Task<void> {
    auto open = s.Open(eUI::NoSpace);
    done = co_await open;
  }(g.Station(), opened));
  ASSERT_TRUE(g.WaitOpen(eUI::NoSpace));
  ASSERT_TRUE(opened);
  EXPECT_FALSE(g.Line().IsLiningUp(eUI::NoSpace)) << "opened directly";

  g.TapButton(g.Notice().ButtonX);
  g.h.RunFrames(10);
  EXPECT_FALSE(g.IsOpen(eUI::NoSpace));
  EXPECT_TRUE(g.IsOpen(eUI::Shop));
  EXPECT_TRUE(g.Line().IsLiningUp(eUI::Shop));
  EXPECT_EQ(ShopStandIn::shown, 1) << "the line did not run the shop's turn again";
  EXPECT_FALSE(g.IsOpen(eUI::SpeedUp));

  UIStation::HidePopup(eUI::Shop);
  EXPECT_TRUE(g.h.RunUntil([] { return UIStation::IsPopupOpen(eUI::SpeedUp); }, 120));
}
