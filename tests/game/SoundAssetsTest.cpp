// The game's own sounds in assets/Music (written by tools/make_sounds.py), loaded the way the game
// loads them: every effect, drag voice and music loop that the audio service can ask for is there,
// decodes, and lasts a sensible time.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioLoaders.h"
#include "engine/audio/SilentAudioBackend.h"
#include "game/assets/Bundles.h"
#include "game/assets/ResourceStation.h"
#include "game/presentation/SoundName.h"
#include "support/AsyncTestHelpers.h"
#include "support/EngineFixture.h"

using namespace engine;
using game::eBundle;
using game::ResourceStation;
using testing_support::EngineFixture;
using testing_support::LoadOrFail;
namespace fs = std::filesystem;

namespace {

// Every SoundName member except None, by the names the game asks for (a value past the last
// member names "None").
std::vector<std::string> Effects() {
  std::vector<std::string> out;
  for (int i = 1; game::ToString(game::SoundName(i)) != "None"; ++i)
    out.emplace_back(game::ToString(game::SoundName(i)));
  return out;
}
const std::vector<std::string> kEffects = Effects();

// The drag voices: "Drag_{kind}_{n}", n from 1 to the kind's count.
std::vector<std::string> Voices() {
  std::vector<std::string> out;
  for (auto [kind, count] : {std::pair{"Cute", 6}, std::pair{"Tweet", 2}})
    for (int n = 1; n <= count; ++n)
      out.push_back("Drag_" + std::string(kind) + "_" + std::to_string(n));
  return out;
}

// Both loops are 16 bars of four beats, so each lasts exactly 64 beats of its tempo.
struct Loop {
  const char* name;
  int bpm;
};
constexpr Loop kLoops[] = {{"Common", 112}, {"SpeedUp", 140}};

std::string EffectAddress(const std::string& name) {
  return ResourceStation::Address(eBundle::Sound, name, game::sFileExtension::Audio_wav);
}
std::string MusicAddress(const std::string& name) {
  return ResourceStation::Address(eBundle::BGM, name, game::sFileExtension::Audio_mp3);
}

double Seconds(std::optional<Micros> m) {
  return m ? double(*m) / 1e6 : -1.0;
}

std::set<std::string> FilesIn(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) out.insert(e.path().filename().string());
  return out;
}

// A backend with the audio loaders over the real asset root.
struct SoundStore {
  EngineFixture f;
  std::unique_ptr<IAudioBackend> backend;
  AssetStore store{HL_SOURCE_ASSETS};
  explicit SoundStore(std::unique_ptr<IAudioBackend> b) : backend(std::move(b)) {
    RegisterAudioLoaders(store, *backend);
  }
};

}  // namespace

TEST(SoundAssets, TheSoundFoldersHoldExactlyWhatTheGamePlays) {
  std::set<std::string> wav;
  for (const auto& name : kEffects) wav.insert(name + ".wav");
  for (const auto& name : Voices()) wav.insert(name + ".wav");
  std::set<std::string> mp3;
  for (const Loop& l : kLoops) mp3.insert(std::string(l.name) + ".mp3");
  const fs::path root = HL_SOURCE_ASSETS;
  EXPECT_EQ(FilesIn(root / ResourceStation::BundleFullPath(eBundle::Sound)), wav);
  EXPECT_EQ(FilesIn(root / ResourceStation::BundleFullPath(eBundle::BGM)), mp3);
}

TEST(SoundAssets, EveryEffectAndVoiceIsAShortClipOfItsOwn) {
  SoundStore s(std::make_unique<SilentAudioBackend>());
  std::map<std::string, std::string> seen;  // file contents -> name: no two sounds alike
  auto check = [&](const std::string& name, double shortest, double longest) {
    SCOPED_TRACE(name);
    auto clip = LoadOrFail<EffectClip>(s.f, s.store, EffectAddress(name));
    ASSERT_TRUE(clip);
    EXPECT_GE(Seconds(clip->Duration()), shortest);
    EXPECT_LE(Seconds(clip->Duration()), longest);
    std::ifstream in(s.store.PathOf(EffectAddress(name)), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    auto [it, fresh] = seen.emplace(bytes.str(), name);
    EXPECT_TRUE(fresh) << "the same sound as " << it->second;
  };
  for (const auto& name : kEffects) check(name, 0.05, 2.0);
  // A voice plays on every drag: a quick squeak or chirp, never a speech.
  for (const auto& name : Voices()) check(name, 0.1, 0.5);
}

TEST(SoundAssets, BothMusicLoopsLoadHeadless) {
  SoundStore s(std::make_unique<SilentAudioBackend>());
  for (const Loop& l : kLoops) {
    SCOPED_TRACE(l.name);
    auto clip = LoadOrFail<MusicClip>(s.f, s.store, MusicAddress(l.name));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Address(), MusicAddress(l.name));
  }
}

// SDL_mixer on the dummy device decodes everything, so here the lengths are what a player hears.
TEST(SoundAssets, OnTheMixerClipsKeepTheirLengthAndLoopsLastWholeBars) {
  SoundStore s(CreateAudioBackend(false));
  if (s.backend->Name() != "SDL_mixer") GTEST_SKIP() << "no audio device, not even the dummy one";

  SoundStore headless(std::make_unique<SilentAudioBackend>());
  std::vector<std::string> clips = kEffects;
  for (const auto& v : Voices()) clips.push_back(v);
  for (const auto& name : clips) {
    SCOPED_TRACE(name);
    auto decoded = LoadOrFail<EffectClip>(s.f, s.store, EffectAddress(name));
    auto header = LoadOrFail<EffectClip>(headless.f, headless.store, EffectAddress(name));
    ASSERT_TRUE(decoded && header);
    EXPECT_NEAR(Seconds(decoded->Duration()), Seconds(header->Duration()), 0.002);
  }

  if (!(Mix_Init(0) & MIX_INIT_MP3)) GTEST_SKIP() << "this SDL_mixer cannot decode MP3";
  // The encoder's delay and padding are dropped by the decoder: a loop lasts exactly its beats,
  // which is what makes it join up without a gap.
  for (const Loop& l : kLoops) {
    SCOPED_TRACE(l.name);
    auto music = LoadOrFail<MusicClip>(s.f, s.store, MusicAddress(l.name));
    ASSERT_TRUE(music);
    EXPECT_NEAR(Seconds(music->Duration()), 64 * 60.0 / l.bpm, 0.001);
  }
}
