/*
 * Drives the UI layer through real engine frames and checks where rectangles land, who receives
 * the pointer, how sliders and scroll lists move, what is drawn, and how sprites and templates
 * load. A small world fixture builds a canvas of known scale, and its helpers turn taps and drags
 * into one queued event per frame, so expectations can be worked out by hand in pixels. Tables of
 * cases feed the parameterised tests, while single tests cover behaviour that needs its own
 * sequence. Canvas coordinates have their origin at the centre with y up; screen coordinates start
 * at the top left with y down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ColorRect.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiSlider.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"
#include "support/Must.h"
#include "support/RecordingRenderer.h"

using namespace engine;
using testing_support::CaseName;
using testing_support::RecordingRenderer;

using testing_support::Must;

namespace {

// Counts what reaches a scene object.
struct WorldTaps : Component, IPointerDownHandler, IPointerClickHandler {
  int downs = 0, clicks = 0;
  void OnPointerDown(const PointerEventData&) override { ++downs; }
  void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

// The defaults describe a 100 x 100 element centred on its parent, so a case spells out just the
// fields that differ. Size is a size delta: it is added to the span between the anchors, and is
// the plain size when the two anchors coincide.
struct RectLayout {
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 position{}, size{100, 100}, pivot{0.5f, 0.5f};
  float scale = 1;
};

// A canvas on a 1080 x 1920 reference that follows the screen's width, on a screen of the given
// size: 540 x 960 is half scale, 1080 x 2400 full scale and taller.
struct UiWorld : testing_support::EngineFixture {
  Node* root;
  Canvas* canvas;

  // The scale is the screen width over 1080, and the canvas height is the screen height divided by
  // that scale: 540 x 960 gives 0.5 and 1920 units, 1080 x 2400 gives 1 and 2400 units.
  explicit UiWorld(int w = 540, int h = 960) {
    engine->MainCanvas().SetReference({1080, 1920}, 0);
    engine->SetScreenSize(w, h);
    root = &NewNode("Canvas");
    canvas = &root->AddComponent<Canvas>();
  }

  // Builds a child from the layout in one go. Scale applies to x and y and leaves z at 1. Later
  // siblings lie on top, so the order of calls under one parent decides who is hit and what is
  // drawn last.
  Node& Element(Node& parent, const std::string& name, const RectLayout& s) {
    Node& n = parent.AddChild(name);
    auto& rt = RequireRectTransform(n);
    rt.SetAnchors(s.anchorMin, s.anchorMax);
    rt.SetAnchoredPosition(s.position);
    rt.SetSizeDelta(s.size);
    rt.SetPivot(s.pivot);
    n.SetLocalScale({s.scale, s.scale, 1});
    return n;
  }
  // The click handler holds a reference to the caller's counter, so the counter has to stay alive
  // for as long as taps are sent. Passing false for image gives a bare button with no graphic on
  // its node.
  UiButton& Button(Node& parent, const std::string& name, Vec2 pos, Vec2 size, int& clicks,
                   bool image = true) {
    Node& n = Element(parent, name, {.position = pos, .size = size});
    if (image) n.AddComponent<UiImage>();
    auto& b = n.AddComponent<UiButton>();
    b.OnClick().Connect([&clicks] { ++clicks; });
    return b;
  }
  // A scene object with a hit box around the world point under a screen point.
  WorldTaps& SceneObject(Vec2 screenPx) {
    Node& n = NewNode("Thing");
    // The conversion uses the camera as it is now, so the screen size must already be set. The 4 x
    // 4 box is centred on the resulting world point, which puts that screen point well inside it.
    n.SetPosition({engine->MainCamera().ScreenToWorld(screenPx), 0});
    n.AddComponent<BoxCollider2D>(Vec2{4, 4});
    return n.AddComponent<WorldTaps>();
  }

  // One pointer sample per frame, as a finger on a phone delivers them.
  void Send(PointerAction a, Vec2 p) {
    // The frame runs right after the event is queued, so its effects are visible when Send returns
    // and two samples never share a frame. Velocities measured from a drag therefore rest on steps
    // of 16,667 microseconds.
    engine->PushEvent(PointerInput{a, 0, p});
    engine->Frame(16'667);
  }
  void Tap(Vec2 p) {
    // Press and release land on the same point in consecutive frames with no move between them, so
    // nothing here can be taken for a drag.
    Send(PointerAction::Down, p);
    Send(PointerAction::Up, p);
  }
  // Down, `steps` even moves to `to`, then (unless held) the release there.
  void Drag(Vec2 from, Vec2 to, int steps, bool release = true) {
    Send(PointerAction::Down, from);
    // Starts at 1 because the press already covered the starting point, and ends on the target
    // itself. From y 560 to 460 in 10 steps the moves are 550, 540 and so on down to 460. The
    // release adds no further travel, and steps must be above zero for any move to be sent.
    for (int i = 1; i <= steps; ++i)
      Send(PointerAction::Move, from + (to - from) * (float(i) / steps));
    if (release) Send(PointerAction::Up, to);
  }
};

// Gives pixels, ready to be used as a pointer position. The value is a snapshot: after scrolling,
// scaling or moving the node it has to be asked for again. The node must have a RectTransform,
// since the pointer is not checked.
Vec2 CenterOf(Node& n) {
  return n.GetComponent<RectTransform>()->ScreenRect().Center();
}

// Compares each side on its own so that a failure names the edge that is off, and the label tells
// the canvas check from the screen check. For canvas rectangles min is the bottom left corner, for
// screen rectangles the top left.
void ExpectRect(const UiRect& actual, const UiRect& expected, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
  EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
  EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

// ---------------------------------------------------------------------------------------------
// Layout

struct LayoutCase {
  const char* name;
  bool inPanel;      // under a 400 x 400 panel at canvas (100, 0), else straight under the canvas
  bool scaledPanel;  // under a 100 x 100 panel with its pivot at the canvas centre, scale 2
  RectLayout rect;
  // To get from one to the other: x px = (x + 540) * scale and y px = (canvas height / 2 - y) *
  // scale. Canvas (0, 0) to (200, 100) at half scale gives x 270 to 370 and y (960 - 100) / 2 =
  // 430 to 480; min and max y swap roles because the axis flips.
  UiRect canvasHalf, screenHalf;  // 540 x 960 screen: half scale, canvas 1080 x 1920
  UiRect canvasFull, screenFull;  // 1080 x 2400 screen: full scale, canvas 1080 x 2400
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as the type. Without it a failing case would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

// Two rows worked through. Bottom right corner: the anchor is (540, -960), the offset (-10, 10)
// puts the pivot at (530, -950), and as the pivot is the element's own bottom right corner, 50
// units extend left and up to (480, -900). Panel scaled 2: the panel covers 0 to 200, its top
// right corner is (200, 200), and the 20 unit element doubles to 40, giving 180 to 220. On the
// taller screen, rows anchored to the top or bottom shift by 240 units, because half the canvas
// height grows from 960 to 1200.
const LayoutCase kLayoutCases[] = {
    {"point anchor at the centre",
     false,
     false,
     {.position = {100, 50}, .size = {200, 100}},
     {{0, 0}, {200, 100}},
     {{270, 430}, {370, 480}},
     {{0, 0}, {200, 100}},
     {{540, 1100}, {740, 1200}}},
    {"top left corner",
     false,
     false,
     {.anchorMin = {0, 1},
      .anchorMax = {0, 1},
      .position = {20, -30},
      .size = {100, 40},
      .pivot = {0, 1}},
     {{-520, 890}, {-420, 930}},
     {{10, 15}, {60, 35}},
     {{-520, 1130}, {-420, 1170}},
     {{20, 30}, {120, 70}}},
    {"stretched with insets",
     false,
     false,
     {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-40, -100}},
     {{-520, -910}, {520, 910}},
     {{10, 25}, {530, 935}},
     {{-520, -1150}, {520, 1150}},
     {{20, 50}, {1060, 2350}}},
    {"bottom bar stretched across",
     false,
     false,
     {.anchorMin = {0, 0},
      .anchorMax = {1, 0},
      .position = {0, 10},
      .size = {0, 200},
      .pivot = {0.5f, 0}},
     {{-540, -950}, {540, -750}},
     {{0, 855}, {540, 955}},
     {{-540, -1190}, {540, -990}},
     {{0, 2190}, {1080, 2390}}},
    {"bottom right corner, pivot there too",
     false,
     false,
     {.anchorMin = {1, 0},
      .anchorMax = {1, 0},
      .position = {-10, 10},
      .size = {50, 50},
      .pivot = {1, 0}},
     {{480, -950}, {530, -900}},
     {{510, 930}, {535, 955}},
     {{480, -1190}, {530, -1140}},
     {{1020, 2340}, {1070, 2390}}},
    {"left half of a panel",
     true,
     false,
     {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .size = {0, 0}},
     {{-100, -200}, {100, 200}},
     {{220, 380}, {320, 580}},
     {{-100, -200}, {100, 200}},
     {{440, 1000}, {640, 1400}}},
    {"corner of a panel scaled 2",
     false,
     true,
     {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .size = {20, 20}},
     {{180, 180}, {220, 220}},
     {{360, 370}, {380, 390}},
     {{180, 180}, {220, 220}},
     {{720, 980}, {760, 1020}}},
    {"own scale about a corner pivot",
     false,
     false,
     {.size = {200, 100}, .pivot = {0, 0}, .scale = 0.5f},
     {{0, 0}, {100, 50}},
     {{270, 455}, {320, 480}},
     {{0, 0}, {100, 50}},
     {{540, 1150}, {640, 1200}}},
};

class UiLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(UiLayout, RectsInCanvasUnitsAndPixelsAtTwoScreenSizes) {
  const LayoutCase& c = GetParam();
  // Each size gets a world of its own, torn down before the next is built, so no layout carries
  // over from one screen to the other.
  for (bool full : {false, true}) {
    SCOPED_TRACE(full ? "1080 x 2400" : "540 x 960");
    UiWorld ui(full ? 1080 : 540, full ? 2400 : 960);
    Node* parent = ui.root;
    if (c.inPanel)
      parent = &ui.Element(*ui.root, "Panel", {.position = {100, 0}, .size = {400, 400}});
    // With its pivot at (0, 0), the panel grows from the canvas centre up and to the right, so its
    // 100 units at scale 2 cover 0 to 200 on both axes.
    if (c.scaledPanel) parent = &ui.Element(*ui.root, "Panel", {.pivot = {0, 0}, .scale = 2});
    Node& n = ui.Element(*parent, "Element", c.rect);
    auto& rt = *n.GetComponent<RectTransform>();
    ExpectRect(rt.CanvasRect(), full ? c.canvasFull : c.canvasHalf, "canvas");
    ExpectRect(rt.ScreenRect(), full ? c.screenFull : c.screenHalf, "screen");
  }
}

INSTANTIATE_TEST_SUITE_P(Ui, UiLayout, testing::ValuesIn(kLayoutCases), CaseName());

TEST(UiRectTransform, SetSizeUnderStretchAnchorsKeepsTheAnchorsAndGivesThatSize) {
  UiWorld ui;
  Node& n = ui.Element(*ui.root, "Bar", {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}});
  auto& rt = *n.GetComponent<RectTransform>();
  rt.SetSize({600, 80});
  EXPECT_EQ(rt.Size(), (Vec2{600, 80}));
  // Across, the anchors span the canvas's 1080 units, so the delta must be 600 - 1080 = -480.
  // Upwards both anchors sit at 0.5 and span nothing, so the delta is the height itself.
  EXPECT_EQ(rt.SizeDelta(), (Vec2{-480, 80}));
}

// ---------------------------------------------------------------------------------------------
// Routing through real frames

struct ButtonCase {
  const char* name;
  bool interactable, raycastTargets, active, image;
  int buttonClicks, worldClicks;
};
void PrintTo(const ButtonCase& c, std::ostream* os) {
  *os << c.name;
}

// A scene object lies right behind the button, so each row decides between two receivers. A
// disabled button still swallows the tap, even without an image, whereas one that is inactive or
// no raycast target leaves it to the scene. No row expects both to react.
const ButtonCase kButtonCases[] = {
    {"interactable button takes the tap", true, true, true, true, 1, 0},
    {"disabled button blocks without clicking", false, true, true, true, 0, 0},
    {"disabled bare button blocks without clicking", false, true, true, false, 0, 0},
    {"not a raycast target lets the tap through", true, false, true, true, 0, 1},
    {"inactive button lets the tap through", true, true, false, true, 0, 1},
};

class UiButtonOverScene : public testing::TestWithParam<ButtonCase> {};

TEST_P(UiButtonOverScene, TapGoesWhereItShould) {
  const ButtonCase& c = GetParam();
  UiWorld ui;
  int clicks = 0;
  UiButton& button = ui.Button(*ui.root, "Play", {0, 0}, {300, 120}, clicks, c.image);
  // Taken before the case's flags are applied, while the button is still active and laid out. The
  // scene object is then placed under the same pixel.
  Vec2 at = CenterOf(button.GetNode());
  WorldTaps& thing = ui.SceneObject(at);
  button.SetInteractable(c.interactable);
  button.SetRaycastTarget(c.raycastTargets);
  // The image has a raycast flag separate from the button's, so both are switched together to take
  // the whole node out of hit testing.
  if (c.image) Must(button.GetNode().GetComponent<UiImage>()).SetRaycastTarget(c.raycastTargets);
  button.GetNode().SetActive(c.active);

  ui.Tap(at);
  EXPECT_EQ(clicks, c.buttonClicks);
  EXPECT_EQ(thing.clicks, c.worldClicks);
  // A blocked tap must not deliver even the press to the scene, which is why downs are compared as
  // well as clicks.
  EXPECT_EQ(thing.downs, c.worldClicks);
}

INSTANTIATE_TEST_SUITE_P(Ui, UiButtonOverScene, testing::ValuesIn(kButtonCases), CaseName());

TEST(UiRouting, SceneObjectBesideTheButtonStillGetsItsTap) {
  UiWorld ui;
  int clicks = 0;
  ui.Button(*ui.root, "Play", {0, 0}, {300, 120}, clicks);
  // The button covers 150 x 60 px about (270, 480), so y 450 to 510. A point at y 800 is far below
  // it.
  WorldTaps& thing = ui.SceneObject({270, 800});
  ui.Tap({270, 800});
  EXPECT_EQ(thing.clicks, 1);
  EXPECT_EQ(clicks, 0);
}

TEST(UiRouting, TopmostOfOverlappingButtonsWins) {
  UiWorld ui;
  int under = 0, over = 0;
  UiButton& a = ui.Button(*ui.root, "Under", {0, 0}, {300, 300}, under);
  ui.Button(*ui.root, "Over", {50, 50}, {300, 300}, over);
  // In pixels, Under covers x 195 to 345 and y 405 to 555; Over is centred at (295, 455) and
  // covers x 220 to 370 and y 380 to 530. The shared point (290, 500) is inside both.
  Vec2 shared = CenterOf(a.GetNode()) + Vec2{20, -20};  // inside both

  ui.Tap(shared);
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);

  // Moves the lower button to the end of its parent's children and so to the top. The same tap
  // must now change hands, which shows that order is read at the time of the tap.
  a.GetNode().SetAsLastSibling();
  ui.Tap(shared);
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 1);
}

TEST(UiRouting, HigherSortOrderCanvasWinsWhateverItsCreationOrder) {
  UiWorld ui;
  // The first canvas has order 5 against the popup's 1, so it wins although the popup was made
  // later. Raising the popup to 9 further down must turn that round.
  ui.canvas->SetSortOrder(5);
  Node& popupRoot = ui.NewNode("Popup");
  auto& popup = popupRoot.AddComponent<Canvas>(1);
  int hud = 0, dialog = 0;
  ui.Button(*ui.root, "Hud", {0, 0}, {300, 300}, hud);
  ui.Button(popupRoot, "Dialog", {0, 0}, {300, 300}, dialog);

  ui.Tap({270, 480});
  EXPECT_EQ(hud, 1);
  popup.SetSortOrder(9);
  ui.Tap({270, 480});
  EXPECT_EQ(dialog, 1);
  EXPECT_EQ(hud, 1);
}

TEST(UiRouting, PressedButtonShowsItsTintUntilReleased) {
  UiWorld ui;
  int clicks = 0;
  UiButton& b = ui.Button(*ui.root, "Play", {0, 0}, {300, 120}, clicks);
  b.SetPressedScale(0.9f);
  auto& image = *b.GetNode().GetComponent<UiImage>();
  Vec2 at = CenterOf(b.GetNode());

  ui.Send(PointerAction::Down, at);
  EXPECT_TRUE(b.IsPressed());
  EXPECT_EQ(image.StateTint(), b.PressedTint());
  EXPECT_FLOAT_EQ(b.GetNode().LocalScale().x, 0.9f);
  ui.Send(PointerAction::Up, at);
  EXPECT_FALSE(b.IsPressed());
  // A default Color stands for no state tint; the release has to bring back both the tint and the
  // scale.
  EXPECT_EQ(image.StateTint(), Color{});
  EXPECT_FLOAT_EQ(b.GetNode().LocalScale().x, 1.f);
  EXPECT_EQ(clicks, 1);

  b.SetInteractable(false);
  // No frame runs between the two lines, so the disabled tint has to be applied by SetInteractable
  // itself.
  EXPECT_EQ(image.StateTint(), b.DisabledTint());
}

TEST(UiRouting, DraggingOffTheButtonDoesNotClickAndLetsGo) {
  UiWorld ui;
  int clicks = 0;
  UiButton& b = ui.Button(*ui.root, "Play", {0, 0}, {300, 120}, clicks);
  Vec2 at = CenterOf(b.GetNode());
  // The button is 60 px tall, 30 px each way from its centre. The moves are 50 px apart, so the
  // first one has already left it.
  ui.Drag(at, at + Vec2{0, 200}, 4);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b.IsPressed());
}

// ---------------------------------------------------------------------------------------------
// Slider: an 800 x 40 track at the centre, 70..470 px across on the half-scale screen.

struct SliderCase {
  const char* name;
  float min, max, start;
  bool whole, interactable;
  std::vector<float> xs;  // pointer x per sample: down, moves, up (at y 480)
  float expected;
  // Counts changes of the value, not pointer samples: a sample that leaves the value as it was
  // must not notify.
  int notifications;
};
void PrintTo(const SliderCase& c, std::ostream* os) {
  *os << c.name;
}

// On the track, value = min + (x - 70) / 400 * (max - min): x 170 gives 2.5 of 10, and x 202 gives
// 3.3, rounded to 3. In the handle case, 50 puts the handle's centre at 270 px; pressing at 275 is
// on the handle, so nothing jumps and the 5 px offset is kept. 300, 330 and 375 then act as 295,
// 325 and 370, ending at 75 after three changes. When clamping, 400 gives 8.25, 520 gives 10, and
// 600 changes nothing more, hence two notifications.
const SliderCase kSliderCases[] = {
    {"tap on the track jumps there", 0, 10, 0, false, true, {170, 170}, 2.5f, 1},
    {"whole numbers round", 0, 10, 0, true, true, {202, 202}, 3, 1},
    {"range not from zero", -20, 20, 0, false, true, {370, 370}, 10, 1},
    {"grabbing the handle keeps the grab point",
     0,
     100,
     50,
     false,
     true,
     {275, 300, 330, 375, 375},
     75,
     3},
    {"dragging past the end clamps", 0, 10, 5, false, true, {270, 400, 520, 600, 600}, 10, 2},
    {"not interactable ignores the pointer", 0, 10, 5, false, false, {170, 300, 300}, 5, 0},
};

class UiSliderInput : public testing::TestWithParam<SliderCase> {};

TEST_P(UiSliderInput, ValueFollowsThePointer) {
  const SliderCase& c = GetParam();
  UiWorld ui;
  Node& track = ui.Element(*ui.root, "Volume", {.size = {800, 40}});
  track.AddComponent<UiImage>();
  Node& fill =
      ui.Element(track, "Fill", {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .size = {0, 0}});
  Node& handle = ui.Element(track, "Handle", {.size = {40, 60}});
  handle.AddComponent<UiImage>();
  auto& slider = track.AddComponent<UiSlider>();
  slider.SetWholeNumbers(c.whole);
  slider.SetRange(c.min, c.max);
  // Set silently and before the listener is connected, so the notes below count the pointer's work
  // alone.
  slider.SetValueWithoutNotify(c.start);
  slider.SetFillRect(fill.GetComponent<RectTransform>());
  slider.SetHandleRect(handle.GetComponent<RectTransform>());
  slider.SetInteractable(c.interactable);
  int notes = 0;
  // Begins at the starting value so that the final comparison also holds for the case in which no
  // notification arrives.
  float heard = c.start;
  slider.OnValueChanged().Connect([&](float v) {
    ++notes;
    heard = v;
  });

  ui.Send(PointerAction::Down, {c.xs.front(), 480});
  // Covers just the samples between the first and the last; with two samples there are none, and
  // the gesture is a plain tap.
  for (std::size_t i = 1; i + 1 < c.xs.size(); ++i) ui.Send(PointerAction::Move, {c.xs[i], 480});
  ui.Send(PointerAction::Up, {c.xs.back(), 480});

  EXPECT_NEAR(slider.Value(), c.expected, 1e-3f);
  EXPECT_EQ(notes, c.notifications);
  EXPECT_NEAR(heard, c.expected, 1e-3f);
  float t = slider.NormalizedValue();
  // The fill's left anchor stays at 0 and its size delta is zero, so moving the right anchor to t
  // makes it cover exactly that share of the track. The handle is moved by its anchors too, which
  // puts its centre at 70 + 400 * t pixels.
  EXPECT_NEAR(fill.GetComponent<RectTransform>()->AnchorMax().x, t, 1e-5f);
  EXPECT_NEAR(handle.GetComponent<RectTransform>()->AnchorMin().x, t, 1e-5f);
  EXPECT_NEAR(CenterOf(handle).x, 70 + 400 * t, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Ui, UiSliderInput, testing::ValuesIn(kSliderCases), CaseName());

// ---------------------------------------------------------------------------------------------
// Scroll view: a 400 x 400 viewport at the centre (170..370 x 380..580 px), content stretched
// across it and anchored to its top, with rows of buttons 150 units apart.

struct ScrollWorld : UiWorld {
  UiScrollView* view;
  Node* content;
  std::vector<int> clicks = std::vector<int>(8, 0);
  std::vector<UiButton*> rows;
  // Both start at 0, the resting offset, so they show how far the content strayed to either side
  // even if it came back before the test looked.
  float lowest = 0, highest = 0;  // of every offset the view reported

  explicit ScrollWorld(float contentHeight = 1200,
                       UiScrollView::Movement movement = UiScrollView::Movement::Clamped) {
    Node& v = Element(*root, "List", {.size = {400, 400}});
    v.AddComponent<UiImage>();
    content = &Element(
        v, "Content",
        {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .size = {0, contentHeight}, .pivot = {0.5f, 1}});
    // Row i begins 150 * i + 25 units below the content's top and is 100 tall, so row 0 spans 25
    // to 125 and row 7 spans 1075 to 1175, within the default 1200.
    for (int i = 0; i < 8; ++i) {
      Node& row = Element(*content, "Row" + std::to_string(i),
                          {.anchorMin = {0.5f, 1},
                           .anchorMax = {0.5f, 1},
                           .position = {0, -150.f * i - 25},
                           .size = {300, 100},
                           .pivot = {0.5f, 1}});
      row.AddComponent<UiImage>();
      auto& b = row.AddComponent<UiButton>();
      // The handler captures this, as does the scroll listener below, so the world must stay where
      // it was constructed and not be copied or moved.
      b.OnClick().Connect([this, i] { ++clicks[i]; });
      rows.push_back(&b);
    }
    view = &v.AddComponent<UiScrollView>();
    view->SetContent(content->GetComponent<RectTransform>());
    view->SetMovement(movement);
    view->OnScrolled().Connect([this](float o) {
      lowest = std::min(lowest, o);
      highest = std::max(highest, o);
    });
  }
};

TEST(UiScroll, DragMovesTheContentWithTheFinger) {
  ScrollWorld ui;
  ui.Drag({270, 560}, {270, 460}, 10, false);
  EXPECT_NEAR(ui.view->ScrollOffset(), 200, 1e-3f);  // 100 px at half scale
  EXPECT_TRUE(ui.view->IsDragging());
  ui.Send(PointerAction::Move, {270, 510});
  // The finger goes back 50 px, which is 100 units, so the offset falls from 200 to 100: the
  // content follows in both directions within one drag.
  EXPECT_NEAR(ui.view->ScrollOffset(), 100, 1e-3f);
  // At rest row 0's centre is 75 units below the viewport's top, 380 + 37.5 = 417.5 px. Scrolling
  // by 100 units lifts it 50 px.
  EXPECT_NEAR(CenterOf(ui.rows[0]->GetNode()).y, 417.5f - 50, 1e-3f);
}

TEST(UiScroll, InertiaCarriesOnAfterReleaseThenStops) {
  // Content this tall can scroll 6000 - 400 = 5600 units, so the list runs out of speed before it
  // meets an end and the slowing down can be seen by itself.
  ScrollWorld ui(6000);
  ui.engine->GetTime().SetTimeScale(0);  // menus over a paused game scroll all the same
  ui.Drag({270, 560}, {270, 400}, 8);
  float atRelease = ui.view->ScrollOffset();
  EXPECT_GT(ui.view->Velocity(), 0);
  ui.Frames(10);
  float coasted = ui.view->ScrollOffset();
  EXPECT_GT(coasted, atRelease + 50);
  ui.Frames(600);
  float settled = ui.view->ScrollOffset();
  EXPECT_GT(settled, coasted);
  EXPECT_LT(settled, ui.view->MaxScrollOffset());
  EXPECT_EQ(ui.view->Velocity(), 0);
  // Once the velocity reads exactly zero the offset must hold to the last bit, hence the equality
  // check without a tolerance.
  ui.Frames(5);
  EXPECT_EQ(ui.view->ScrollOffset(), settled);
}

TEST(UiScroll, WithoutInertiaTheContentStopsAtRelease) {
  ScrollWorld ui(6000);
  ui.view->SetInertia(false);
  ui.Drag({270, 560}, {270, 400}, 8);
  float atRelease = ui.view->ScrollOffset();
  ui.Frames(30);
  EXPECT_EQ(ui.view->ScrollOffset(), atRelease);
}

struct EndCase {
  const char* name;
  UiScrollView::Movement movement;
  bool pastBottom;  // fling up past the bottom end, else pull down past the top
  bool overshoots;  // the content showed beyond the end on the way
};
void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

// Clamped and elastic lists must come to rest at the same offsets; they differ only in whether the
// content was seen past the end on the way.
const EndCase kEndCases[] = {
    {"clamped top", UiScrollView::Movement::Clamped, false, false},
    {"clamped bottom", UiScrollView::Movement::Clamped, true, false},
    {"elastic top", UiScrollView::Movement::Elastic, false, true},
    {"elastic bottom", UiScrollView::Movement::Elastic, true, true},
};

class UiScrollEnds : public testing::TestWithParam<EndCase> {};

TEST_P(UiScrollEnds, ContentComesToRestAtTheEnd) {
  const EndCase& c = GetParam();
  ScrollWorld ui(1200, c.movement);
  // The content is 1200 units and the viewport 400, so the offset runs from 0 at the top to 800 at
  // the bottom.
  float end = c.pastBottom ? 800.f : 0.f;
  if (c.pastBottom)
    ui.Drag({270, 570}, {270, 390}, 6);  // a flick far beyond the 800 units there are
  else
    ui.Drag({270, 400}, {270, 560}, 8);  // 320 units down from the top
  // Two seconds of frames, enough for the coasting and the elastic return to finish before the
  // resting place is checked.
  ui.Frames(120);
  EXPECT_NEAR(ui.view->ScrollOffset(), end, 1e-3f);
  EXPECT_EQ(ui.view->Velocity(), 0);
  // Turns the extreme offset into a distance past the end in question: above 800 at the bottom,
  // below 0 at the top. It relies on the offsets recorded during the motion, since the final one
  // is back at the end.
  float beyond = c.pastBottom ? ui.highest - 800.f : -ui.lowest;
  if (c.overshoots) {
    EXPECT_GT(beyond, 1);
    EXPECT_LT(beyond, 320);  // the rubber band gives less than the finger travelled
  } else {
    EXPECT_LE(beyond, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Ui, UiScrollEnds, testing::ValuesIn(kEndCases), CaseName());

TEST(UiScroll, TapOnARowClicksItButADragFromItScrolls) {
  ScrollWorld ui;
  Vec2 row0 = CenterOf(ui.rows[0]->GetNode());
  ui.Tap(row0);
  EXPECT_EQ(ui.clicks[0], 1);

  // The release is held back so that the row can be seen to have lost its press while the finger
  // is still down. The 60 px are 120 units of travel, which is why the offset is expected above
  // 100 and the click count still at the 1 left by the tap.
  ui.Drag(row0, row0 - Vec2{0, 60}, 6, false);
  EXPECT_FALSE(ui.rows[0]->IsPressed());
  ui.Send(PointerAction::Up, row0 - Vec2{0, 60});
  EXPECT_EQ(ui.clicks[0], 1);
  EXPECT_GT(ui.view->ScrollOffset(), 100);
}

TEST(UiScroll, RowsScrolledOutOfTheViewportCannotBeHit) {
  ScrollWorld ui;
  Vec2 row0 = CenterOf(ui.rows[0]->GetNode());
  // 300 units are 150 px, so row 0's centre goes from y 417.5 to 267.5, above the viewport's top
  // at 380. Rows are 150 units apart, so row 2 comes to lie exactly where row 0 was.
  ui.view->SetScrollOffset(300);
  Vec2 hidden = CenterOf(ui.rows[0]->GetNode());
  ASSERT_LT(hidden.y, 380);  // above the viewport now
  // The row is still active and has a rectangle at that point; being outside the viewport is what
  // must keep it from being hit.
  EXPECT_EQ(ui.canvas->HitTest(hidden), nullptr);
  ui.Tap(hidden);
  ui.Tap(row0);  // row 2 has moved under where row 0 was
  EXPECT_EQ(ui.clicks[0], 0);
  EXPECT_EQ(ui.clicks[2], 1);
}

struct WheelCase {
  const char* name;
  std::vector<float> notches;  // turned one after the other over a row of the list
  float offset;                // where the list ends up (1200 tall in 400: 0 to 800)
};
void PrintTo(const WheelCase& c, std::ostream* os) {
  *os << c.name;
}

// Negative notches scroll down and raise the offset. Travel past an end is dropped, not stored:
// after -20 the list is at 800, and a single notch up leaves the bottom straight away. Offsets are
// given in wheel steps, so they follow the constant if it changes.
const WheelCase kWheelCases[] = {
    {"one notch down", {-1}, UiScrollView::kWheelStep},
    {"three down, half a notch up", {-1, -1, -1, 0.5f}, 2.5f * UiScrollView::kWheelStep},
    {"up at the top stays at the top", {1, 2}, 0},
    {"far down stops at the bottom", {-20}, 800},
    {"back up from the bottom", {-20, 1}, 800 - UiScrollView::kWheelStep},
};

class UiScrollWheel : public testing::TestWithParam<WheelCase> {};

TEST_P(UiScrollWheel, TheWheelScrollsTheListUnderThePointerBetweenItsEnds) {
  const WheelCase& c = GetParam();
  ScrollWorld ui;
  // A second list above the first: the wheel over one leaves the other alone.
  Node& other = ui.Element(*ui.root, "Other", {.position = {0, 600}, .size = {400, 200}});
  other.AddComponent<UiImage>();
  Node& otherContent =
      ui.Element(other, "Content",
                 {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .size = {0, 1000}, .pivot = {0.5f, 1}});
  // The second list covers x 170 to 370 and y 130 to 230 on screen, clear of the first one, which
  // starts at y 380. Its 1000 units of content in 200 leave it room to scroll.
  auto& otherView = other.AddComponent<UiScrollView>();
  otherView.SetContent(otherContent.GetComponent<RectTransform>());

  // Kept fixed while the list scrolls: at y 417.5 it stays inside the viewport whichever row is
  // beneath it.
  const Vec2 row = CenterOf(ui.rows[0]->GetNode());
  for (float n : c.notches) {
    ui.engine->PushEvent(WheelInput{row, n});
    ui.Frames(1);
  }
  EXPECT_NEAR(ui.view->ScrollOffset(), c.offset, 1e-3f);
  EXPECT_EQ(otherView.ScrollOffset(), 0);
  EXPECT_EQ(ui.clicks[0], 0) << "a wheel is not a press";
  // Turned over the other list, only that one moves.
  ui.engine->PushEvent(WheelInput{CenterOf(other), -1});
  ui.Frames(1);
  EXPECT_NEAR(otherView.ScrollOffset(), UiScrollView::kWheelStep, 1e-3f);
  EXPECT_NEAR(ui.view->ScrollOffset(), c.offset, 1e-3f);
  // Outside both, nothing scrolls.
  ui.engine->PushEvent(WheelInput{{270, 900}, -1});
  ui.Frames(1);
  EXPECT_NEAR(ui.view->ScrollOffset(), c.offset, 1e-3f);
  EXPECT_NEAR(otherView.ScrollOffset(), UiScrollView::kWheelStep, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Ui, UiScrollWheel, testing::ValuesIn(kWheelCases), CaseName());

TEST(UiScroll, TheWheelStopsACoastingList) {
  ScrollWorld ui(6000);
  ui.Drag({270, 560}, {270, 400}, 8);
  ASSERT_GT(ui.view->Velocity(), 0);
  const float before = ui.view->ScrollOffset();
  ui.engine->PushEvent(WheelInput{{270, 480}, -1});
  ui.Frames(1);
  EXPECT_EQ(ui.view->Velocity(), 0);
  const float after = ui.view->ScrollOffset();
  // One frame of coasting at most before the notch, then nothing more.
  EXPECT_GE(after, before + UiScrollView::kWheelStep);
  // Half a second more without movement shows that the notch ended the coasting for good and did
  // not merely interrupt it for one frame.
  ui.Frames(30);
  EXPECT_EQ(ui.view->ScrollOffset(), after);
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST(UiDraw, CanvasesDrawAfterTheWorldInHierarchyOrderWithTheViewportClipped) {
  UiWorld ui;
  Node& top = ui.NewNode("TopCanvas");  // made first, drawn last by its order
  top.AddComponent<Canvas>(3);
  ui.Element(top, "Toast", {}).AddComponent<UiImage>(Color::Hex(0x999999));
  ui.NewNode("Ground").AddComponent<ColorRect>(Vec2{1, 1}, Color::Hex(0x010101));

  // Each image gets a colour of its own, which serves as its label in the recorded calls.
  auto image = [&](Node& parent, const char* name, std::uint32_t rgb, RectLayout s = {}) -> Node& {
    Node& n = ui.Element(parent, name, s);
    n.AddComponent<UiImage>(Color::Hex(rgb));
    return n;
  };
  Node& back = image(*ui.root, "Back", 0x111111);
  image(back, "Dot", 0x222222);
  image(*ui.root, "Hidden", 0x333333).SetActive(false);
  // Active but fully transparent, so it must produce no draw call, just like the inactive node
  // before it.
  image(*ui.root, "Clear", 0x444444).GetComponent<UiImage>()->SetAlpha(0);
  Node& list = image(*ui.root, "List", 0x555555, {.size = {400, 400}});
  image(list, "Item", 0x666666);
  // Makes the list a viewport: its own image is drawn before the clip begins, and its children
  // inside it.
  list.AddComponent<UiScrollView>();
  image(*ui.root, "Front", 0x777777);

  RecordingRenderer r;
  RenderScenes(ui.engine->Scenes(), ui.engine->MainCamera(), r, Color{});
  // The scene comes first, then the canvases by sort order, and within a canvas each parent before
  // its children. 333333 and 444444 are missing on purpose. The clip is the list's 400 x 400 units
  // as 200 x 200 px starting at (170, 380), and it must be off again before the next sibling is
  // drawn.
  std::vector<std::string> expected = {
      "010101", "111111",   "222222", "555555", "clip 170,380,200,200",
      "666666", "clip off", "777777", "999999"};
  EXPECT_EQ(r.calls, expected);
}

TEST(UiDraw, PreserveAspectFitsTheSpriteInsideItsRect) {
  UiWorld ui;
  Node& n = ui.Element(*ui.root, "Icon", {.size = {400, 200}});
  auto& image = n.AddComponent<UiImage>();
  auto sprite = std::make_shared<Sprite>();
  sprite->rect = {0, 0, 50, 50};
  image.SetSprite(sprite);
  UiRect screen = n.GetComponent<RectTransform>()->ScreenRect();  // 200 x 100 px
  ExpectRect(image.PictureRect(screen), screen, "stretched");
  image.SetPreserveAspect(true);
  // The rectangle is 200 x 100 px, from (170, 430) to (370, 530). A square picture is limited by
  // the height, so it becomes 100 x 100 and is centred, leaving 50 px free on either side.
  ExpectRect(image.PictureRect(screen), {{220, 430}, {320, 530}}, "kept square");
}

TEST(UiDraw, ASlicedImageKeepsItsBordersAndStretchesItsMiddle) {
  UiWorld ui;  // half scale: a canvas unit is half a pixel
  Node& n = ui.Element(*ui.root, "Panel", {.size = {800, 400}});
  auto& image = n.AddComponent<UiImage>();
  auto texture = std::make_shared<Texture>(nullptr, 60, 60);
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = texture;
  sprite->rect = {0, 0, 60, 60};
  sprite->pixelsPerUnit = 50;  // rasterised at half a pixel per design unit: 120 units a side
  image.SetSprite(sprite);
  // Borders are in design units. The sprite has 60 texels for 120 units, so 40 units take 20
  // texels across and 20 units take 10 texels down: texture coordinates 20/60 and 10/60. On the
  // half-scale screen the same borders are 20 px and 10 px thick.
  image.SetSliceBorder({40, 20, 40, 20});

  RecordingRenderer r;
  RenderScenes(ui.engine->Scenes(), ui.engine->MainCamera(), r, Color{});
  ASSERT_EQ(r.draws.size(), 9u);
  // The panel is 400 x 200 px about the screen's centre (270, 480): from (70, 380) to (470, 580).
  // Each piece: its screen corners (left, top, right, bottom) and its texture columns and rows.
  struct Piece {
    float x0, y0, x1, y1, u0, v0, u1, v1;
  };
  const float a = 20.f / 60, b = 40.f / 60, c = 10.f / 60, d = 50.f / 60;
  const Piece want[9] = {
      {70, 380, 90, 390, 0, 0, a, c},   {90, 380, 450, 390, a, 0, b, c},
      {450, 380, 470, 390, b, 0, 1, c}, {70, 390, 90, 570, 0, c, a, d},
      {90, 390, 450, 570, a, c, b, d},  {450, 390, 470, 570, b, c, 1, d},
      {70, 570, 90, 580, 0, d, a, 1},   {90, 570, 450, 580, a, d, b, 1},
      {450, 570, 470, 580, b, d, 1, 1},
  };
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const auto& v =
        r.draws[std::size_t(i)].vertices;  // bottom left, bottom right, top right, top left
    ASSERT_EQ(v.size(), 4u);
    // Vertices 3 and 1 are the top left and bottom right corners; two opposite corners are enough
    // to fix an upright rectangle and its texture area.
    EXPECT_NEAR(v[3].position.x, want[i].x0, 0.01f);
    EXPECT_NEAR(v[3].position.y, want[i].y0, 0.01f);
    EXPECT_NEAR(v[1].position.x, want[i].x1, 0.01f);
    EXPECT_NEAR(v[1].position.y, want[i].y1, 0.01f);
    EXPECT_NEAR(v[3].uv.x, want[i].u0, 1e-4f);
    EXPECT_NEAR(v[3].uv.y, want[i].v0, 1e-4f);
    EXPECT_NEAR(v[1].uv.x, want[i].u1, 1e-4f);
    EXPECT_NEAR(v[1].uv.y, want[i].v1, 1e-4f);
  }

  // Narrower than its borders: they shrink evenly and the middle column goes.
  Must(n.GetComponent<RectTransform>()).SetSizeDelta({40, 400});
  // The recorder keeps adding to its list, so the nine earlier draws have to go before the next
  // count.
  r.draws.clear();
  RenderScenes(ui.engine->Scenes(), ui.engine->MainCamera(), r, Color{});
  // The panel is 40 units wide but its side borders ask for 80, so each is halved to 20 units, or
  // 10 px. The middle column has no width left and is not drawn: two columns by three rows make
  // six pieces.
  ASSERT_EQ(r.draws.size(), 6u);
  EXPECT_NEAR(r.draws[0].vertices[1].position.x - r.draws[0].vertices[3].position.x, 10.f, 0.01f);
}

// ---------------------------------------------------------------------------------------------
// Sprites by address and templates

struct SpriteLoads {
  std::vector<std::string> asked;
  // One unfinished load per request, oldest first. A test decides when and how each one ends by
  // setting a result or an error on it.
  std::vector<TaskSource<SpritePtr>> pending;
  bool cached = false;

  // The loader captures this, so the object has to outlive any load made through the engine. It
  // logs the address in either mode; cached then decides between an already finished task and one
  // left pending.
  void Install(Engine& e) {
    e.Assets().RegisterLoader<Sprite>([this](AssetStore&, const std::string& a) {
      asked.push_back(a);
      auto s = std::make_shared<Sprite>();
      s->name = a;
      if (cached) return FromResult<SpritePtr>(s);
      pending.emplace_back();
      return pending.back().GetTask();
    });
  }
};

TEST(UiImageSprite, AppliedAtOnceWhenReadyAndOnArrivalOtherwise) {
  UiWorld ui;
  SpriteLoads loads;
  loads.Install(*ui.engine);
  auto& image = ui.Element(*ui.root, "Icon", {}).AddComponent<UiImage>();

  loads.cached = true;
  image.LoadSprite("Ui/Coin.svg");
  ASSERT_TRUE(image.GetSprite());
  EXPECT_EQ(image.GetSprite()->name, "Ui/Coin.svg");

  loads.cached = false;
  image.LoadSprite("Ui/Star.svg");
  EXPECT_EQ(image.GetSprite()->name, "Ui/Coin.svg");  // the old one until the new arrives
  auto star = std::make_shared<Sprite>();
  star->name = "star";
  loads.pending.back().SetResult(star);
  // Runs a frame after the result is set, so the image has had its chance to pick up the sprite
  // before it is checked.
  ui.Frames(1);
  EXPECT_EQ(image.GetSprite(), star);
}

TEST(UiImageSprite, ANameInAnAtlasOrALoggedMiss) {
  UiWorld ui;
  // Answers at once with an atlas that holds a single sprite, Coin, so asking for another name is
  // a miss inside a loaded atlas and not a failed load.
  ui.engine->Assets().RegisterLoader<SpriteAtlas>([](AssetStore&, const std::string& a) {
    auto coin = std::make_shared<Sprite>();
    coin->name = "Coin";
    return FromResult(std::make_shared<const SpriteAtlas>(
        a, std::vector<std::pair<std::string, SpritePtr>>{{"Coin", coin}}));
  });
  auto& image = ui.Element(*ui.root, "Icon", {}).AddComponent<UiImage>();
  image.LoadSprite("Props.atlas.json", "Coin");
  EXPECT_EQ(Must(image.GetSprite().get()).name, "Coin");
  EXPECT_EQ(image.SpriteAddress(), "Props.atlas.json#Coin");
  image.LoadSprite("Props.atlas.json", "Crown");
  EXPECT_EQ(Must(image.GetSprite().get()).name, "Coin");  // kept
  EXPECT_EQ(ui.log.Count(LogLevel::Error,
                         "UI image: cannot load sprite 'Props.atlas.json#Crown': atlas "
                         "Props.atlas.json has no sprite 'Crown'"),
            1);
}

TEST(UiImageSprite, AStaleLoadDoesNotReplaceALaterSprite) {
  UiWorld ui;
  SpriteLoads loads;
  loads.Install(*ui.engine);
  auto& image = ui.Element(*ui.root, "Icon", {}).AddComponent<UiImage>();
  image.LoadSprite("Ui/Slow.svg");
  auto chosen = std::make_shared<Sprite>();
  image.SetSprite(chosen);
  // The earlier request finishes after another sprite has been set by hand. The frame that follows
  // gives the late result its chance to be applied, and it must be ignored.
  loads.pending.back().SetResult(std::make_shared<Sprite>());
  ui.Frames(1);
  EXPECT_EQ(image.GetSprite(), chosen);
}

TEST(UiImageSprite, AFailedLoadIsLoggedAndKeepsThePicture) {
  UiWorld ui;
  SpriteLoads loads;
  loads.Install(*ui.engine);
  auto& image = ui.Element(*ui.root, "Icon", {}).AddComponent<UiImage>();
  auto kept = std::make_shared<Sprite>();
  image.SetSprite(kept);
  image.LoadSprite("Ui/Missing.svg");
  loads.pending.back().SetError(std::make_exception_ptr(AssetError("no such file")));
  ui.Frames(1);
  EXPECT_EQ(image.GetSprite(), kept);
  EXPECT_EQ(ui.log.Count(LogLevel::Error, "Ui/Missing.svg"), 1);
}

NodeSpec TreeNode(std::string name, std::vector<std::pair<std::string, nlohmann::json>> components,
                  std::vector<NodeSpec> children = {}) {
  NodeSpec n;
  n.name = std::move(name);
  // Components keep the order given, and they share the path /c, which is what error messages can
  // point to.
  for (auto& [type, settings] : components) n.components.push_back({type, settings, "/c"});
  n.children = std::move(children);
  return n;
}

// Some parts are awkward on purpose: the slider is listed before its own RectTransform and refers
// to its fill by the name of a child. The sprite is optional so that a tree can be checked with no
// sprite loader registered.
NodeSpec MenuTree(nlohmann::json scrollSettings, bool withSprite) {
  using J = nlohmann::json;
  J image = {{"color", "#ff8800"}};
  if (withSprite) image["sprite"] = "Ui/Play.svg";
  return TreeNode(
      "Menu", {{"Canvas", J{{"sortOrder", 2}}}},
      {TreeNode("Play",
                {{"RectTransform", J{{"anchoredPosition", {0, -300}}, {"sizeDelta", {400, 100}}}},
                 {"UiImage", image},
                 {"UiButton", J{{"interactable", false}}}}),
       TreeNode(
           "Volume",
           {{"UiSlider",
             J{{"min", 0}, {"max", 10}, {"value", 4}, {"wholeNumbers", true}, {"fill", "Fill"}}},
            {"RectTransform", J{{"sizeDelta", {800, 40}}}}},
           {TreeNode("Fill",
                     {{"RectTransform", J{{"anchorMin", {0, 0}}, {"anchorMax", {0, 1}}}}})}),
       TreeNode("List", {{"UiScrollView", scrollSettings}},
                {TreeNode("Content", {{"RectTransform", J{{"sizeDelta", {0, 900}}}}})})});
}

TEST(UiTemplates, RegisteredComponentsBuildFromSettings) {
  UiWorld ui;
  SpriteLoads loads;
  // Makes the sprite load finish at once, so the picture is expected right after instantiation
  // with no frame in between.
  loads.cached = true;
  loads.Install(*ui.engine);
  RegisterUiComponents();
  ObjectTemplate tmpl("Ui/Menu.tmpl.json", &ui.engine->Assets(),
                      MenuTree({{"movement", "clamped"}, {"inertia", false}}, true));
  Node& menu = Instantiate(tmpl, ui.engine->Scenes().Active());

  EXPECT_EQ(Must(menu.GetComponent<Canvas>()).SortOrder(), 2);
  Node& play = *menu.Find("Play");
  ExpectRect(Must(play.GetComponent<RectTransform>()).CanvasRect(), {{-200, -350}, {200, -250}},
             "play");
  EXPECT_EQ(Must(play.GetComponent<UiImage>()).GetColor(), Color::Hex(0xff8800));
  ASSERT_TRUE(Must(play.GetComponent<UiImage>()).GetSprite());
  EXPECT_EQ(loads.asked, std::vector<std::string>{"Ui/Play.svg"});
  EXPECT_FALSE(Must(play.GetComponent<UiButton>()).Interactable());
  auto& slider = Must(Must(menu.Find("Volume")).GetComponent<UiSlider>());
  EXPECT_EQ(slider.Value(), 4);
  EXPECT_EQ(slider.FillRect(), menu.Find("Volume/Fill")->GetComponent<RectTransform>());
  // A value of 4 in a range of 0 to 10 is 0.4, so the fill found by name must already have been
  // sized from the value in the settings.
  EXPECT_FLOAT_EQ(slider.FillRect()->AnchorMax().x, 0.4f);
  auto& view = Must(Must(menu.Find("List")).GetComponent<UiScrollView>());
  EXPECT_EQ(view.Content(), menu.Find("List/Content")->GetComponent<RectTransform>());
  EXPECT_EQ(view.GetMovement(), UiScrollView::Movement::Clamped);
  EXPECT_FALSE(view.Inertia());
  // Play is not interactable here, yet it is still what the pointer hits; being disabled does not
  // make a button transparent to input.
  EXPECT_EQ(ui.engine->GetInput().HitTestUi(CenterOf(play)), &play);
}

TEST(UiTemplates, BadSettingsNameTheField) {
  UiWorld ui;
  RegisterUiComponents();
  struct Bad {
    nlohmann::json settings;
    const char* field;
  };
  // One case each for an unknown word, a reference to a child that does not exist and a value of
  // the wrong type.
  const Bad cases[] = {{{{"movement", "bouncy"}}, "movement"},
                       {{{"content", "Nowhere"}}, "content"},
                       {{{"decelerationRate", "fast"}}, "decelerationRate"}};
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.field);
    ObjectTemplate tmpl("Ui/Menu.tmpl.json", &ui.engine->Assets(), MenuTree(b.settings, false));
    try {
      CheckTemplate(tmpl);
      // Reached only if the check did not throw, so settings accepted by mistake fail the test.
      ADD_FAILURE() << "accepted";
    } catch (const TemplateError& e) {
      // Looks for the field between a slash and a colon, as in "/movement: ", so the message has
      // to give it as the end of a path and not merely mention the word.
      EXPECT_NE(std::string(e.what()).find(std::string("/") + b.field + ": "), std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
