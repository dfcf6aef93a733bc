// The music, effects and voices as the game plays them, through the real app on the silent back
// end, with small sound fixtures beside the game's own assets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "engine/audio/SilentAudioBackend.h"
#include "game/assets/ResourceStation.h"
#include "game/prefs/PlayerPrefsSystem.h"
#include "game/presentation/MusicSystem.h"
#include "game/startup/GameSystem.h"
#include "support/FileBytes.h"
#include "support/GameAssets.h"
#include "support/Harness.h"

using namespace game;
using engine::LogLevel;
using testing_support::Harness;
using testing_support::HarnessOptions;
namespace fs = std::filesystem;

namespace {

const fs::path kAudioFixtures = testing_support::FixtureDir("audio");

// One row per voice, so that each kind of hamster voice can be asked for by id.
constexpr std::pair<const char*, int> kVoiceRows[] = {{"Voice_None", 0},   {"Voice_Small", 1},
                                                      {"Voice_Medium", 2}, {"Voice_Large", 3},
                                                      {"Voice_Cute", 6},   {"Voice_Tweet", 7}};

// The game's assets with two tracks, a few effects and every drag voice (0.1 s blips), and the
// hamster table with one extra row per voice. LevelUp is left out on purpose.
struct SoundAssets {
  testing_support::GameAssetCopy assets{{"Music"}};
  explicit SoundAssets(bool voices = true) {
    for (const char* track : {"Common", "SpeedUp"})
      assets.CopyIn(kAudioFixtures / "Theme.mp3", std::string("Music/BGM/") + track + ".mp3");
    for (const char* e : {"ButtonYes", "OpenBox"})
      assets.CopyIn(kAudioFixtures / "Blip.wav", std::string("Music/Sound/") + e + ".wav");
    if (voices) AddVoices();

    const fs::path table = assets.Root() / "Table/HamsterTable.json";
    std::ifstream in(table);
    auto rows = nlohmann::ordered_json::parse(in);
    for (auto [id, sound] : kVoiceRows)
      rows[id] = {{"Stage", 99}, {"Level", 1}, {"Next", "None"}, {"Sound", sound}};
    std::ofstream(table) << rows.dump(2);
  }
  // Added after the preload, they are loaded from the disk when first played.
  void AddVoices() {
    std::vector<std::string> voices;
    for (int n = 1; n <= 6; ++n) voices.push_back("Drag_Cute_" + std::to_string(n));
    for (int n = 1; n <= 2; ++n) voices.push_back("Drag_Tweet_" + std::to_string(n));
    for (const std::string& v : voices)
      assets.CopyIn(kAudioFixtures / "Blip.wav", "Music/Sound/" + v + ".wav");
  }
};

struct MusicGame {
  SoundAssets sounds;
  Harness h;
  MusicSystem* music = nullptr;
  engine::SilentAudioBackend* backend = nullptr;

  explicit MusicGame(const std::function<void(Harness&)>& beforeStart = {}, bool voices = true)
      : sounds(voices), h(Options(sounds)) {
    EXPECT_TRUE(h.Booted()) << h.BootError();
    if (beforeStart) beforeStart(h);
    EXPECT_TRUE(
        h.RunUntil([&] { return GameSystem::HasInstance() && GameSystem::Instance().Started(); }));
    music = &MusicSystem::Instance();
    backend = dynamic_cast<engine::SilentAudioBackend*>(h.Engine().Audio());
    EXPECT_NE(backend, nullptr);
  }
  static HarnessOptions Options(const SoundAssets& s) {
    HarnessOptions o;
    o.assetRoot = s.assets.Root();
    return o;
  }
  std::vector<engine::SilentVoice> On(const char* channel) const {
    return backend->VoicesOn(channel);
  }
  float Volume(const char* channel) { return music->Audio().Volume(channel); }
};

}  // namespace

TEST(MusicSystem, TheCurrentTrackGoesOnAndASwitchWhileMutedWaitsForTheUnmute) {
  MusicGame g;
  MusicSystem& m = *g.music;
  // The game starts on the normal track: the speed boost is idle.
  EXPECT_EQ(m.NowBGM, BGMName::Common);
  m.PlayBGM(BGMName::Common, true);
  ASSERT_TRUE(g.backend->Music());
  EXPECT_EQ(g.backend->Music()->clip, "Music/BGM/Common.mp3");
  EXPECT_TRUE(g.backend->Music()->loop);
  // The game start lowered the music to half its default.
  EXPECT_FLOAT_EQ(g.backend->Music()->volume, 0.5f * m.DefaultBGMVolume);

  g.h.RunFrames(30);
  const engine::Micros played = g.backend->Music()->elapsed;
  EXPECT_GT(played, 0);
  m.PlayBGM(BGMName::Common, true);  // asked again: not from the beginning
  EXPECT_EQ(g.backend->Music()->elapsed, played);

  m.SetBGMMute(true);
  EXPECT_EQ(g.h.Prefs().GetInt(PlayerPrefsSystem::KeyMuteBGM, -1), 1);
  EXPECT_FLOAT_EQ(g.backend->Music()->volume, 0.f);
  m.PlayBGM(BGMName::SpeedUp, true);
  EXPECT_EQ(m.NowBGM, BGMName::SpeedUp);
  EXPECT_FALSE(g.backend->Music()) << "a muted switch plays nothing";

  m.SetBGMMute(false);
  EXPECT_EQ(g.h.Prefs().GetInt(PlayerPrefsSystem::KeyMuteBGM, -1), 0);
  ASSERT_TRUE(g.backend->Music());
  EXPECT_EQ(g.backend->Music()->clip, "Music/BGM/SpeedUp.mp3");
  EXPECT_FLOAT_EQ(g.backend->Music()->volume, 0.5f * m.DefaultBGMVolume);

  // Back to the normal track while one plays: a short crossfade, then it sounds alone.
  m.PlayBGM(BGMName::Common, true);
  EXPECT_EQ(m.Audio().CurrentMusic(), "Music/BGM/Common.mp3");
  g.h.RunSeconds(1.2);
  EXPECT_EQ(g.backend->Music()->clip, "Music/BGM/Common.mp3");
  EXPECT_FLOAT_EQ(g.backend->Music()->volume, 0.5f * m.DefaultBGMVolume);
}

TEST(MusicSystem, MutedEffectsSilenceTheVoicesAndTheBoxToo) {
  MusicGame g;
  MusicSystem& m = *g.music;
  std::vector<bool> heard;
  engine::Handle listener = m.MuteEvent.Connect([&](bool muted) { heard.push_back(muted); });

  m.SetSoundMute(true);
  EXPECT_EQ(g.h.Prefs().GetInt(PlayerPrefsSystem::KeyMuteSound, -1), 1);
  EXPECT_EQ(heard, std::vector<bool>{true});
  m.PlaySound(SoundName::ButtonYes);
  m.PlayOpenBoxSound();
  m.PlayRandomSound("Voice_Cute");
  for (const char* channel :
       {MusicSystem::Sound, MusicSystem::OpenBoxSound, MusicSystem::RandomSound}) {
    SCOPED_TRACE(channel);
    auto voices = g.On(channel);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.f);
  }
  EXPECT_EQ(g.On(MusicSystem::Sound)[0].clip, "Music/Sound/ButtonYes.wav");
  EXPECT_EQ(g.On(MusicSystem::OpenBoxSound)[0].clip, "Music/Sound/OpenBox.wav");
  EXPECT_TRUE(m.Audio().IsMuted(MusicSystem::SoundLoop));
  EXPECT_FALSE(m.Audio().IsMuted(MusicSystem::BGM));

  m.SetSoundMute(false);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  m.PlaySound(SoundName::ButtonYes);
  EXPECT_FLOAT_EQ(g.On(MusicSystem::Sound).back().volume, m.DefaultSoundVolume);
  m.PlaySound(SoundName::None);
  EXPECT_EQ(g.On(MusicSystem::Sound).size(), 2u);
}

TEST(MusicSystem, TheMutePreferencesAreReadWhenTheServiceIsMade) {
  MusicGame g([](Harness& h) {
    h.Prefs().SetInt(PlayerPrefsSystem::KeyMuteBGM, 1);
    h.Prefs().SetInt(PlayerPrefsSystem::KeyMuteSound, 1);
  });
  for (const char* channel : {MusicSystem::BGM, MusicSystem::Sound, MusicSystem::SoundLoop,
                              MusicSystem::RandomSound, MusicSystem::OpenBoxSound})
    EXPECT_TRUE(g.music->Audio().IsMuted(channel)) << channel;
}

TEST(MusicSystem, OnlyCuteAndTweetHamstersHaveDragVoices) {
  MusicGame g;
  MusicSystem& m = *g.music;
  struct Case {
    const char* id;
    const char* pattern;  // the clips it may play; "" for none
    int kinds;            // how many different clips
  };
  const Case cases[] = {{"Voice_None", "", 0},
                        {"Voice_Small", "", 0},
                        {"Voice_Medium", "", 0},
                        {"Voice_Large", "", 0},
                        {"Unknown_Id", "", 0},
                        {"Voice_Cute", R"(Music/Sound/Drag_Cute_[1-6]\.wav)", 6},
                        {"Voice_Tweet", R"(Music/Sound/Drag_Tweet_[12]\.wav)", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::set<std::string> played;
    for (int i = 0; i < 30; ++i) {
      g.h.RunFrames(7);  // the last blip has ended
      ASSERT_TRUE(g.On(MusicSystem::RandomSound).empty());
      m.PlayRandomSound(c.id);
      for (const auto& v : g.On(MusicSystem::RandomSound)) played.insert(v.clip);
    }
    EXPECT_EQ(int(played.size()), c.kinds);
    for (const std::string& clip : played)
      EXPECT_TRUE(std::regex_match(clip, std::regex(c.pattern))) << clip;
    // Asking for a voice lowers the voices for good, whether one played or not.
    EXPECT_FLOAT_EQ(g.Volume(MusicSystem::RandomSound), 0.4f * m.DefaultRandomSoundVolume);
    m.SetRandomVolumeDown(false);
  }
}

TEST(MusicSystem, APopupHalvesTheEffectsNotTheMusic) {
  MusicGame g;
  MusicSystem& m = *g.music;
  const float music = g.Volume(MusicSystem::BGM);
  EXPECT_FLOAT_EQ(music, 0.5f * m.DefaultBGMVolume);

  m.SetVolumeDown(true);
  m.SetVolumeDown(true);  // a second popup
  EXPECT_FLOAT_EQ(g.Volume(MusicSystem::Sound), 0.5f * m.DefaultSoundVolume);
  EXPECT_FLOAT_EQ(g.Volume(MusicSystem::SoundLoop), 0.5f * m.DefaultSoundVolume);
  EXPECT_FLOAT_EQ(g.Volume(MusicSystem::BGM), music);
  EXPECT_FLOAT_EQ(g.Volume(MusicSystem::OpenBoxSound), m.DefaultOpenBoxSoundVolume);
  m.PlaySound(SoundName::ButtonYes);
  EXPECT_FLOAT_EQ(g.On(MusicSystem::Sound).back().volume, 0.5f * m.DefaultSoundVolume);

  m.SetVolumeDown(false);  // not counted: one close restores full volume
  EXPECT_FLOAT_EQ(g.Volume(MusicSystem::Sound), m.DefaultSoundVolume);
  EXPECT_FLOAT_EQ(g.Volume(MusicSystem::SoundLoop), m.DefaultSoundVolume);

  m.SetBGMVolumeDown(false);
  EXPECT_FLOAT_EQ(g.Volume(MusicSystem::BGM), m.DefaultBGMVolume);
  m.SetRandomVolumeDown(true);
  EXPECT_FLOAT_EQ(g.Volume(MusicSystem::RandomSound), 0.4f * m.DefaultRandomSoundVolume);
}

TEST(MusicSystem, AMissingClipIsLoggedAndPlaysNothing) {
  MusicGame g;
  g.music->PlaySound(SoundName::LevelUp);
  ASSERT_TRUE(g.h.RunUntil([&] { return !g.music->Busy(); }, 600));
  EXPECT_EQ(g.h.Log().Count(LogLevel::Error, "sound LevelUp not played"), 1);
  EXPECT_TRUE(g.On(MusicSystem::Sound).empty());
  g.music->PlaySound(SoundName::ButtonYes);  // and the next sound still plays
  EXPECT_EQ(g.On(MusicSystem::Sound).size(), 1u);
}

TEST(MusicSystem, EverythingHoldsWhileTheAppIsInTheBackground) {
  MusicGame g;
  MusicSystem& m = *g.music;
  m.PlayBGM(BGMName::Common, true);
  m.PlaySound(SoundName::ButtonYes);
  g.h.App().Inject(engine::AppEvent::Pause);
  g.h.RunFrames(1);
  EXPECT_TRUE(g.backend->IsPaused());
  const engine::Micros played = g.backend->Music()->elapsed;
  g.h.RunSeconds(2);
  EXPECT_EQ(g.backend->Music()->elapsed, played);
  EXPECT_EQ(g.On(MusicSystem::Sound).size(), 1u) << "the blip waits to be finished";

  g.h.App().Inject(engine::AppEvent::Resume);
  g.h.RunFrames(1);
  EXPECT_FALSE(g.backend->IsPaused());
  g.h.RunSeconds(0.2);
  EXPECT_GT(g.backend->Music()->elapsed, played);
  EXPECT_TRUE(g.On(MusicSystem::Sound).empty());
}

TEST(MusicSystem, GoingAwayWhileAVoiceStillLoadsPlaysNothingAfter) {
  MusicGame g({}, /*voices=*/false);
  g.sounds.AddVoices();
  g.music->PlayRandomSound("Voice_Cute");
  ASSERT_TRUE(g.music->Busy()) << "the voice must be on its way from the disk for this test";
  // Gone at once, before any frame can hand the loaded clip back.
  g.music->GetNode().Destroy();
  g.h.Engine().Scenes().FlushDestroyed();
  // The load finishes on a worker after the service went; nothing may touch it then. Asking for
  // every voice joins the load on its way, so once these are done, so is the one played.
  std::vector<engine::Task<std::shared_ptr<const engine::EffectClip>>> voices;
  for (int n = 1; n <= 6; ++n)
    voices.push_back(ResourceStation::LoadAsset<engine::EffectClip>(
        eBundle::Sound, "Drag_Cute_" + std::to_string(n), sFileExtension::Audio_wav));
  ASSERT_TRUE(g.h.RunUntil([&] {
    return std::all_of(voices.begin(), voices.end(), [](const auto& t) { return t.IsDone(); });
  }));
  g.h.RunFrames(2);
  EXPECT_TRUE(g.On(MusicSystem::RandomSound).empty());
  EXPECT_EQ(g.h.Log().Count(LogLevel::Error, ""), 0);
}
