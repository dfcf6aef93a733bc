// The desktop window around the game: a resized window's bars and the pointer mapped past them,
// the wheel, minimising (the game pauses and saves) and the window's icon.
#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include "app/PointerGate.h"
#include "app/SdlPlatform.h"
#include "app/WindowIcon.h"
#include "engine/assets/AssetStore.h"
#include "engine/render/Letterbox.h"
#include "game/startup/GameSystem.h"
#include "game/state/SaveText.h"
#include "game/state/ValueSystem.h"
#include "support/Harness.h"
#include "support/Must.h"
#include "support/TempDir.h"

using engine::AppEvent;
using engine::Letterbox;
using engine::PixelRect;
using engine::PlatformEvent;
using engine::PointerAction;
using engine::PointerInput;
using engine::Vec2;
using testing_support::Harness;

namespace {

// The event starts zeroed, so the fields not set here stay 0. The position is in the window's own
// points, bars included, not on the game's 540x960 screen; mapping it is the platform's work under
// test.
SDL_Event Button(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}
// The left-button mask makes this a drag, the kind of move that follows a press from Button().
SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.state = SDL_BUTTON_LMASK;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// The notches go in twice: preciseY keeps the fraction, while y is cut towards zero, so half a
// notch down gives preciseY -0.5 and y 0. The test that expects -0.5 therefore holds only if the
// fraction is read. With flipped set the amount keeps its sign here and the reader has to turn it
// round.
SDL_Event Wheel(int x, int y, float notches, bool flipped = false) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = notches;
  e.wheel.y = int(notches);
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  e.wheel.mouseX = x;
  e.wheel.mouseY = y;
  return e;
}
SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// What the game hears of a pointer sample: its action and screen position, or "-" for nothing.
std::string Heard(const std::vector<PlatformEvent>& events) {
  // This return also guards the end of the function, since pop_back() on an empty string is
  // undefined.
  if (events.empty()) return "-";
  std::string out;
  for (const auto& e : events) {
    if (auto* p = std::get_if<PointerInput>(&e))
      out += fmt::format("{} {} {} ", engine::ToString(p->action), p->screen.x, p->screen.y);
    else if (auto* w = std::get_if<engine::WheelInput>(&e))
      out += fmt::format("wheel {} {} {} ", w->screen.x, w->screen.y, w->notches);
    else if (auto* a = std::get_if<AppEvent>(&e))
      out += fmt::format("{} ", engine::ToString(*a));
  }
  // Each piece above ends in a space to part it from the next; the last one goes, so that a single
  // event compares equal to plain text such as "pause".
  out.pop_back();
  return out;
}

// Polled from the first frame on, when the system may not have been made yet, so HasInstance() has
// to come before Instance().
bool Started() {
  return game::GameSystem::HasInstance() && game::GameSystem::Instance().Started();
}

}  // namespace

// The scale is the smaller of the two ratios and the spare room is halved. For 2560x1440: 1440 /
// 960 = 1.5 against 2560 / 540 = 4.7, so the box is 810 wide and starts at (2560 - 810) / 2 = 875.
TEST(Letterbox, TheScreenFitsWholeAndCentredAndPointsMapBackOntoIt) {
  struct Case {
    const char* what;
    int outW, outH;
    PixelRect box;
    Vec2 output;                 // a point in the window's pixels...
    std::optional<Vec2> screen;  // ...on the 540x960 screen, or on a bar
  };
  // The box takes in its left and top edges but not its right and bottom ones: with a box from 270
  // that is 540 wide, x 270 maps to 0 while x 810 is already on the bar. The taller window shows
  // the same at y 1179 and 1180.
  const Case cases[] = {
      {"the same size", 540, 960, {0, 0, 540, 960}, {100, 200}, Vec2{100, 200}},
      {"twice the size (a high-DPI window)",
       1080,
       1920,
       {0, 0, 1080, 1920},
       {100, 200},
       Vec2{50, 100}},
      {"wider: the centre", 1080, 960, {270, 0, 540, 960}, {540, 480}, Vec2{270, 480}},
      {"wider: the left bar", 1080, 960, {270, 0, 540, 960}, {269, 480}, std::nullopt},
      {"wider: the picture's left edge", 1080, 960, {270, 0, 540, 960}, {270, 5}, Vec2{0, 5}},
      {"wider: the right bar", 1080, 960, {270, 0, 540, 960}, {810, 480}, std::nullopt},
      {"taller: the top bar", 540, 1400, {0, 220, 540, 960}, {270, 219}, std::nullopt},
      {"taller: the bottom bar", 540, 1400, {0, 220, 540, 960}, {270, 1180}, std::nullopt},
      {"taller: inside", 540, 1400, {0, 220, 540, 960}, {270, 1179}, Vec2{270, 959}},
      {"smaller, scaled down with bars", 480, 480, {105, 0, 270, 480}, {240, 240}, Vec2{270, 480}},
      {"a large screen, scaled up",
       2560,
       1440,
       {875, 0, 810, 1440},
       {875 + 405, 720},
       Vec2{270, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Letterbox l = Letterbox::Fit(540, 960, c.outW, c.outH);
    EXPECT_EQ(l.box, c.box);
    const auto got = l.ToScreen(c.output);
    // Fatal on purpose: below, c.screen is read whenever got holds a point, which is sound only
    // once both are known to agree.
    ASSERT_EQ(got.has_value(), c.screen.has_value());
    if (got) {
      EXPECT_NEAR(got->x, c.screen->x, 1e-3f);
      EXPECT_NEAR(got->y, c.screen->y, 1e-3f);
    }
  }
}

// The gate remembers, by pointer id, whether a press began on the picture, so these calls are one
// story and their order matters. A press refused on a bar silences that pointer until its release;
// an accepted one lets later moves through, clamped to the screen.
TEST(PointerGate, APressOnABarNeverReachesTheGameAndADragOntoOneIsHeldAtTheEdge) {
  const Letterbox wide = Letterbox::Fit(540, 960, 1080, 960);  // bars 270 px wide each side
  app::PointerGate gate;
  auto pass = [&](PointerAction a, int id, Vec2 at) {
    const auto p = gate.Pass(a, id, at, wide);
    return p ? fmt::format("{} {} {}", engine::ToString(p->action), p->screen.x, p->screen.y)
             : std::string("-");
  };
  // Pressed on the left bar: its moves onto the picture and its release are not the game's.
  EXPECT_EQ(pass(PointerAction::Down, 0, {100, 400}), "-");
  // The point (400, 400) is on the picture, so the silence comes from where the press began and
  // not from where the pointer is now.
  EXPECT_EQ(pass(PointerAction::Move, 0, {400, 400}), "-");
  EXPECT_EQ(pass(PointerAction::Up, 0, {400, 400}), "-");
  // Pressed on the picture and dragged out over the bar: held at the edge, released there.
  EXPECT_EQ(pass(PointerAction::Down, 0, {540, 480}), "down 270 480");
  // Past the right bar's start: 1000 - 270 = 730, held at 540. That is the screen's full width,
  // one more than the last x that a press can land on. The y of 100 is inside and passes
  // unchanged.
  EXPECT_EQ(pass(PointerAction::Move, 0, {1000, 100}), "move 540 100");
  EXPECT_EQ(pass(PointerAction::Up, 0, {1050, 90}), "up 540 90");
  EXPECT_EQ(pass(PointerAction::Move, 0, {540, 480}), "-") << "released: no longer pressed";
  // Each finger is its own press.
  EXPECT_EQ(pass(PointerAction::Down, 1, {10, 10}), "-");
  // Finger 1 is still down on the bar here. A gate with one flag for all pointers would let finger
  // 2's press open the way for finger 1's release, or lose its own.
  EXPECT_EQ(pass(PointerAction::Down, 2, {300, 10}), "down 30 10");
  EXPECT_EQ(pass(PointerAction::Up, 1, {300, 10}), "-");
  EXPECT_EQ(pass(PointerAction::Up, 2, {300, 10}), "up 30 10");
}

// Runs real SDL events through the platform's whole path: window size to letterbox, then the
// pointer gate or the wheel, then the game's event. The same mapping is tested piece by piece
// above.
TEST(SdlPlatform, MouseAndWheelInAResizedWindowLandOnTheGamesScreen) {
  app::SdlPlatform::Options o;
  o.headless = true;
  app::SdlPlatform platform(o);
  ASSERT_TRUE(platform.Ok()) << platform.Error();
  struct Step {
    SDL_Event event;
    const char* heard;
  };
  struct Case {
    const char* what;
    int width, height;
    std::vector<Step> steps;
  };
  // In the tall window the picture starts at (1400 - 960) / 2 = 220, so a press at y 500 is heard
  // at 280 and a release at 1390, which would be 1170, is held at 960. The wheel has no press to
  // follow: over a bar it is dropped, not held at the edge.
  const Case cases[] = {
      {"bars left and right",
       1080,
       960,
       {{Button(SDL_MOUSEBUTTONDOWN, 100, 480), "-"},
        {Motion(600, 480), "-"},
        {Button(SDL_MOUSEBUTTONUP, 600, 480), "-"},
        {Button(SDL_MOUSEBUTTONDOWN, 540, 480), "down 270 480"},
        {Motion(5, 300), "move 0 300"},
        {Button(SDL_MOUSEBUTTONUP, 5, 300), "up 0 300"},
        {Wheel(1000, 480, 1), "-"},
        {Wheel(300, 480, 1), "wheel 30 480 1"}}},
      {"bars above and below",
       540,
       1400,
       {{Button(SDL_MOUSEBUTTONDOWN, 270, 100), "-"},
        {Button(SDL_MOUSEBUTTONUP, 270, 500), "-"},
        {Button(SDL_MOUSEBUTTONDOWN, 270, 500), "down 270 280"},
        {Button(SDL_MOUSEBUTTONUP, 270, 1390), "up 270 960"},
        {Wheel(270, 1300, -1), "-"},
        {Wheel(270, 700, -0.5f), "wheel 270 480 -0.5"},
        {Wheel(270, 700, 2, true), "wheel 270 480 -2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One platform serves both cases, so a press left open by one would leak into the next; the
    // steps of each case end with the button released.
    platform.ResizeWindow(c.width, c.height);
    // The game's screen keeps its size.
    EXPECT_EQ(platform.ScreenWidth(), 540);
    EXPECT_EQ(platform.ScreenHeight(), 960);
    EXPECT_EQ(platform.Renderer()->Width(), 540);
    for (const Step& s : c.steps) {
      // A fresh list for each step, so that Heard() tells what this one event caused.
      std::vector<PlatformEvent> out;
      platform.Translate(s.event, out);
      EXPECT_EQ(Heard(out), s.heard);
    }
  }
}

// Two things can send the game away, the minimised window and the system's background state, and
// it stays paused while either holds. Pause and resume are reported on the change only, so a game
// that counts on them in pairs gets them in pairs.
TEST(SdlPlatform, MinimisingPausesOnceAndRestoringResumes) {
  app::SdlPlatform::Options o;
  o.headless = true;
  o.render = false;
  app::SdlPlatform platform(o);
  ASSERT_TRUE(platform.Ok()) << platform.Error();
  SDL_Event background{}, foreground{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  foreground.type = SDL_APP_DIDENTERFOREGROUND;
  struct Step {
    SDL_Event event;
    const char* heard;
    bool paused;
  };
  // The steps build on each other. After the minimise and the background event, restoring the
  // window clears one cause and leaves the other, so nothing is heard; the foreground event clears
  // the last one and brings the resume.
  const Step steps[] = {
      {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), "pause", true},
      {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), "-", true},
      {background, "-", true},                             // already paused
      {WindowEvent(SDL_WINDOWEVENT_RESTORED), "-", true},  // still in the background
      {foreground, "resume", false},
      {WindowEvent(SDL_WINDOWEVENT_RESTORED), "-", false},
      {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), "pause", true},
      {WindowEvent(SDL_WINDOWEVENT_RESTORED), "resume", false},
  };
  for (const Step& s : steps) {
    std::vector<PlatformEvent> out;
    platform.Translate(s.event, out);
    EXPECT_EQ(Heard(out), s.heard);
    EXPECT_EQ(platform.Paused(), s.paused);
  }
}

TEST(SdlPlatform, AMinimisedGameHasSavedWhatThePlayerHad) {
  Harness h;
  ASSERT_TRUE(h.RunUntil(Started));
  game::ValueSystem::Instance().AddMoney(game::BigFloat(250));
  h.RunFrames(2);
  // Without this check, a save made earlier for another reason would let the test pass.
  ASSERT_FALSE(h.Prefs().HasKey("GameSave1")) << "nothing saved yet: the pause must do it";
  // The window is minimised: what the platform says is what the game hears.
  std::vector<PlatformEvent> events;
  // Translate() only fills the list. The events reach the game through Inject(), and the frame
  // after that gives it the chance to act on them.
  h.App().Platform().Translate(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), events);
  ASSERT_EQ(Heard(events), "pause");
  for (auto& e : events) h.App().Inject(e);
  h.RunFrames(1);
  const std::string text = h.Prefs().GetString("GameSave1", "");
  ASSERT_FALSE(text.empty());
  const game::PlayerData saved = game::ReadSaveText(text, h.Clock().Now());
  // The 250 added above on top of the 2000 the game held without it. Reading the save back shows
  // that the latest money went in, not just that some text was written.
  EXPECT_EQ(testing_support::Must(saved.SceneDatas.Find(1)).Money.ToString(), "2250");
}

TEST(WindowIcon, TheEmblemOrAWarningAndNoIcon) {
  testing_support::TempDir dir;
  // Both streams are temporaries, closed at the end of their statements, so the files are complete
  // on disk before the store reads them.
  std::ofstream(dir.path / "Broken.svg") << "this is no picture";
  std::ofstream(dir.path / "Empty.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
  {
    // The game's own emblem: a round badge, opaque in the middle, clear in the corners.
    engine::AssetStore assets(HL_SOURCE_ASSETS);
    engine::SurfacePtr icon = app::LoadWindowIcon(assets, app::kWindowIconAddress);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->w, app::kWindowIconPixels);
    EXPECT_EQ(icon->h, app::kWindowIconPixels);
    // Rows are found by pitch, which may be larger than width times 4. The four bytes are copied
    // out rather than read through a cast pointer, and SDL_GetRGBA sorts the channels by the
    // surface's own format.
    auto alpha = [&](int x, int y) {
      Uint32 v = 0;
      std::memcpy(&v, static_cast<const Uint8*>(icon->pixels) + y * icon->pitch + x * 4, 4);
      Uint8 r, g, b, a;
      SDL_GetRGBA(v, icon->format, &r, &g, &b, &a);
      return a;
    };
    EXPECT_EQ(alpha(64, 64), 255);
    EXPECT_EQ(alpha(1, 1), 0);
  }
  engine::AssetStore assets(dir.path);
  // Three ways to fail: no file, a file that is no SVG, and a well-formed SVG with nothing to
  // draw. In each the caller gets null and can go on without an icon.
  for (const char* address : {"Missing.svg", "Broken.svg", "Empty.svg"}) {
    SCOPED_TRACE(address);
    // Made anew for each address, so the count of 1 below covers this load alone.
    engine::LogCapture log;
    EXPECT_EQ(app::LoadWindowIcon(assets, address), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, std::string("no window icon from ") + address),
              1);
  }
}

namespace {
// SDL calls this on its timer thread, where pushing an event is allowed. Returning 0 stops the
// timer after one call.
Uint32 PushQuit(Uint32, void*) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  return 0;
}
}  // namespace

// Boots the whole app, steps it by hand until the game has started, then hands over to Run() with
// a minimise already queued and a quit on its way. What is measured is how few frames ran in
// between and how often the game saved.
TEST(WindowedLoop, MinimisedTheGameSavesAndRunsNoFrameUntilItQuits) {
  testing_support::TempDir dir;
  app::AppOptions o;
  o.dataDir = dir.path.string();
  o.headless = false;  // the window's own loop, on SDL's dummy video driver
  app::AppOverrides overrides;
  overrides.locales = std::vector<std::string>{"en_US"};
  engine::LogCapture log;
  app::App a(o, std::move(overrides));
  std::string error;
  ASSERT_TRUE(a.Boot(error)) << error;
  // The cap makes a game that never starts fail the assertion below instead of hanging. With at
  // least 1 ms of real waiting a turn, it gives up after no less than 20 seconds.
  for (int i = 0; i < 20000 && !Started(); ++i) {
    a.Step(16'667);
    SDL_Delay(1);
  }
  ASSERT_TRUE(Started());
  // The baseline for the count at the end: with none so far, the two saves found there belong to
  // the pause and the exit.
  ASSERT_EQ(log.Count(engine::LogLevel::Info, "Saved GameSave"), 0);

  // The player minimises the window; half a second later the system asks the game to close.
  SDL_Event minimised = WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  // SDL copies the event into its queue and returns 1 when it was added; 0 would mean that a
  // filter dropped it.
  ASSERT_EQ(SDL_PushEvent(&minimised), 1);
  // Set before Run(), which blocks until the quit arrives. A return of 0 means no timer, and the
  // fatal check keeps the test from waiting in Run() for a quit that nobody sends.
  ASSERT_NE(SDL_AddTimer(500, PushQuit, nullptr), 0);
  // Read just before Run(), so that the frames stepped during start-up are left out of the
  // difference.
  const std::uint64_t before = a.Engine().GetTime().FrameCount();
  EXPECT_EQ(a.Run(), 0);
  // One frame, maybe two, until the minimise was heard; none after, where a watched game runs
  // thirty in half a second.
  EXPECT_LE(a.Engine().GetTime().FrameCount() - before, 2u);
  // Saved on the pause, and again on the way out.
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Saved GameSave"), 2);
}
