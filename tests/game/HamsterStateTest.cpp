// The hamster's state machine as a player meets it: which value makes which state, the
// tutorial's own decisions, where the finger holds a hamster, and the merge as it is seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/assets/ResourceStation.h"
#include "game/board/Hamster.h"
#include "game/board/IPlaceBox.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/board/SellGroup.h"
#include "game/core/Common.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/ValueSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tutorial/TutorialSystem.h"
#include "support/BoardGame.h"
#include "support/Must.h"

using namespace game;
using engine::LogLevel;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::Must;
using testing_support::TestTrack;

namespace {

using S = eHamsterState;
// The lesson's end returns the other hamsters to their normal states; that comes with the lesson.
constexpr S kAny = S(-1);

BoardGame::Options With(TestTrack& track) {
  BoardGame::Options o;
  o.track = &track;
  return o;
}

// The hamster's body on screen, in world units.
engine::Vec2 BodyOf(const Hamster& h) {
  return Must(h.TransformSortingGroup()).Position().xy();
}

std::string SpriteName(const engine::SpriteRenderer* r) {
  return r && r->GetSprite() ? r->GetSprite()->name : "";
}

// The active particle objects of that name, where they are.
std::vector<engine::Vec3> ParticlesNamed(BoardGame& g, const std::string& name) {
  std::vector<engine::Vec3> out;
  g.H().Engine().Scenes().Visit([&](engine::Node& n) {
    if (n.Name() == name && n.ActiveInHierarchy()) out.push_back(n.Position());
  });
  return out;
}

}  // namespace

TEST(HamsterStates, EveryValueMakesItsOwnStateAndTheRestTheBaseOne) {
  BoardGame g(BoardSave().Hamster(0, "Hamster1_1"));
  Hamster& h = Must(g.HamsterAt(0));
  Place& place = g.At(1);
  // The states that need a target place, and those that do not.
  const std::set<int> aimed = {4, 5, 7, 14, 16, 22, 24, 30, 32};
  for (int v = -1; v <= 35; ++v) {
    SCOPED_TRACE(v);
    const S s = S(v);
    const bool known = v >= 1 && v <= 33;
    const bool needsPlace = aimed.count(v) > 0;
    EXPECT_EQ(MakeHamsterState(h, s)->State(), known && !needsPlace ? s : S::None);
    EXPECT_EQ(MakeHamsterState(h, s, &place)->State(), needsPlace ? s : S::None);
    EXPECT_EQ(MakeHamsterState(h, s, nullptr)->State(), S::None) << "no place, no aim";
  }
  // The names the logs use.
  EXPECT_EQ(HamsterStateName(S::TutorialRunCheckHamster), "TutorialRunCheckHamster");
  EXPECT_EQ(HamsterStateName(S::None), "None");
  // The base state ignores the finger: a hamster put in it stays there.
  h.SetState(S::Sell, nullptr);
  EXPECT_EQ(h.GetNowState(), S::None);
  g.H().DragWorld(g.WorldOf(0), g.WorldOf(2));
  g.Settle(0.5);
  EXPECT_EQ(g.HamsterAt(0), &h);
  EXPECT_EQ(h.GetNowState(), S::None);
  EXPECT_TRUE(g.At(2).IsEmpty());
}

// Where a tutorial hamster is let go: the tutorial takes neither empty places nor boxes, sends a
// hamster running only once the first merge is done, and counts a sale as its lesson. Before the
// first merge the board holds the pair the step needs (a record without it is given it again).
TEST(HamsterStates, TheTutorialsOwnDropDecisions) {
  const std::string H1 = "Hamster1_1", H2 = "Hamster1_2";
  const auto kBought = eFeatureTip(1 | 2);           // bought two, nothing merged yet
  const auto kMerged = eFeatureTip(1 | 2 | 4);       // the first merge done
  const auto kAll = testing_support::kTutorialDone;  // with the sale lesson started by hand
  const struct {
    const char* what;
    eFeatureTip tips;
    BoardSave save;
    int to;           // the target place; -1 the track, -2 the sell area
    bool saleLesson;  // the board switched to its tutorial states after the tutorial
    std::vector<std::string> after;
    std::vector<S> states;  // of places 0 and 1 (None: no hamster; kAny: not asked)
    eFeatureTip touched;    // a tip marked by the drop, None for none
  } cases[] = {
      {"an empty place",
       kBought,
       BoardSave().Hamster(0, H1).Hamster(3, H1),
       2,
       false,
       {H1, "", "", H1},
       {S::TutorialIdle, S::None},
       eFeatureTip::None},
      {"a box",
       kBought,
       BoardSave().Hamster(0, H1).Box(1, eBoxType::Tutorial, H2).Hamster(3, H1),
       1,
       false,
       {H1, "box:" + H2, "", H1},
       {S::TutorialIdle, S::None},
       eFeatureTip::None},
      {"another kind, idle: a swap",
       kBought,
       BoardSave().Hamster(0, H1).Hamster(1, H2).Hamster(3, H1),
       1,
       false,
       {H2, H1, "", H1},
       {S::TutorialIdle, S::TutorialIdle},
       eFeatureTip::None},
      {"its twin: a merge that marks the step",
       kBought,
       BoardSave().Hamster(0, H1).Hamster(1, H1),
       1,
       false,
       {"", H2, "", ""},
       {S::None, S::TutorialIdle},
       eFeatureTip::DragToMerge1},
      {"the track before the first merge",
       kBought,
       BoardSave().Hamster(0, H1).Hamster(3, H1),
       -1,
       false,
       {H1, "", "", H1},
       {S::TutorialIdle, S::None},
       eFeatureTip::None},
      {"the track after it",
       kMerged,
       BoardSave().Hamster(0, H1),
       -1,
       false,
       {H1, "", "", ""},
       {S::TutorialRunning, S::None},
       eFeatureTip::DragToTrack1},
      {"the sell area during the sale lesson",
       kAll,
       BoardSave().Hamster(0, H1).Hamster(1, H2),
       -2,
       true,
       {"", H2, "", ""},
       {S::None, kAny},
       eFeatureTip::Sale},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestTrack track;
    BoardSave save = c.save;
    save.tips = c.tips;
    save.maxHamster = H2;
    BoardGame g(save, With(track));
    g.Settle(0.5);  // restored tutorial hamsters glide onto their places first
    if (c.saleLesson) g.Board().ChangeAllHamsterState();
    ASSERT_EQ(Must(g.HamsterAt(0)).GetNowState(), S::TutorialIdle);
    const engine::Vec2 to = c.to == -1   ? TestTrack::kZoneCentre
                            : c.to == -2 ? SellGroup::Instance().SellPos().xy()
                                         : g.WorldOf(c.to);
    g.DragTo(0, to);
    std::vector<std::string> board;
    for (Place* p : g.Board().Places())
      board.push_back(p->GetBox()       ? "box:" + p->GetBox()->HamsterID()
                      : p->GetHamster() ? p->GetHamster()->ID
                                        : "");
    EXPECT_EQ(board, c.after);
    for (int i = 0; i < 2; ++i) {
      Hamster* h = g.HamsterAt(i);
      if (c.states[std::size_t(i)] != kAny) {
        EXPECT_EQ(h ? h->GetNowState() : S::None, c.states[std::size_t(i)]) << "place " << i;
      }
      if (h) {
        EXPECT_EQ(h->GetPlace(), &g.At(i));
      }
    }
    TutorialSystem& t = TutorialSystem::Instance();
    EXPECT_EQ(t.FeatureTip(), c.tips | c.touched);
    if (c.touched != eFeatureTip::None) {
      EXPECT_EQ(g.H().Log().Count(LogLevel::Info, "TouchTip(" + TipName(c.touched) + ")"), 1);
    }
    EXPECT_EQ(track.runners.size(), c.to == -1 && c.tips == kMerged ? 1u : 0u);
    if (!track.runners.empty()) {
      // The tutorial's run writes its run record like any run: where it was let go, about to
      // run in, so a kill brings it back on the track.
      const PlaceSaveState stored = g.StoredEntry(0);
      EXPECT_TRUE(stored.IsRun);
      EXPECT_EQ(stored.HamsterID, H1);
      EXPECT_NEAR(stored.HamsterRunSaveState.Pos.x, track.runners[0]->pos.x, 1e-4f);
      EXPECT_EQ(stored.HamsterRunSaveState.State, eRunState::Ready);
    }
  }
}

// A tutorial runner dropped on another kind goes home and names that kind in the log; called
// back once the tutorial is over it rests in its normal state, while the lessons run in its
// tutorial one.
TEST(HamsterStates, TutorialRunnersGoHomeFromOtherKindsAndComeBackToTheRightRest) {
  {
    TestTrack track;
    BoardSave save;
    save.tips = eFeatureTip(1 | 2 | 4 | 8 | 32);
    PlaceSaveState running;
    running.HamsterID = "Hamster1_2";
    running.IsRun = true;
    running.HamsterRunSaveState.Pos = {4.4f, 0};
    save.Entry(0, running).Hamster(1, "Hamster1_3");
    BoardGame g(save, With(track));
    g.Settle(0.5);
    Hamster& runner = Must(g.HamsterAt(0));
    ASSERT_EQ(runner.GetNowState(), S::TutorialRunning);
    g.Drag(0, 1);
    EXPECT_EQ(runner.GetNowState(), S::TutorialRunning);
    EXPECT_EQ(Must(g.HamsterAt(1)).ID, "Hamster1_3");
    EXPECT_EQ(track.runners.size(), 1u);
    EXPECT_TRUE(g.H().Log().Contains(LogLevel::Info, "Hamster1_3"));
    // The tutorial is not over: called back, it rests in its tutorial state.
    g.H().TapWorld(g.WorldOf(0));
    g.Settle(0.3);
    EXPECT_EQ(runner.GetNowState(), S::TutorialIdle);
  }
  {
    TestTrack track;
    BoardGame g(BoardSave().Hamster(0, "Hamster1_2"), With(track));
    g.DragTo(0, TestTrack::kZoneCentre);
    Hamster& runner = Must(g.HamsterAt(0));
    ASSERT_EQ(runner.GetNowState(), S::Running);
    g.Board().ChangeAllHamsterState();
    ASSERT_EQ(runner.GetNowState(), S::TutorialRunning);
    g.H().TapWorld(g.WorldOf(0));
    g.Settle(0.3);
    EXPECT_EQ(runner.GetNowState(), S::Idle) << "the tutorial is over and no sale is taught";
    EXPECT_TRUE(track.runners.empty());
  }
}

// The finger holds the hamster where it took it: the offset is taken when an idle hamster is
// picked up, and a running hamster's drag keeps the last one.
TEST(HamsterStates, TheFingerHoldsTheHamsterWhereItTookIt) {
  TestTrack track;
  BoardGame g(BoardSave().Hamster(0, "Hamster1_2"), With(track));
  testing_support::Harness& h = g.H();
  Hamster& hamster = Must(g.HamsterAt(0));
  const engine::Vec2 home = g.WorldOf(0);
  EXPECT_NEAR(hamster.MouseSpacing.x, 0.f, 1e-6f) << "nothing recorded before a drag";
  const engine::Vec2 grip{0.4f, 0.3f};
  h.Down(h.WorldToScreen(home + grip));
  for (const engine::Vec2 at : {home + engine::Vec2{1, 1}, TestTrack::kZoneCentre + grip}) {
    h.Move(h.WorldToScreen(at));
    EXPECT_NEAR(BodyOf(hamster).x, at.x - grip.x, 2e-2f);
    EXPECT_NEAR(BodyOf(hamster).y, at.y - grip.y, 2e-2f);
  }
  EXPECT_NEAR(hamster.MouseSpacing.x, grip.x, 2e-2f);
  EXPECT_NEAR(hamster.MouseSpacing.y, grip.y, 2e-2f);
  h.Up(h.WorldToScreen(TestTrack::kZoneCentre + grip));
  g.Settle(0.5);
  ASSERT_EQ(hamster.GetNowState(), S::Running);
  // Taken elsewhere while it runs, it still hangs from the finger by the first offset.
  const engine::Vec2 other{-0.3f, -0.2f};
  h.Down(h.WorldToScreen(home + other));
  const engine::Vec2 at = home + engine::Vec2{0.8f, 3.f};
  h.Move(h.WorldToScreen(home + other + engine::Vec2{0.1f, 0.5f}));
  h.Move(h.WorldToScreen(at));
  EXPECT_EQ(hamster.GetNowState(), S::RunDrag);
  EXPECT_NEAR(BodyOf(hamster).x, at.x - grip.x, 2e-2f);
  EXPECT_NEAR(BodyOf(hamster).y, at.y - grip.y, 2e-2f);
  h.Up(h.WorldToScreen(at));
  g.Settle(0.5);
  EXPECT_EQ(hamster.GetNowState(), S::Running);
  EXPECT_NEAR(Common::Distance(Must(hamster.TransformSortingGroup()).Position(),
                               g.At(0).GetNode().Position()),
              0.f, 1e-4f)
      << "back home, still running";
}

// A merge as it is seen: the two halves of the old kind part, shake and close, then the sound,
// the two effects above the body, and the next kind on the target place.
TEST(HamsterStates, AMergeShowsItsHalvesPartShakeAndCloseThenTheNewKind) {
  BoardGame g(BoardSave().Hamster(0, "Hamster1_1").Hamster(1, "Hamster1_1"));
  testing_support::Harness& h = g.H();
  auto* audio = dynamic_cast<engine::SilentAudioBackend*>(h.Engine().Audio());
  ASSERT_NE(audio, nullptr);
  const HamsterTable& table = ResourceStation::Table<HamsterTable>();
  ASSERT_TRUE(table.Contains("Hamster1_2"));
  Hamster& merging = Must(g.HamsterAt(0));
  const engine::Vec2 from = h.WorldToScreen(g.WorldOf(0)), to = h.WorldToScreen(g.WorldOf(1));
  h.Down(from);
  h.Move((from + to) * 0.5f);
  h.Move(to);
  h.Up(to);
  ASSERT_EQ(merging.GetNowState(), S::Merging);
  EXPECT_EQ(g.HamsterAt(1), &merging) << "it stands on the target place at once";
  EXPECT_EQ(g.HamsterAt(0), nullptr);
  engine::Node& left = Must(merging.SpriteRendererL()).GetNode();
  engine::Node& right = Must(merging.SpriteRendererR()).GetNode();
  float leftMost = 0, rightMost = 0, shakeY = 0;
  bool oldKindShown = true, bothShown = true;
  int frames = 0;
  auto fused = [&] {
    const std::vector<engine::SilentVoice> sounding = audio->VoicesOn("Sound");
    return std::any_of(sounding.begin(), sounding.end(), [](const engine::SilentVoice& v) {
      return v.clip.find("Fuse") != std::string::npos;
    });
  };
  while (merging.GetNowState() == S::Merging && frames < 120) {
    leftMost = std::min(leftMost, left.LocalPosition().x);
    rightMost = std::max(rightMost, right.LocalPosition().x);
    shakeY =
        std::max({shakeY, std::abs(left.LocalPosition().y), std::abs(right.LocalPosition().y)});
    oldKindShown =
        oldKindShown && SpriteName(merging.SpriteRendererL()) == table.Asset("Hamster1_1");
    bothShown = bothShown && merging.SpriteRendererL()->GetAlpha() == 1.f &&
                merging.SpriteRendererR()->GetAlpha() == 1.f;
    EXPECT_FALSE(fused()) << "the sound comes when the halves have closed";
    h.RunFrames(1);
    ++frames;
  }
  // Three steps of 0.15 s after a frame's wait: about 28 frames at 60 a second.
  EXPECT_GE(frames, 26);
  EXPECT_LE(frames, 34);
  EXPECT_TRUE(oldKindShown && bothShown) << "the halves carry the old kind's picture throughout";
  EXPECT_LE(leftMost, -0.99f);
  EXPECT_GE(leftMost, -1.26f) << "a shake of 0.25 at most around the parted place";
  EXPECT_GE(rightMost, 0.99f);
  EXPECT_GT(shakeY, 0.01f) << "they shake";
  EXPECT_LE(shakeY, 0.26f);
  // Done: the new kind, the halves hidden and closed, then the sound and the effects.
  EXPECT_EQ(merging.GetNowState(), S::Idle);
  EXPECT_EQ(merging.ID, "Hamster1_2");
  EXPECT_NEAR(left.LocalPosition().x, 0.f, 1e-4f);
  EXPECT_NEAR(right.LocalPosition().x, 0.f, 1e-4f);
  EXPECT_EQ(merging.SpriteRendererL()->GetAlpha(), 0.f);
  EXPECT_EQ(merging.SpriteRendererR()->GetAlpha(), 0.f);
  EXPECT_NEAR(merging.TransformRoot().LocalScale().x, table.Scale_Idle("Hamster1_2"), 1e-6f);
  h.RunFrames(2);  // the effects come from the pool
  EXPECT_TRUE(fused());
  const engine::Vec3 above =
      Must(merging.TransformSortingGroup()).Position() + engine::Vec3{0, 0.5f, 0};
  for (const char* effect : {"ParticleCloner", "ParticleSmoke"}) {
    SCOPED_TRACE(effect);
    const auto shown = ParticlesNamed(g, effect);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(Common::Distance(shown[0], above), 0.f, 1e-4f);
  }
  g.Settle(1.0);
  EXPECT_NE(merging.AnimatorHamster(), nullptr) << "the new kind's look";
  EXPECT_EQ(SpriteName(merging.SpriteRendererL()), table.Asset("Hamster1_2"));
}

TEST(HamsterStates, LeavingTheMergeEarlyStopsItsAnimation) {
  BoardGame g(BoardSave().Hamster(0, "Hamster1_1").Hamster(1, "Hamster1_1"));
  Hamster& merging = Must(g.HamsterAt(0));
  g.H().DragWorld(g.WorldOf(0), g.WorldOf(1));
  ASSERT_EQ(merging.GetNowState(), S::Merging);
  g.H().RunFrames(12);  // the halves are parting
  engine::Node& left = Must(merging.SpriteRendererL()).GetNode();
  merging.SetState(S::Idle);
  const engine::Vec3 stopped = left.LocalPosition();
  g.Settle(1.0);
  EXPECT_EQ(merging.ID, "Hamster1_1") << "the animation never reached the new kind";
  EXPECT_NEAR(Common::Distance(left.LocalPosition(), stopped), 0.f, 1e-6f);
  EXPECT_TRUE(ParticlesNamed(g, "ParticleCloner").empty());
}
