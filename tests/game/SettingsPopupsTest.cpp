// The settings, the quit question and the rate prompt as a player meets them: through the main
// screen's settings button, the back key and the merges that reach a milestone.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/assets/ResourceStation.h"
#include "game/board/Hamster.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/discovery/PopupNewHamster.h"
#include "game/hud/CanvasMain.h"
#include "game/hud/CanvasTopRight.h"
#include "game/prefs/PlayerPrefsSystem.h"
#include "game/presentation/MusicSystem.h"
#include "game/services/InAppReviewSystem.h"
#include "game/settings/PopupOption.h"
#include "game/settings/PopupQuit.h"
#include "game/settings/PopupRate.h"
#include "game/startup/GameSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/SaveText.h"
#include "game/state/ValueSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/ui/UIStation.h"
#include "support/BoardGame.h"
#include "support/CaseName.h"
#include "support/Controls.h"
#include "support/Harness.h"
#include "support/Must.h"
#include "support/TempDir.h"

using namespace game;
using engine::LogLevel;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::Must;
using testing_support::Shown;
using testing_support::TapUi;

namespace {

template <class T>
T& Loaded(eUI ui) {
  return Must(dynamic_cast<T*>(UIStation::Instance().Collection().at(ui)), "a loaded popup");
}

bool Open(eUI ui) {
  return UIStation::IsPopupOpen(ui);
}

bool Started() {
  return GameSystem::HasInstance() && GameSystem::Instance().Started();
}

// The settings opened with the main screen's button, as a player opens them; a new player's
// game, which hides the button until the lesson's second merge, has them lined up as the button
// does.
PopupOption& OpenSettings(Harness& h) {
  engine::UiButton* button = Must(CanvasMain::Instance().TopRight).ButtonOption;
  if (Shown(button))
    TapUi(h, button);
  else
    UIStation::Instance().AddToLine(eUI::Option, {});
  EXPECT_TRUE(h.RunUntil([] { return Open(eUI::Option); }, 120));
  h.RunSeconds(0.6);  // scaled in
  return Loaded<PopupOption>(eUI::Option);
}

const engine::Color kGrey = engine::Color::Hex(0xB2B2B2);
const engine::Color kWhite = engine::Color::Hex(0xffffff);

bool Muted(const char* channel) {
  return MusicSystem::Instance().Audio().IsMuted(channel);
}

bool EffectsMuted() {
  for (const char* c : {MusicSystem::Sound, MusicSystem::SoundLoop, MusicSystem::RandomSound,
                        MusicSystem::OpenBoxSound})
    if (!Muted(c)) return false;
  return true;
}

bool EffectsPlaying() {
  for (const char* c : {MusicSystem::Sound, MusicSystem::SoundLoop, MusicSystem::RandomSound,
                        MusicSystem::OpenBoxSound})
    if (Muted(c)) return false;
  return true;
}

void ExpectRow(const std::array<engine::UiImage*, 2>& row, engine::UiText* state, bool off) {
  for (engine::UiImage* image : row) EXPECT_EQ(Must(image).GetColor(), off ? kGrey : kWhite);
  EXPECT_EQ(Must(state).Text(), off ? "Off" : "On");
}

}  // namespace

// Each switch silences its own channels only, says so on the card, and the choice is there again
// after a restart: the channels start muted and the card opens grey.
TEST(SettingsPopup, TheSwitchesSilenceTheirChannelsAndAreKeptAcrossARestart) {
  testing_support::TempDir dir;
  HarnessOptions o;
  o.dataDir = dir.path.string();
  {
    Harness h(o);
    ASSERT_TRUE(h.Booted()) << h.BootError();
    ASSERT_TRUE(h.RunUntil(Started));
    PopupOption& popup = OpenSettings(h);
    ExpectRow(popup.BGM, popup.TextBGMState, false);
    ExpectRow(popup.Sound, popup.TextSoundState, false);

    TapUi(h, popup.BGM[1]);
    EXPECT_TRUE(PlayerPrefsSystem::IsMuteBGM());
    EXPECT_EQ(h.Prefs().GetInt(PlayerPrefsSystem::KeyMuteBGM, -1), 1);
    EXPECT_TRUE(Muted(MusicSystem::BGM));
    EXPECT_TRUE(EffectsPlaying()) << "the music's switch leaves the effects alone";
    ExpectRow(popup.BGM, popup.TextBGMState, true);
    ExpectRow(popup.Sound, popup.TextSoundState, false);

    TapUi(h, popup.Sound[1]);
    EXPECT_TRUE(EffectsMuted());
    EXPECT_EQ(h.Prefs().GetInt(PlayerPrefsSystem::KeyMuteSound, -1), 1);
    ExpectRow(popup.Sound, popup.TextSoundState, true);

    // Music back on; effects stay off.
    TapUi(h, popup.BGM[1]);
    EXPECT_FALSE(Muted(MusicSystem::BGM));
    EXPECT_TRUE(EffectsMuted());
    EXPECT_EQ(h.Prefs().GetInt(PlayerPrefsSystem::KeyMuteBGM, -1), 0);
    TapUi(h, popup.BGM[1]);  // and off again, to be kept
    TapUi(h, popup.ButtonClose);
    h.RunFrames(2);
    EXPECT_FALSE(Open(eUI::Option));
  }
  Harness h(o);
  ASSERT_TRUE(h.Booted()) << h.BootError();
  ASSERT_TRUE(h.RunUntil(Started));
  EXPECT_TRUE(Muted(MusicSystem::BGM));
  EXPECT_TRUE(EffectsMuted());
  PopupOption& popup = OpenSettings(h);
  ExpectRow(popup.BGM, popup.TextBGMState, true);
  ExpectRow(popup.Sound, popup.TextSoundState, true);
}

// The settings' rate button goes to the store page (which a headless run does not open) and
// leaves the rate prompt free to ask.
TEST(SettingsPopup, TheRateButtonOpensTheStorePageWithoutCountingAsRated) {
  Harness h;
  ASSERT_TRUE(h.Booted()) << h.BootError();
  ASSERT_TRUE(h.RunUntil(Started));
  PopupOption& popup = OpenSettings(h);
  TapUi(h, popup.ButtonRateUs);
  EXPECT_TRUE(h.Log().Contains(LogLevel::Info,
                               "headless: not opening appstream://org.example.hamsterlaps"));
  EXPECT_FALSE(PlayerPrefsSystem::IsRate());
  EXPECT_TRUE(Open(eUI::Option));
}

// The spot that fills the board with every level is there only where the developers' cheats
// are: a player's game has none, a --dev game has it and it works.
TEST(SettingsPopup, TheCheatSpotIsThereOnlyWithTheDevelopersCheats) {
  {
    Harness h;
    ASSERT_TRUE(h.Booted()) << h.BootError();
    ASSERT_TRUE(h.RunUntil(Started));
    PopupOption& popup = OpenSettings(h);
    EXPECT_FALSE(Shown(popup.ButtonCheat));
  }
  BoardSave save;
  save.level = 4;
  save.Hamster(0, "Hamster1_5").Hamster(2, "Hamster1_5").Box(1, eBoxType::Common, "Hamster1_1");
  save.maxHamster = "Hamster1_5";
  BoardGame g(save);  // --dev
  Harness& h = g.H();
  PopupOption& popup = OpenSettings(h);
  ASSERT_TRUE(Shown(popup.ButtonCheat));
  TapUi(h, popup.ButtonCheat);
  g.Settle(1.0);
  const auto& places = g.Board().Places();
  ASSERT_GE(places.size(), 3u);
  for (std::size_t i = 0; i < places.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(places[i]->HasBox());
    EXPECT_EQ(Must(places[i]->GetHamster()).ID, fmt::format("Hamster1_{}", i + 1));
    EXPECT_EQ(g.StoredEntry(int(i)).HamsterID, fmt::format("Hamster1_{}", i + 1));
  }
}

// The back key closes the popup shown last; with none open it asks whether to leave, and a
// second press keeps playing.
TEST(QuitPopup, TheBackKeyClosesTheTopPopupAndWithNoneOpenAsksToLeave) {
  Harness h;
  ASSERT_TRUE(h.Booted()) << h.BootError();
  ASSERT_TRUE(h.RunUntil(Started));
  OpenSettings(h);
  h.Back();
  h.RunFrames(2);
  EXPECT_FALSE(Open(eUI::Option));
  EXPECT_FALSE(UIStation::IsExist(eUI::Quit)) << "a closed popup took the key, not the quit";

  h.Back();
  ASSERT_TRUE(h.RunUntil([] { return Open(eUI::Quit); }, 120));
  h.Back();
  h.RunFrames(2);
  EXPECT_FALSE(Open(eUI::Quit));
  EXPECT_FALSE(h.App().ShouldQuit());

  h.Back();
  ASSERT_TRUE(h.RunUntil([] { return Open(eUI::Quit); }, 120));
  h.RunSeconds(0.6);
  TapUi(h, Loaded<PopupQuit>(eUI::Quit).ButtonStay);
  h.RunFrames(2);
  EXPECT_FALSE(Open(eUI::Quit));
  EXPECT_FALSE(h.App().ShouldQuit());
}

// Leaving goes the way every quit goes: the main loop ends and the game is saved with the
// moment it was left.
TEST(QuitPopup, LeavingEndsTheGameThroughTheQuitThatSaves) {
  BoardSave save;
  save.Hamster(0, "Hamster1_2");
  save.maxHamster = "Hamster1_2";
  BoardGame g(save);
  Harness& h = g.H();
  h.RunSeconds(1);
  h.Back();
  ASSERT_TRUE(h.RunUntil([] { return Open(eUI::Quit); }, 120));
  h.RunSeconds(0.6);
  h.AdvanceClock(3600);
  const engine::DateTime leftAt = h.Clock().Now();
  TapUi(h, Loaded<PopupQuit>(eUI::Quit).ButtonQuit);
  EXPECT_TRUE(h.App().ShouldQuit());
  h.Quit();
  const PlayerData stored = ReadSaveText(g.Stored(), h.Clock().Now());
  // Stamped as it quits, the frame after the tap.
  EXPECT_GE(stored.CloseAppTime, leftAt);
  EXPECT_LT(stored.CloseAppTime - leftAt, engine::SecondsToMicros(0.1));
  EXPECT_EQ(g.StoredEntry(0).HamsterID, "Hamster1_2");
}

namespace {

struct RateCase {
  const char* name;
  int level;   // the kind the merge makes, never had
  bool rated;  // the player went to rate before
  bool asks;   // the rate prompt follows the new-hamster popup
  int face;    // which of the three asks
};

class RatePrompt : public testing::TestWithParam<RateCase> {};

// Two hamsters of the level below the case's on places 0 and 1.
std::unique_ptr<BoardGame> MergeGame(int level, bool rated) {
  const std::string pair = fmt::format("Hamster1_{}", level - 1);
  BoardSave save;
  save.level = 10;
  save.Hamster(0, pair).Hamster(1, pair);
  save.maxHamster = pair;
  auto g = std::make_unique<BoardGame>(save);
  if (rated) PlayerPrefsSystem::SetIsRate(true);
  return g;
}

// Merges places 0 and 1 and closes the new-hamster popup with its button.
void MergeAndCloseTheNewKind(BoardGame& g, int from = 0, int to = 1) {
  Harness& h = g.H();
  g.Drag(from, to);
  ASSERT_TRUE(h.RunUntil([] { return Open(eUI::NewHamster); }, 120));
  h.RunSeconds(1.5);
  TapUi(h, Loaded<PopupNewHamster>(eUI::NewHamster).ButtonX);
  h.RunFrames(3);
}

}  // namespace

TEST_P(RatePrompt, ItAsksAtTheMilestonesUntilThePlayerHasRated) {
  const RateCase& c = GetParam();
  std::unique_ptr<BoardGame> g = MergeGame(c.level, c.rated);
  Harness& h = g->H();
  MergeAndCloseTheNewKind(*g);
  if (!c.asks) {
    h.RunSeconds(1);
    EXPECT_FALSE(UIStation::IsExist(eUI::Rate));
    EXPECT_FALSE(UIStation::Instance().LineUp().isLiningUp);
    return;
  }
  ASSERT_TRUE(h.RunUntil([] { return Open(eUI::Rate); }, 120));
  h.RunSeconds(0.8);
  PopupRate& popup = Loaded<PopupRate>(eUI::Rate);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Must(popup.Faces[i]).ActiveSelf(), i == c.face) << i;
  EXPECT_TRUE(Shown(popup.ImageStar)) << "the stars come once the card is in";
  EXPECT_EQ(Must(popup.Animator).CurrentState(), PopupRate::State_Show);
}

INSTANTIATE_TEST_SUITE_P(Levels, RatePrompt,
                         testing::Values(RateCase{"Level6", 6, false, false, 0},
                                         RateCase{"Level7", 7, false, true, 0},
                                         RateCase{"Level8", 8, false, false, 0},
                                         RateCase{"Level9", 9, false, true, 1},
                                         RateCase{"Level10", 10, false, false, 0},
                                         RateCase{"Level12", 12, false, true, 2},
                                         RateCase{"Level21", 21, false, true, 2},
                                         RateCase{"Level22", 22, false, false, 0},
                                         RateCase{"Level24", 24, false, false, 0},
                                         RateCase{"Level9Rated", 9, true, false, 0}),
                         testing_support::CaseName());

// Closed without rating, the prompt asks again at the next milestone; rated, never again, and
// the store page was asked for.
TEST(RatePrompt, ClosedItAsksAgainAtTheNextMilestoneRatedNever) {
  BoardSave save;
  save.level = 10;
  save.Hamster(0, "Hamster1_6").Hamster(1, "Hamster1_6");
  save.Hamster(2, "Hamster1_8").Hamster(3, "Hamster1_8");
  save.Hamster(4, "Hamster1_11").Hamster(5, "Hamster1_11");
  save.maxHamster = "Hamster1_6";
  BoardGame g(save);
  Harness& h = g.H();

  MergeAndCloseTheNewKind(g, 0, 1);  // level 7
  ASSERT_TRUE(h.RunUntil([] { return Open(eUI::Rate); }, 120));
  h.RunSeconds(0.8);
  TapUi(h, Loaded<PopupRate>(eUI::Rate).ButtonClose);
  h.RunFrames(2);
  EXPECT_FALSE(Open(eUI::Rate));
  EXPECT_FALSE(PlayerPrefsSystem::IsRate());

  MergeAndCloseTheNewKind(g, 2, 3);  // level 9
  ASSERT_TRUE(h.RunUntil([] { return Open(eUI::Rate); }, 120));
  h.RunSeconds(0.8);
  TapUi(h, Loaded<PopupRate>(eUI::Rate).ButtonRateUs);
  EXPECT_TRUE(PlayerPrefsSystem::IsRate());
  EXPECT_EQ(h.Prefs().GetInt(PlayerPrefsSystem::KeyRate, -1), 1);
  EXPECT_TRUE(
      h.Log().Contains(LogLevel::Info, "headless: not opening " + InAppReviewSystem::RATE_URL()));
  EXPECT_TRUE(Open(eUI::Rate)) << "it closes a moment after";
  h.RunSeconds(0.3);
  EXPECT_FALSE(Open(eUI::Rate));
  EXPECT_FALSE(UIStation::Instance().LineUp().isLiningUp);

  MergeAndCloseTheNewKind(g, 4, 5);  // level 12
  h.RunSeconds(1);
  EXPECT_FALSE(Open(eUI::Rate));
  EXPECT_FALSE(UIStation::Instance().LineUp().isLiningUp);
}

// The main screen's hidden strip adds ten billion coins in a developer's game; a player's game
// has it switched off.
TEST(SettingsPopup, TheMoneySpotIsThereOnlyWithTheDevelopersCheats) {
  const auto spot = []() -> engine::Node* {
    return &Must(CanvasMain::Instance().GetNode().Find("MoneyCheat"), "the money spot");
  };
  {
    Harness h;
    ASSERT_TRUE(h.Booted()) << h.BootError();
    ASSERT_TRUE(h.RunUntil(Started));
    EXPECT_FALSE(spot()->ActiveSelf());
  }
  BoardSave save;
  BoardGame g(save);  // --dev
  Harness& h = g.H();
  ASSERT_TRUE(spot()->ActiveSelf());
  const BigFloat before = ValueSystem::Instance().Money();
  TapUi(h, spot()->GetComponent<engine::UiButton>());
  EXPECT_EQ(ValueSystem::Instance().Money(), before + BigFloat(10'000'000'000LL));
}
