#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipFile.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/fx/RegisterComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "support/EngineFixture.h"
#include "support/FileBytes.h"
#include "support/Must.h"

using namespace engine;
using testing::HasSubstr;
using testing::StartsWith;
using testing_support::EngineFixture;

using testing_support::Must;

namespace {

// Slightly over a sixtieth of a second, so round counts land just past round times: 15 frames are
// 250,005 microseconds and 60 are 1,000,020. Tests that expect a change at 0.25 s or 1 s rely on
// that small excess.
constexpr Micros kFrame = 16'667;  // what f.Frames() steps by

std::filesystem::path FixturesDir() {
  return testing_support::FixtureDir("anim");
}

// The name is all that a test can tell such a sprite by, and Shown() returns it.
SpritePtr NamedSprite(std::string name) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  return s;
}

// An engine on the clip fixtures, with sprites (no textures) served at once by address and a
// stand-in atlas holding the "Wave" frames.
struct AnimFixture : EngineFixture {
  // The root and the clip loader come from the real code. The sprite loader gives back a sprite
  // named after its address, so a frame's file name in a clip is what Shown() later reports.
  AnimFixture() {
    AssetStore& store = engine->Assets();
    store.SetRoot(FixturesDir());
    RegisterAnimationLoaders(store);
    store.RegisterLoader<Sprite>(
        [](AssetStore&, const std::string& a) { return FromResult<SpritePtr>(NamedSprite(a)); });
    // Whatever address is asked for, the same two sprites come back. FromResult() is finished on
    // return, so no frame has to run before a clip that uses them is ready.
    store.RegisterLoader<SpriteAtlas>([](AssetStore&, const std::string& a) {
      return FromResult(std::make_shared<const SpriteAtlas>(
          a, std::vector<std::pair<std::string, SpritePtr>>{{"WaveA", NamedSprite("WaveA")},
                                                            {"WaveB", NamedSprite("WaveB")}}));
    });
  }
  AnimatorControllerPtr Clips() {
    // Result() is taken straight away, without running a frame, because this load has finished by
    // the time it returns.
    return engine->Assets().Load<AnimatorController>("Hamster.anim.json").Result();
  }
  // A node with a sprite renderer and an animator on the hamster's clips.
  Animator& Hamster(Node*& node) {
    node = &NewNode("hamster");
    // Added before the animator, which shows the first picture of its default state as soon as it
    // has its clips, before any frame has run.
    node->AddComponent<SpriteRenderer>();
    return node->AddComponent<Animator>(Clips());
  }
  std::string Shown(Node& n) {
    auto& s = Must(n.GetComponent<SpriteRenderer>()).GetSprite();
    return s ? s->name : "";
  }
};

void ExpectNear(Vec3 got, Vec3 want, const char* what) {
  EXPECT_TRUE(NearlyEqual(got, want, 1e-3f))
      << what << ": (" << got.x << ", " << got.y << ", " << got.z << ") not (" << want.x << ", "
      << want.y << ", " << want.z << ")";
}

// Brings angles above 180 back below zero, so that 350 reads as -10 and can be compared with a
// clip's own negative values.
float ZDegrees(const Node& n) {
  float z = n.LocalEulerAngles().z;
  return z > 180 ? z - 360 : z;
}

}  // namespace

TEST(Animator, StartsInTheDefaultStateAndSwitchesByName) {
  AnimFixture f;
  Node* n;
  Animator& a = f.Hamster(n);
  EXPECT_EQ(a.CurrentState(), "Idle");
  EXPECT_EQ(f.Shown(*n), "Art/Idle0.svg");

  // Moves Idle's time away from 0, so that the 0 found after Play() can only come from the switch.
  f.Frames(10);
  a.Play("Hop");
  EXPECT_EQ(a.CurrentState(), "Hop");
  EXPECT_EQ(a.StateTime(), 0.0);  // from its start
  f.Frames(6);
  a.Play("Hop");  // again: from the start again
  EXPECT_EQ(a.StateTime(), 0.0);

  // An unknown name is refused with a warning and the running state goes on; it neither stops nor
  // falls back to the default.
  a.Play("Sleep");
  EXPECT_EQ(a.CurrentState(), "Hop");
  EXPECT_EQ(f.log.Count(LogLevel::Warning, "no state 'Sleep' in Hamster.anim.json"), 1);
  EXPECT_TRUE(a.HasState("Wave"));
  EXPECT_FALSE(a.HasState("Sleep"));
}

TEST(Animator, TracksSetTheLocalTransformAndTheSpritesAlpha) {
  AnimFixture f;
  Node* n;
  Animator& a = f.Hamster(n);
  // A position no track would give. Its being gone right after Play() shows that the first pose is
  // applied at once, without waiting for a frame, and that the track sets the position instead of
  // adding to it.
  n->SetLocalPosition({7, 7, 7});
  a.Play("Hop");
  ExpectNear(n->LocalPosition(), {0, 0, 0}, "position at the start");
  ExpectNear(n->LocalScale(), {1, 1, 1}, "scale at the start");

  f.Frames(15);  // 0.250005 s
  // The track runs to (2, 4, 0) at 1 s, so a quarter of the way is (0.5, 1, 0). The scale below is
  // a quarter of the way from (1, 1, 1) to (2, 3, 1): 1 + 0.25 x 1 and 1 + 0.25 x 2.
  ExpectNear(n->LocalPosition(), {0.5f, 1.f, 0}, "position, linear");
  // The first scale key eases in: a quarter of the way at half its span.
  ExpectNear(n->LocalScale(), {1.25f, 1.5f, 1.f}, "scale, eased");
  EXPECT_NEAR(ZDegrees(*n), 22.5f, 1e-2f);
  EXPECT_NEAR(Must(n->GetComponent<SpriteRenderer>()).GetAlpha(), 0.75f, 1e-4f);
  // Hop has no frames: the picture is left alone.
  EXPECT_EQ(f.Shown(*n), "Art/Idle0.svg");
}

// The same clips serve scene nodes and UI elements. What differs is where the values go: with a
// rect the position track drives the anchored position, and pictures and alpha go to the image.
TEST(Animator, OnAUiElementItMovesTheRectAndPosesTheImage) {
  AnimFixture f;
  Node& n = f.NewNode("badge");
  n.SetLocalPosition({7, 7, 7});
  RectTransform& rect = RequireRectTransform(n);
  UiImage& image = n.AddComponent<UiImage>();
  Animator& a = n.AddComponent<Animator>(f.Clips());
  // Idle's frames go to the image.
  EXPECT_EQ(Must(image.GetSprite().get()).name, "Art/Idle0.svg");
  // Idle shows 4 pictures a second. Fifteen frames are 0.250005 s, just into the second picture;
  // fourteen would still show the first.
  f.Frames(15);
  EXPECT_EQ(Must(image.GetSprite().get()).name, "Art/Idle1.svg");

  a.Play("Hop");
  f.Frames(15);  // 0.250005 s
  // The position track lays the element out (canvas units); the node's position is untouched.
  EXPECT_NEAR(rect.AnchoredPosition().x, 0.5f, 1e-3f);
  EXPECT_NEAR(rect.AnchoredPosition().y, 1.f, 1e-3f);
  ExpectNear(n.LocalPosition(), {7, 7, 7}, "the node's own position");
  ExpectNear(n.LocalScale(), {1.25f, 1.5f, 1.f}, "scale");
  // 0.75 x 255 is 191.25, stored as 191, which reads back as 0.749. The tolerance allows for that
  // and is still under one step of 1/255.
  EXPECT_NEAR(image.GetAlpha(), 0.75f, 3e-3f);  // a colour's alpha is 8 bits
}

namespace {

// The state time is speed x frames x 16,667 microseconds, stopped at Hop's length of 1 s, and x is
// twice that time.
struct SpeedCase {
  float speed;
  int frames;
  double stateTime;
  float x;  // Hop's position track runs from 0 to 2 over 1 s
};

// GoogleTest finds this overload by the argument's type and uses it to describe a failing case;
// without it the raw bytes would be printed.
void PrintTo(const SpeedCase& c, std::ostream* os) {
  *os << "speed " << c.speed << " for " << c.frames << " frames";
}

class AnimatorSpeed : public testing::TestWithParam<SpeedCase> {};

}  // namespace

TEST_P(AnimatorSpeed, ScalesHowFastTheStateRuns) {
  const SpeedCase& c = GetParam();
  AnimFixture f;
  Node* n;
  Animator& a = f.Hamster(n);
  // Set before Play(), so the case also shows that starting a state does not put the speed back to
  // 1.
  a.SetSpeed(c.speed);
  a.Play("Hop");
  f.Frames(c.frames);
  // Each frame's step is rounded to whole microseconds.
  EXPECT_NEAR(a.StateTime(), c.stateTime, 1e-4);
  EXPECT_NEAR(n->LocalPosition().x, c.x, 1e-4f);
}

// At half speed a step is 8333.5 microseconds before rounding, so 30 steps can be 15 microseconds
// off, well within the tolerance. At speed 3 the 30 frames would reach 1.50003 s, and the state is
// held at 1.
INSTANTIATE_TEST_SUITE_P(Animator, AnimatorSpeed,
                         testing::Values(SpeedCase{1, 15, 0.250005, 0.50001f},
                                         SpeedCase{2, 15, 0.50001, 1.00002f},
                                         SpeedCase{0.5f, 30, 0.2500025, 0.500005f},
                                         SpeedCase{0, 30, 0, 0},
                                         SpeedCase{3, 30, 1.0, 2.f}));  // held at its end

TEST(Animator, SpeedFollowsScaledTime) {
  AnimFixture f;
  Node* n;
  Animator& a = f.Hamster(n);
  a.Play("Hop");
  // The animator's own speed stays 1 here. Thirty frames of real steps make 0.500010 s, halved by
  // the time scale to about 0.25.
  f.engine->GetTime().SetTimeScale(0.5f);
  f.Frames(30);
  EXPECT_NEAR(a.StateTime(), 0.25, 1e-4);
}

TEST(Animator, ALoopingStateWrapsAndShowsItsFramesInTurn) {
  AnimFixture f;
  Node* n;
  Animator& a = f.Hamster(n);
  // Two frames at 4 per second: 0.5 s a loop.
  std::vector<std::string> shown;
  // Each turn ends just past a change of picture: 0.250005 s, then 0.50001 s, which has wrapped to
  // the first picture, and so on through two loops.
  for (int i = 0; i < 4; ++i) {
    f.Frames(15);
    shown.push_back(f.Shown(*n));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Art/Idle1.svg", "Art/Idle0.svg", "Art/Idle1.svg",
                                             "Art/Idle0.svg"}));
  // 60 frames are 1,000,020 microseconds; less two loops of 500,000, that leaves 20. A wrap that
  // went back to 0 would lose such remainders and let the loop drift behind the clock.
  EXPECT_NEAR(a.StateTime(), MicrosToSeconds(60 * kFrame - 2 * 500'000), 1e-9);
  EXPECT_FALSE(a.IsFinished());
}

TEST(Animator, AHoldingStateStopsOnItsLastPoseAndSaysSoOnce) {
  AnimFixture f;
  Node* n;
  Animator& a = f.Hamster(n);
  std::vector<std::string> finished;
  a.Finished().Connect([&](const std::string& s) { finished.push_back(s); });
  a.Play("Hop");
  // 59 frames are 983,353 microseconds, the last count before the end. The next frame crosses 1 s,
  // which pins the signal to the very frame in which the state ends.
  f.Frames(59);  // 0.983 s
  EXPECT_FALSE(a.IsFinished());
  EXPECT_TRUE(finished.empty());
  f.Frames(1);  // 1.00002 s
  EXPECT_TRUE(a.IsFinished());
  EXPECT_EQ(finished, std::vector<std::string>{"Hop"});
  // Compared exactly: the time is cut to the clip's length and does not stay at 1.00002.
  EXPECT_EQ(a.StateTime(), 1.0);
  ExpectNear(n->LocalPosition(), {2, 4, 0}, "the last pose");
  EXPECT_EQ(Must(n->GetComponent<SpriteRenderer>()).GetAlpha(), 0.f);

  // The state goes on being finished during these frames, yet the signal must not come again.
  // Playing it once more clears the finished mark.
  f.Frames(30);
  EXPECT_EQ(finished.size(), 1u);
  a.Play("Hop");
  EXPECT_FALSE(a.IsFinished());
}

// Pictures and rotation are read from one state time, so both have to match the same instant after
// the six frames.
TEST(Animator, FramesFromAnAtlasAndTrackKeysTogether) {
  AnimFixture f;
  Node* n;
  Animator& a = f.Hamster(n);
  a.Play("Wave");
  EXPECT_EQ(f.Shown(*n), "WaveA");
  EXPECT_NEAR(ZDegrees(*n), -10.f, 1e-3f);
  f.Frames(6);  // 0.100002 s
  EXPECT_EQ(f.Shown(*n), "WaveB");
  // The rotation goes from -10 to 10 degrees in 0.25 s; at 0.1 s that is two fifths of the way,
  // about -2.
  EXPECT_NEAR(ZDegrees(*n), -10.f + 20.f * 0.100002f / 0.25f, 1e-2f);
}

TEST(Animator, SwitchedOnAgainItStartsTheDefaultStateUnlessAskedWhileOff) {
  AnimFixture f;
  Node* n;
  Animator& a = f.Hamster(n);
  a.Play("Hop");
  f.Frames(10);
  n->SetActive(false);
  f.Frames(10);
  // Twenty frames have passed since Play(), but only the ten while the node was on count.
  EXPECT_NEAR(a.StateTime(), MicrosToSeconds(10 * kFrame), 1e-9);  // off: it does not advance
  // Hop was asked for before the node went off, so it is forgotten. A state asked for while the
  // node is off, as below, is kept and takes the place of the default.
  n->SetActive(true);
  EXPECT_EQ(a.CurrentState(), "Idle");

  n->SetActive(false);
  a.Play("Wave");
  n->SetActive(true);
  EXPECT_EQ(a.CurrentState(), "Wave");
  f.Frames(3);
  // Wave's time counts from the moment the node came back on, so three frames give exactly three
  // steps.
  EXPECT_NEAR(a.StateTime(), MicrosToSeconds(3 * kFrame), 1e-9);
}

TEST(Animator, AStateAskedForBeforeTheClipsLoadPlaysWhenTheyArrive) {
  AnimFixture f;
  // Fetched before the loader is replaced below, since from then on a load of clips gets the task
  // that waits for slow.
  AnimatorControllerPtr clips = f.Clips();
  TaskSource<AnimatorControllerPtr> slow;
  // Hands out a task that stays open until the test calls SetResult(), which lets it choose the
  // moment the clips arrive.
  f.engine->Assets().RegisterLoader<AnimatorController>(
      [&](AssetStore&, const std::string&) { return slow.GetTask(); });
  Node& n = f.NewNode("n");
  n.AddComponent<SpriteRenderer>();
  auto& a = n.AddComponent<Animator>();
  a.SetController(std::string("Slow.anim.json"));
  a.Play("Hop");
  EXPECT_TRUE(a.IsLoading());
  // While the clips load there is nothing to check the name against, so the wish itself is
  // reported as the current state.
  EXPECT_EQ(a.CurrentState(), "Hop");
  // Frames that pass during the load must not count: the state time is still 0 once the clips are
  // there.
  f.Frames(5);

  // The waiting animator takes the clips inside this call; the checks that follow run before any
  // further frame.
  slow.SetResult(clips);
  EXPECT_FALSE(a.IsLoading());
  EXPECT_EQ(a.CurrentState(), "Hop");
  EXPECT_EQ(a.StateTime(), 0.0);
  f.Frames(15);
  EXPECT_NEAR(n.LocalPosition().x, 0.50001f, 1e-4f);
}

TEST(Animator, AnAnimatorDestroyedWhileItsClipsLoadIsLeftAlone) {
  AnimFixture f;
  AnimatorControllerPtr clips = f.Clips();
  TaskSource<AnimatorControllerPtr> slow;
  f.engine->Assets().RegisterLoader<AnimatorController>(
      [&](AssetStore&, const std::string&) { return slow.GetTask(); });
  Node& n = f.NewNode("n");
  n.AddComponent<Animator>().SetController(std::string("Slow.anim.json"));
  n.Destroy();
  // Gives the destruction a frame to be carried out, so that the clips arrive after the animator
  // has gone. The load still holds whatever it was to do on arrival, and that must not touch the
  // animator.
  f.Frames(1);
  slow.SetResult(clips);  // under AddressSanitizer a write to the freed animator fails
  EXPECT_EQ(f.log.Count(LogLevel::Error, ""), 0);
}

namespace {

// A faulty clip under Errors/ and the part of the message it must give: the place in the JSON,
// then what is wrong there.
struct BadClip {
  const char* file;
  const char* problem;
};

void PrintTo(const BadClip& c, std::ostream* os) {
  *os << c.file;
}

class AnimatorClipErrors : public testing::TestWithParam<BadClip> {};

}  // namespace

TEST_P(AnimatorClipErrors, NameTheFileThePlaceAndTheField) {
  AnimFixture f;
  const std::string address = std::string("Errors/") + GetParam().file;
  auto load = f.engine->Assets().Load<AnimatorController>(address);
  ASSERT_TRUE(load.IsFaulted());
  try {
    load.Result();
  } catch (const AssetError& e) {
    EXPECT_THAT(e.what(), StartsWith(address));
    EXPECT_THAT(e.what(), HasSubstr(GetParam().problem));
  }

  // An animator given the file logs the same and stays still.
  Node& n = f.NewNode("n");
  auto& a = n.AddComponent<Animator>();
  a.SetController(address);
  // Once in all, counting both the direct load above and the animator's own attempt.
  EXPECT_EQ(f.log.Count(LogLevel::Error, GetParam().problem), 1);
  EXPECT_EQ(a.Controller(), nullptr);
  // An animator left without a controller still gets its updates, and has to come through them.
  f.Frames(2);
}

// Places are written as paths into the JSON with list positions from 0, so scale/1 is the second
// scale key. A misspelt field is an error and not skipped, which is how "lop" gets noticed.
INSTANTIATE_TEST_SUITE_P(
    Animator, AnimatorClipErrors,
    testing::Values(
        BadClip{"NotJson.anim.json", "line 2 column 1: syntax error"},
        BadClip{"NoStates.anim.json", "/states: missing"},
        BadClip{"UnknownField.anim.json", "/states/Idle/lop: unknown field"},
        BadClip{"KeysOutOfOrder.anim.json", "/states/Pop/scale/1/time: keys must be in time order"},
        BadClip{"BadValue.anim.json", "/states/Pop/position/0/value: expected [x, y] or [x, y, z]"},
        BadClip{"UnknownEase.anim.json", "/states/Pop/alpha/0/ease: unknown ease 'Wobble'"},
        BadClip{"NoSuchDefault.anim.json", "/default: no state named 'Run'"},
        BadClip{"NamesWithoutRate.anim.json",
                "/states/Idle/frameRate: frames given by name alone need a frameRate"},
        BadClip{"NegativeTime.anim.json",
                "/states/Idle/rotation/0/time: expected seconds from 0 to 3600"}));

// Pictures given by rate each last their share, so three at 10 a second make 0.3 s, the last one's
// tenth included. With explicit times nothing is added after the last, and the longest part
// decides: frames to 2 s against alpha to 1.5 s gives 2.
TEST(Animator, AClipWithoutALengthLastsToItsLastKeyOrFrame) {
  auto c = ParseAnimatorController(R"({"states": {
      "Blink": {"frameRate": 10, "frames": ["a.svg", "b.svg", "c.svg"]},
      "Nod": {"rotation": [{"time": 0, "value": 0}, {"time": 0.75, "value": 5}]},
      "Both": {"frames": [{"time": 0, "sprite": "a.svg"}, {"time": 2, "sprite": "b.svg"}],
               "alpha": [{"time": 0, "value": 1}, {"time": 1.5, "value": 0}]}}})",
                                   "Inline.anim.json");
  EXPECT_EQ(c.defaultState, "Blink");  // the first in the file
  EXPECT_FLOAT_EQ(c.Find("Blink")->length, 0.3f);
  EXPECT_FLOAT_EQ(c.Find("Nod")->length, 0.75f);
  EXPECT_FLOAT_EQ(c.Find("Both")->length, 2.f);
}

TEST(Animator, TemplateSettingsPickTheClipsAndTheFirstState) {
  AnimFixture f;
  // Fills the registry that Find() searches, so it has to come first.
  RegisterRenderComponents();
  const ComponentFactory* make = ComponentRegistry::Find("Animator");
  ASSERT_NE(make, nullptr);
  // The file and the place given here lead the error text; the reader adds the field's name, which
  // gives "/components/1/clip" further down.
  TemplateContext ctx{"Test.tmpl.json", "/components/1", &f.engine->Assets()};
  auto settings = nlohmann::json::parse(R"({"clip": "Hamster.anim.json", "state": "Wave",
                                            "speed": 2})");
  SettingsReader reader(settings, ctx);
  Node& n = f.NewNode("n");
  n.AddComponent<SpriteRenderer>();
  (*make)(n, reader);
  reader.Finish();
  auto* a = n.GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->CurrentState(), "Wave");
  EXPECT_EQ(a->Speed(), 2.f);

  auto missing = nlohmann::json::parse(R"({"clip": "Nope.anim.json"})");
  SettingsReader bad(missing, ctx);
  try {
    (*make)(f.NewNode("m"), bad);
    // Reached only if making the component did not throw; without it an accepted bad file would
    // pass unnoticed.
    ADD_FAILURE() << "a missing clip file was accepted";
  } catch (const TemplateError& e) {
    EXPECT_THAT(e.what(),
                HasSubstr("Test.tmpl.json /components/1/clip: no asset 'Nope.anim.json'"));
  }
}

TEST(Animator, TheDocumentedExampleReads) {
  AnimFixture f;
  // Keeps the controller alive for the rest of the test, as idle and hop point into it.
  auto c = f.engine->Assets().Load<AnimatorController>("Example.anim.json").Result();
  EXPECT_EQ(c->defaultState, "Idle");
  const AnimationClip* idle = c->Find("Idle");
  const AnimationClip* hop = c->Find("Hop");
  // Fatal, because Find() gives a pointer that is null for a missing state and the lines below
  // follow it.
  ASSERT_TRUE(idle && hop);
  EXPECT_TRUE(idle->loop);
  EXPECT_FLOAT_EQ(idle->length, 0.5f);
  ASSERT_EQ(idle->frames.size(), 3u);
  // Three pictures at 6 a second: the third starts at 2/6 s and ends at 3/6, the length of 0.5 s
  // checked above.
  EXPECT_FLOAT_EQ(idle->frames[2].time, 2.f / 6.f);
  EXPECT_EQ(idle->frames[2].sprite.atlas, "HamsterSpriteAtlas/Hamster.atlas.json");
  EXPECT_EQ(idle->frames[2].sprite.sprite, "Idle2");
  EXPECT_FALSE(hop->loop);
  EXPECT_FLOAT_EQ(hop->length, 0.4f);
  EXPECT_EQ(hop->position.keys[1].ease, Ease::InQuad);
  EXPECT_TRUE(NearlyEqual(hop->scale.Sample(0), {1.1f, 0.9f, 1.f}));
  // The scale is back to normal at 0.3 s, before the hop ends at 0.4 s. The rotation is sampled at
  // half that length, where it has made half a turn.
  EXPECT_TRUE(NearlyEqual(hop->scale.Sample(0.3f), {1, 1, 1}));
  EXPECT_FLOAT_EQ(hop->rotation.Sample(0.2f), 180.f);
}
