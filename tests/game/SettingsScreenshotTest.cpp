// The settings, quit, rate and share popups as a player sees them, at a small phone screen in
// English and a tall one in Japanese (the longest texts): rendered headless through the real
// frame, written as a PNG and read back, each part looked for where its node lays it out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/UiImage.h"
#include "game/settings/PopupOption.h"
#include "game/share/PopupShare.h"
#include "game/ui/UIStation.h"
#include "support/BoardGame.h"
#include "support/CaseName.h"
#include "support/Controls.h"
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

// One screen to draw the popups on. The size goes into the game's options, and the width is
// checked again on every PNG read back; the locale is the only one the game is offered.
struct ScreenCase {
  const char* name;
  int width, height;
  const char* locale;
};

class SettingsShot : public testing::TestWithParam<ScreenCase> {};

// The palette shared by several popups; a colour used by one part alone is written in that part's
// row instead.
const Color kCream = Color::Hex(0xfff4e0), kInk = Color::Hex(0x5a3b22),
            kRibbon = Color::Hex(0xe8505b), kGreen = Color::Hex(0x7fcf5a),
            kGold = Color::Hex(0xffd24a), kRed = Color::Hex(0xe8645a), kBlue = Color::Hex(0x4f9fd8);

struct Part {
  const char* path;
  Color colour;
  int tolerance;
  float margin, least;
};

}  // namespace

TEST_P(SettingsShot, TheFourPopupsAreDrawnWholeOverTheDimmedGame) {
  const ScreenCase& c = GetParam();
  BoardSave save;
  save.level = 8;
  save.Hamster(0, "Hamster1_12");
  save.maxHamster = "Hamster1_12";  // the rate prompt's third face
  BoardGame::Options o;
  // Needed for the screenshots, since a harness that draws no frames has no picture to save.
  o.render = true;
  o.width = c.width;
  o.height = c.height;
  o.locales = {c.locale};
  BoardGame g(save, o);
  auto& h = g.H();
  h.RunSeconds(1);

  // The file is named after the popup, so a second shot of the same popup overwrites the first.
  // The checks are EXPECTs because a gtest ASSERT returns void and cannot sit in a lambda that
  // returns a Picture.
  const auto shoot = [&](eUI ui) {
    const auto file = h.DataDir() / (std::string(ToString(ui)) + ".png");
    EXPECT_TRUE(h.App().Platform().Renderer()->SaveScreenshot(file));
    Picture pic(file);
    EXPECT_TRUE(pic.Ok()) << pic.Error();
    EXPECT_EQ(pic.Width(), c.width);
    // Looks at a corner strip, at 540x960 x from 0 to 27 and y from 912 to 960, where not one
    // pixel may come near the undimmed colour.
    EXPECT_EQ(pic.Count({0, float(c.height) * 0.95f}, {float(c.width) * 0.05f, float(c.height)},
                        Color::Hex(0x9fd37a), 30),
              0)
        << ToString(ui) << ": the game is dimmed";
    return pic;
  };
  // The share popup needs to know which hamster it shows, so it goes through ShowFor; the others
  // are opened by their id alone.
  const auto open = [&](eUI ui) {
    if (ui == eUI::Share)
      PopupShare::ShowFor("Hamster1_12");
    else
      UIStation::Instance().StartRoutine([](eUI u) -> engine::Task<void> {
        // The id arrives as a parameter, not a capture: parameters are copied into the coroutine's
        // frame, while captures would die with the temporary lambda if the routine is still
        // suspended.
        auto opening = UIStation::Instance().Open(u);
        co_await opening;
      }(ui));
    EXPECT_TRUE(h.RunUntil([ui] { return UIStation::IsPopupOpen(ui); }, 120));
    h.RunSeconds(1.5);  // scaled in, the effects started, the pictures loaded
  };

  // Text rows ask for only 0.02 or 0.03 because thin glyphs cover little of their node, while
  // filled panels and buttons ask for 0.2 or more.
  const std::vector<std::pair<eUI, std::vector<Part>>> popups = {
      {eUI::Option,
       {{"Group/Panel", kCream, 20, 0.15f, 0.3f},
        {"Group/Ribbon", kRibbon, 30, 0.1f, 0.3f},
        {"Group/Ribbon/Text", kCream, 30, 0.f, 0.03f},
        {"Group/Music/Label", kInk, 60, 0.f, 0.02f},
        {"Group/Music/Toggle", kGreen, 40, 0.1f, 0.3f},
        {"Group/Sound/Icon", kGold, 40, 0.2f, 0.03f},
        {"Group/Rate", kGold, 40, 0.1f, 0.3f},
        {"Group/Close", kRed, 40, 0.1f, 0.2f}}},
      {eUI::Quit,
       {{"Group/Panel", kCream, 20, 0.15f, 0.25f},
        {"Group/Ribbon", kRibbon, 30, 0.1f, 0.3f},
        {"Group/Scene/Door", Color::Hex(0xffe0a0), 40, 0.2f, 0.1f},
        {"Group/Text", kInk, 60, 0.f, 0.02f},
        {"Group/Stay", kGreen, 40, 0.1f, 0.3f},
        {"Group/Quit", kRed, 40, 0.1f, 0.3f}}},
      {eUI::Rate,
       {{"Group/Panel", kCream, 20, 0.15f, 0.2f},
        {"Group/Ribbon", kRibbon, 30, 0.1f, 0.3f},
        {"Group/Stars/Star3", kGold, 50, 0.2f, 0.2f},
        {"Group/Faces/Face3", Color::Hex(0x2f5fa8), 60, 0.1f, 0.01f},
        {"Group/Text", kInk, 60, 0.f, 0.02f},
        {"Group/Rate", kGold, 40, 0.1f, 0.3f}}},
      {eUI::Share,
       {{"Group/Panel", kCream, 20, 0.15f, 0.2f},
        {"Group/Ribbon", kBlue, 30, 0.1f, 0.3f},
        {"Group/Ribbon/Text", kCream, 30, 0.f, 0.03f},
        {"Group/Figure/Body", Color::Hex(0xa8704c), 50, 0.2f, 0.03f},
        {"Group/Photo/Picture", Color::Hex(0x9fd8f0), 50, 0.1f, 0.03f},
        {"Group/Info", Color::Hex(0x8a5a32), 60, 0.f, 0.02f},
        {"Group/Share", kGreen, 40, 0.1f, 0.3f}}}};
  for (const auto& [ui, parts] : popups) {
    SCOPED_TRACE(ToString(ui));
    open(ui);
    const Picture pic = shoot(ui);
    engine::Node& root = UIStation::Instance().Collection().at(ui)->GetNode();
    // EXPECT keeps going after a miss, so one run reports every part that is absent, each by its
    // path.
    for (const Part& p : parts)
      EXPECT_GT(ShareIn(pic, root, p.path, p.colour, p.tolerance, p.margin), p.least) << p.path;
    if (ui == eUI::Option) {
      // Switched off, the row goes grey: its green switch is gone.
      auto& option = Must(dynamic_cast<PopupOption*>(UIStation::Instance().Collection().at(ui)));
      testing_support::TapUi(h, option.BGM[1]);
      // The tap changes the row's colours, and frames must be drawn before the next capture can
      // show them.
      h.RunFrames(2);
      EXPECT_LT(ShareIn(shoot(ui), root, "Group/Music/Toggle", kGreen, 20), 0.02f);
      // Turns the music back on, so the remaining popups run with the settings they started with.
      testing_support::TapUi(h, option.BGM[1]);
    }
    // Hidden before the next one opens, so that each shot holds a single popup.
    UIStation::HidePopup(ui);
    h.RunFrames(3);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsShot,
                         testing::Values(ScreenCase{"phone_540x960", 540, 960, "en_US"},
                                         ScreenCase{"tall_1080x2340_japanese", 1080, 2340,
                                                    "ja_JP"}),
                         testing_support::CaseName{});
