/*
 * Exercises the audio system's channels, effects, music and pausing, together with the WAV header
 * reader, the back end factory and the clip loaders. Most tests drive an AudioSystem on the silent
 * back end, move time by passing microseconds to Update, and then compare what the system reports
 * with the voices and music the back end holds. The factory and mixer tests choose an SDL driver
 * through an environment variable and open a real SDL_mixer back end on the dummy device. SDL's
 * audio subsystem and stderr are shared by the whole process, so the helpers put back what they
 * change, and several tests first assert that no earlier one left audio open.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioLoaders.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundFile.h"
#include "engine/core/Log.h"
#include "support/AsyncTestHelpers.h"
#include "support/EngineFixture.h"
#include "support/FileBytes.h"

using namespace engine;
using testing_support::EngineFixture;
using testing_support::FailureOf;
using testing_support::LoadOrFail;
using testing_support::RunUntilDone;
namespace fs = std::filesystem;

namespace {

fs::path FixtureDir() {
  return testing_support::FixtureDir("audio");
}

// The game's five channels; music and ambience loop by default.
std::vector<AudioChannelSettings> GameChannels() {
  // The fields are name, volume, muted and loop. The channels given by name alone rely on the
  // defaults, which the first channel test expects to be volume 1 and not muted.
  return {
      {"music", 1.f, false, true}, {"effects"}, {"voices"}, {"ambience", 1.f, false, true}, {"ui"}};
}

// The system is built on a reference to the back end, so the back end is declared first: it is
// constructed before the system and destroyed after it. The four voices are a limit that the test
// for dropped sounds counts on.
struct SilentAudio {
  SilentAudioBackend backend{4};
  AudioSystem audio{backend, GameChannels(), "music"};
};

// The silent back end plays metadata clips as they are.
std::shared_ptr<const EffectClip> Effect(std::string address, Micros length = 100'000) {
  // Lengths are in microseconds, so the default is a tenth of a second.
  return std::make_shared<const EffectClip>(std::move(address), length);
}
std::shared_ptr<const MusicClip> Music(std::string address,
                                       std::optional<Micros> length = std::nullopt) {
  // Without a length the track has no known end. The crossfade test depends on this, as it runs
  // for three seconds on such tracks.
  return std::make_shared<const MusicClip>(std::move(address), length);
}

// A PCM WAV file of silence.
std::string MakeWav(int rate, int bits, int channels, int frames, std::string extraChunk = "") {
  // Writes the low n bytes of v, least significant first, as RIFF requires: 44100 is 0xAC44, so
  // four bytes come out as 44 AC 00 00.
  auto le = [](std::uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 0xFF);
    return s;
  };
  // Bytes for one frame across all channels: 16-bit stereo gives 2 * 16 / 8 = 4.
  const int blockAlign = channels * bits / 8;
  // The fields add up to the 16 bytes declared for the format chunk, and the leading 1 marks plain
  // PCM. The malformed header test cuts and patches at fixed offsets, so it depends on this
  // layout.
  std::string fmt = le(1, 2) + le(channels, 2) + le(rate, 4) + le(rate * blockAlign, 4) +
                    le(blockAlign, 2) + le(bits, 2);
  std::string data(std::size_t(frames * blockAlign), '\0');
  std::string body =
      "WAVEfmt " + le(16, 4) + fmt + extraChunk + "data" + le(std::uint32_t(data.size()), 4) + data;
  // The RIFF size counts what follows it, not the eight bytes of the tag and the size itself.
  return "RIFF" + le(std::uint32_t(body.size()), 4) + body;
}

// Sets an environment variable for one test and puts it back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because setenv may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // A variable that was not set before is removed rather than set to an empty value, since the
    // two can mean different things to whoever reads it.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Not copied, so the name must outlive this object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Looks through the drivers compiled into SDL, which needs no initialised audio. A driver being
// listed does not mean that it can open a device.
bool AudioDriverBuiltIn(std::string_view name) {
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
    if (std::string_view(SDL_GetAudioDriver(i)) == name) return true;
  return false;
}

bool DummyAudioDriverBuiltIn() {
  return AudioDriverBuiltIn("dummy");
}

// What the process writes to stderr while alive, the log's own lines kept out of it.
class StderrCapture {
 public:
  // Duplicates the stderr descriptor before redirecting it, so that Restore has something to go
  // back to.
  StderrCapture() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO)) {
    Log::SetStderrEnabled(false);
    // Text still buffered from before the capture has to go to the real stderr, not into the file.
    std::fflush(stderr);
    // Redirecting the descriptor itself, rather than a C++ stream, also catches what C libraries
    // write straight to stderr.
    dup2(fileno(file_), STDERR_FILENO);
  }
  ~StderrCapture() {
    Restore();
    std::fclose(file_);
  }
  // A copy would restore and close the same descriptor and file a second time.
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Everything written so far; stderr is the terminal's again from here on.
  std::string Text() {
    Restore();
    std::string text;
    // The redirected stderr shares its file position with file_, so after the writes the position
    // is at the end and reading has to start over from the beginning.
    std::rewind(file_);
    // The int keeps EOF distinct from a byte of value 0xFF.
    for (int c; (c = std::fgetc(file_)) != EOF;) text += char(c);
    return text;
  }

 private:
  void Restore() {
    // A saved_ of -1 means stderr is already back, which lets the destructor run after Text
    // without closing the descriptor twice.
    if (saved_ < 0) return;
    // Flushed while stderr still points at the file, so that buffered output counts as captured
    // instead of appearing on the terminal later.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
    Log::SetStderrEnabled(true);
  }

  std::FILE* file_;
  int saved_;
};

// The audio subsystem is state of the whole process, so this shows whether a back end or a clip
// still holds it open.
bool AudioSubsystemUp() {
  return SDL_WasInit(SDL_INIT_AUDIO) != 0;
}

}  // namespace

// --- Channels ---------------------------------------------------------------------------------

TEST(AudioChannels, EachChannelKeepsItsOwnVolumeMuteAndLoop) {
  for (const auto& target : GameChannels()) {
    SCOPED_TRACE(target.name);
    // A new system for each target, so that a change made to one channel cannot hide a leak in the
    // next round.
    SilentAudio s;
    s.audio.SetVolume(target.name, 0.25f);
    s.audio.SetMuted(target.name, true);
    // Inverting the channel's own default makes this a real change either way: music goes from
    // looping to not looping, effects the other way round.
    s.audio.SetLoop(target.name, !target.loop);
    for (const auto& c : GameChannels()) {
      const bool changed = c.name == target.name;
      EXPECT_FLOAT_EQ(s.audio.Volume(c.name), changed ? 0.25f : 1.f) << c.name;
      EXPECT_EQ(s.audio.IsMuted(c.name), changed) << c.name;
      EXPECT_EQ(s.audio.Loops(c.name), changed ? !c.loop : c.loop) << c.name;
    }
  }
}

TEST(AudioChannels, EffectiveVolumeIsChannelTimesMasterAndNothingWhileMuted) {
  struct Case {
    float volume, master;
    bool muted;
    float keptVolume, effective;
  };
  // Out of range volumes are clamped to 0..1 before they are multiplied: 2 at master 0.5 is kept
  // as 1 and sounds at 0.5, and a master of 3 counts as 1, leaving 0.6. Negative and NaN volumes
  // become 0. Muting zeroes the effective volume but keeps the channel's own 0.5.
  const Case cases[] = {
      {1.f, 1.f, false, 1.f, 1.f}, {0.5f, 0.8f, false, 0.5f, 0.4f}, {0.5f, 0.8f, true, 0.5f, 0.f},
      {0.f, 1.f, false, 0.f, 0.f}, {2.f, 0.5f, false, 1.f, 0.5f},   {-1.f, 1.f, false, 0.f, 0.f},
      {NAN, 1.f, false, 0.f, 0.f}, {0.6f, 3.f, false, 0.6f, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.volume << " x " << c.master << " muted " << c.muted);
    SilentAudio s;
    s.audio.SetVolume("voices", c.volume);
    s.audio.SetMasterVolume(c.master);
    s.audio.SetMuted("voices", c.muted);
    EXPECT_FLOAT_EQ(s.audio.Volume("voices"), c.keptVolume);
    EXPECT_FLOAT_EQ(s.audio.EffectiveVolume("voices"), c.effective);
  }
}

TEST(AudioChannels, ABadSetOfChannelsIsRefused) {
  struct Case {
    const char* why;
    std::vector<AudioChannelSettings> channels;
    std::string music;
  };
  const Case cases[] = {
      {"a name twice", {{"music"}, {"effects"}, {"effects"}}, "music"},
      {"an empty name", {{"music"}, {""}}, "music"},
      {"no such music channel", {{"effects"}, {"ui"}}, "music"},
  };
  for (const Case& c : cases) {
    SilentAudioBackend backend;
    EXPECT_THROW(AudioSystem(backend, c.channels, c.music), std::invalid_argument) << c.why;
  }
}

TEST(AudioChannels, AnUnknownChannelIsLoggedAndNothingPlays) {
  SilentAudio s;
  LogCapture log;
  Handle h = s.audio.Play("sfx", Effect("Coin.wav"));
  s.audio.SetVolume("sfx", 0.5f);
  EXPECT_FALSE(h.IsActive());
  EXPECT_TRUE(s.backend.Voices().empty());
  // One error from Play and one from SetVolume; neither call throws.
  EXPECT_EQ(log.Count(LogLevel::Error, "'sfx'"), 2);
}

// --- Effects ----------------------------------------------------------------------------------

TEST(AudioEffects, OneShotsOverlapOnAChannelAndOneStopsByItsHandle) {
  SilentAudio s;
  Handle first = s.audio.Play("effects", Effect("Coin.wav"));
  Handle second = s.audio.Play("effects", Effect("Pop.wav"));
  Handle third = s.audio.Play("effects", Effect("Coin.wav"));
  ASSERT_EQ(s.audio.PlayingOn("effects").size(), 3u);
  ASSERT_EQ(s.backend.VoicesOn("effects").size(), 3u);

  second.Dispose();

  EXPECT_TRUE(first.IsActive());
  EXPECT_FALSE(second.IsActive());
  EXPECT_TRUE(third.IsActive());
  auto playing = s.audio.PlayingOn("effects");
  ASSERT_EQ(playing.size(), 2u);
  // Two of the plays share the clip Coin.wav, so the names cannot tell them apart. Comparing
  // handle states proves that the right play was removed and that the rest stay in starting order.
  EXPECT_EQ(playing[0].handle.State(), first.State());
  EXPECT_EQ(playing[1].handle.State(), third.State());
  auto voices = s.backend.VoicesOn("effects");
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_EQ(voices[0].clip, "Coin.wav");
  EXPECT_EQ(voices[1].clip, "Coin.wav");
}

TEST(AudioEffects, VolumeAndMuteChangesReachWhatIsAlreadyPlaying) {
  struct Case {
    const char* change;
    std::function<void(AudioSystem&)> apply;
    float effects, ui, music;  // what each sounds at afterwards
  };
  // The effect is played at 0.8, which multiplies with channel and master: effects at half gives
  // 0.8 * 0.5 = 0.4. The ui and music figures show whether a change spills over to other channels.
  const Case cases[] = {
      {"mute effects", [](AudioSystem& a) { a.SetMuted("effects", true); }, 0.f, 1.f, 1.f},
      {"mute then unmute",
       [](AudioSystem& a) {
         a.SetMuted("effects", true);
         a.SetMuted("effects", false);
       },
       0.8f, 1.f, 1.f},
      {"effects at half", [](AudioSystem& a) { a.SetVolume("effects", 0.5f); }, 0.4f, 1.f, 1.f},
      {"master at half", [](AudioSystem& a) { a.SetMasterVolume(0.5f); }, 0.4f, 0.5f, 0.5f},
      {"mute music", [](AudioSystem& a) { a.SetMuted("music", true); }, 0.8f, 1.f, 0.f},
      {"music at a quarter", [](AudioSystem& a) { a.SetVolume("music", 0.25f); }, 0.8f, 1.f, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    SilentAudio s;
    Handle fx = s.audio.Play("effects", Effect("Coin.wav"), PlayOptions().Volume(0.8f));
    Handle ui = s.audio.Play("ui", Effect("Tap.wav"));
    s.audio.PlayMusic(Music("Theme.mp3"));
    c.apply(s.audio);
    ASSERT_TRUE(fx.IsActive() && ui.IsActive());  // muting keeps sounds going
    ASSERT_EQ(s.backend.VoicesOn("effects").size(), 1u);
    EXPECT_FLOAT_EQ(s.backend.VoicesOn("effects")[0].volume, c.effects);
    EXPECT_FLOAT_EQ(s.backend.VoicesOn("ui")[0].volume, c.ui);
    ASSERT_TRUE(s.backend.Music().has_value());
    EXPECT_FLOAT_EQ(s.backend.Music()->volume, c.music);
    EXPECT_EQ(s.audio.CurrentMusic(), "Theme.mp3");
  }
}

TEST(AudioEffects, APlayLoopsAsItsChannelSaysUnlessThePlaySaysOtherwise) {
  struct Case {
    bool channelLoops;
    // Three states: empty defers to the channel, while true or false overrides it.
    std::optional<bool> playLoops;
    bool loops;
  };
  const Case cases[] = {
      {false, std::nullopt, false},
      {true, std::nullopt, true},
      {true, false, false},
      {false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.channelLoops << " " << c.playLoops.value_or(-1));
    SilentAudio s;
    s.audio.SetLoop("voices", c.channelLoops);
    s.audio.Play("voices", Effect("Hum.wav"), PlayOptions{.volume = 1.f, .loop = c.playLoops});
    ASSERT_EQ(s.backend.Voices().size(), 1u);
    EXPECT_EQ(s.backend.Voices()[0].loop, c.loops);
    EXPECT_EQ(s.audio.PlayingOn("voices")[0].loop, c.loops);
  }
}

TEST(AudioEffects, AOneShotEndsAfterItsLengthWhileALoopGoesOn) {
  SilentAudio s;
  Handle once = s.audio.Play("effects", Effect("Coin.wav", 100'000));
  Handle loop = s.audio.Play("effects", Effect("Hum.wav", 100'000), PlayOptions().Loop(true));
  s.audio.Update(60'000);
  EXPECT_TRUE(once.IsActive());
  // 120 ms in all, past the clip's 100 ms.
  s.audio.Update(60'000);
  EXPECT_FALSE(once.IsActive());
  EXPECT_TRUE(loop.IsActive());
  s.audio.Update(1'000'000);
  EXPECT_TRUE(loop.IsActive());
  ASSERT_EQ(s.audio.PlayingOn("effects").size(), 1u);
  EXPECT_EQ(s.audio.PlayingOn("effects")[0].clip, "Hum.wav");
}

TEST(AudioEffects, StoppingAChannelStopsOnlyThatChannel) {
  SilentAudio s;
  Handle a = s.audio.Play("effects", Effect("Coin.wav"));
  Handle b = s.audio.Play("effects", Effect("Pop.wav"));
  Handle tap = s.audio.Play("ui", Effect("Tap.wav"));
  s.audio.StopChannel("effects");
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(tap.IsActive());
  EXPECT_TRUE(s.audio.PlayingOn("effects").empty());
  ASSERT_EQ(s.backend.Voices().size(), 1u);
  EXPECT_EQ(s.backend.Voices()[0].channel, "ui");
}

TEST(AudioEffects, WhenEveryVoiceIsBusyANewSoundIsDropped) {
  SilentAudio s;  // four voices
  std::vector<Handle> held;
  for (int i = 0; i < 4; ++i) held.push_back(s.audio.Play("effects", Effect("Coin.wav")));
  // Played on a different channel from the four held sounds, which shows that the voices are one
  // pool shared by the channels. A new sound does not push out an old one; it gets an inactive
  // handle.
  Handle dropped = s.audio.Play("ui", Effect("Tap.wav"));
  EXPECT_FALSE(dropped.IsActive());
  EXPECT_TRUE(s.audio.PlayingOn("ui").empty());
  held[1].Dispose();
  EXPECT_TRUE(s.audio.Play("ui", Effect("Tap.wav")).IsActive());
}

TEST(AudioEffects, HandlesOutlivingTheSystemDoNothing) {
  SilentAudioBackend backend;
  // Declared outside the inner scope so that it outlives the system. Destroying the system ends
  // its plays and frees their voices in the back end, and a later Dispose has to be harmless.
  Handle h;
  {
    AudioSystem audio(backend, GameChannels(), "music");
    h = audio.Play("effects", Effect("Coin.wav"));
    EXPECT_TRUE(h.IsActive());
  }
  EXPECT_FALSE(h.IsActive());
  EXPECT_TRUE(backend.Voices().empty());
  h.Dispose();
}

// --- Music ------------------------------------------------------------------------------------

TEST(AudioMusic, SwitchingTracksReportsTheCurrentMusic) {
  SilentAudio s;
  EXPECT_EQ(s.audio.CurrentMusic(), "");
  s.audio.PlayMusic(Music("Meadow.mp3", 10'000'000));
  EXPECT_EQ(s.audio.CurrentMusic(), "Meadow.mp3");
  ASSERT_TRUE(s.backend.Music());
  EXPECT_TRUE(s.backend.Music()->loop);  // the music channel loops

  // The option wins over the looping set on the music channel.
  s.audio.PlayMusic(Music("Night.mp3", 10'000'000), MusicOptions().Loop(false));
  EXPECT_EQ(s.audio.CurrentMusic(), "Night.mp3");
  EXPECT_EQ(s.backend.Music()->clip, "Night.mp3");
  EXPECT_FALSE(s.backend.Music()->loop);

  // Asking for the same track again does not restart it.
  s.audio.Update(500'000);
  // This is a new clip object with the same address, so a track cannot be recognised by its
  // pointer alone. A restart would put elapsed back to 0.
  s.audio.PlayMusic(Music("Night.mp3", 10'000'000));
  EXPECT_EQ(s.backend.Music()->elapsed, 500'000);

  s.audio.StopMusic();
  EXPECT_EQ(s.audio.CurrentMusic(), "");
  EXPECT_FALSE(s.backend.Music());
}

TEST(AudioMusic, ACrossfadeFadesTheOldTrackOutThenTheNewOneIn) {
  SilentAudio s;
  s.audio.SetVolume("music", 0.8f);
  s.audio.PlayMusic(Music("Meadow.mp3"));
  s.audio.PlayMusic(Music("Night.mp3"), MusicOptions().Fade(1.0));
  EXPECT_EQ(s.audio.CurrentMusic(), "Night.mp3");  // what the game asked for, at once

  struct Step {
    Micros advance;
    const char* sounding;
    float volume;
  };
  // The fade time applies to each half, so a fade of one second takes two. Meadow falls from 0.8
  // to 0 in the first second, and Night then starts at 0 and climbs back to the channel's 0.8. A
  // quarter of the way up, at 1.25 s, it sounds at 0.8 * 0.25 = 0.2. The last step checks that the
  // volume stays there.
  const Step steps[] = {
      {0, "Meadow.mp3", 0.8f},      {500'000, "Meadow.mp3", 0.4f}, {500'000, "Night.mp3", 0.f},
      {250'000, "Night.mp3", 0.2f}, {750'000, "Night.mp3", 0.8f},  {1'000'000, "Night.mp3", 0.8f},
  };
  Micros at = 0;
  for (const Step& step : steps) {
    at += step.advance;
    SCOPED_TRACE(at);
    s.audio.Update(step.advance);
    ASSERT_TRUE(s.backend.Music());
    EXPECT_EQ(s.backend.Music()->clip, step.sounding);
    EXPECT_NEAR(s.backend.Music()->volume, step.volume, 1e-5);
  }
}

TEST(AudioMusic, FadingOutToSilenceEndsTheMusic) {
  SilentAudio s;
  s.audio.PlayMusic(Music("Meadow.mp3"));
  s.audio.StopMusic(0.5);
  // The current music is what was asked for, so it is empty at once although the back end still
  // sounds the old track until the fade ends.
  EXPECT_EQ(s.audio.CurrentMusic(), "");
  s.audio.Update(250'000);
  ASSERT_TRUE(s.backend.Music());
  EXPECT_NEAR(s.backend.Music()->volume, 0.5, 1e-5);
  s.audio.Update(250'000);
  EXPECT_FALSE(s.backend.Music());
}

TEST(AudioMusic, ATrackThatDoesNotLoopEndsAndIsNoLongerCurrent) {
  SilentAudio s;
  s.audio.PlayMusic(Music("Fanfare.wav", 1'000'000), MusicOptions().Loop(false));
  s.audio.Update(900'000);
  EXPECT_EQ(s.audio.CurrentMusic(), "Fanfare.wav");
  s.audio.Update(200'000);
  EXPECT_EQ(s.audio.CurrentMusic(), "");
  EXPECT_FALSE(s.backend.Music());
}

TEST(AudioMusic, StoppingTheMusicChannelStopsTheMusic) {
  SilentAudio s;
  s.audio.PlayMusic(Music("Meadow.mp3"));
  // Stopping another channel first shows that music only reacts to its own.
  s.audio.StopChannel("effects");
  EXPECT_EQ(s.audio.CurrentMusic(), "Meadow.mp3");
  s.audio.StopChannel("music");
  EXPECT_EQ(s.audio.CurrentMusic(), "");
  EXPECT_FALSE(s.backend.Music());
}

TEST(AudioPause, EverythingHoldsWhilePausedAndCarriesOnAfter) {
  SilentAudio s;
  Handle blip = s.audio.Play("effects", Effect("Blip.wav", 100'000));
  s.audio.PlayMusic(Music("Meadow.mp3"));
  s.audio.PlayMusic(Music("Night.mp3"), MusicOptions().Fade(1.0));
  // 50 ms into a one second fade out, which leaves the volume at 0.95.
  s.audio.Update(50'000);

  s.audio.SetPaused(true);
  EXPECT_TRUE(s.audio.IsPaused());
  Handle late = s.audio.Play("ui", Effect("Tap.wav", 100'000));  // started in the background
  // Far longer than the clips and the fade, so time that leaked through the pause would end them
  // all.
  s.audio.Update(5'000'000);
  EXPECT_TRUE(blip.IsActive());
  EXPECT_TRUE(late.IsActive());
  ASSERT_TRUE(s.backend.Music());
  EXPECT_EQ(s.backend.Music()->clip, "Meadow.mp3");  // the fade out held too
  EXPECT_NEAR(s.backend.Music()->volume, 0.95, 1e-5);

  s.audio.SetPaused(false);
  s.audio.Update(60'000);
  EXPECT_FALSE(blip.IsActive());  // 50 ms before the pause and 60 ms after
  // Started during the pause, it has played just 60 of its 100 ms.
  EXPECT_TRUE(late.IsActive());
  // The fade has now run 110 ms in total: 1 - 0.11 = 0.89.
  EXPECT_NEAR(s.backend.Music()->volume, 0.89, 1e-5);
}

// --- Sound files ------------------------------------------------------------------------------

TEST(AudioSoundFile, TheWavHeaderGivesTheLength) {
  struct Case {
    const char* what;
    std::string bytes;
    int rate, channels;
    Micros duration;
  };
  // The length is frames over rate: 2205 frames at 22050 Hz are 100 ms. The LIST chunk declares 3
  // bytes but takes 4, because RIFF pads chunks to even sizes; a reader that skips only 3 misses
  // the data chunk. Its string is given a length of 12 since it contains zero bytes.
  const Case cases[] = {
      {"8-bit mono", MakeWav(8000, 8, 1, 800), 8000, 1, 100'000},
      {"16-bit stereo", MakeWav(22050, 16, 2, 2205), 22050, 2, 100'000},
      {"one second", MakeWav(44100, 16, 1, 44100), 44100, 1, 1'000'000},
      {"odd chunk before the data",
       MakeWav(8000, 8, 1, 400, std::string("LIST\x03\0\0\0abc\0", 12)), 8000, 1, 50'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WavInfo info = ReadWavInfo(c.bytes, "Test.wav");
    EXPECT_EQ(info.sampleRate, c.rate);
    EXPECT_EQ(info.channels, c.channels);
    EXPECT_EQ(info.duration, c.duration);
  }
}

TEST(AudioSoundFile, AMalformedWavHeaderIsRefusedNamingTheFile) {
  std::string good = MakeWav(8000, 8, 1, 800);
  std::string zeroRate = good;
  // Offset 28 is 12 bytes of RIFF header, 8 of chunk header and 8 of earlier format fields. With a
  // zero rate no length can be worked out from the size of the data.
  zeroRate.replace(28, 4, std::string(4, '\0'));  // the byte rate
  std::string dataFirst = "RIFF" + std::string("\x0c\0\0\0", 4) + "WAVEdata" + std::string(4, '\0');
  // The cuts follow MakeWav's layout: 12 bytes end after WAVE, 30 fall inside the format chunk,
  // which spans 20 to 35, and 36 end exactly where the data chunk would begin.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"not RIFF", "RIFX" + good.substr(4)},
      {"header only", good.substr(0, 12)},
      {"format cut short", good.substr(0, 30)},
      {"no data chunk", good.substr(0, 36)},
      {"zero byte rate", zeroRate},
      {"data before format", dataFirst},
  };
  for (const auto& [what, bytes] : cases) {
    // Caught by hand because the message matters as well as the type: it has to name the file. An
    // exception of another type is not caught here and fails the test.
    try {
      ReadWavInfo(bytes, "Sounds/Odd.wav");
      ADD_FAILURE() << what << ": accepted";
    } catch (const AssetError& e) {
      EXPECT_NE(std::string(e.what()).find("Sounds/Odd.wav"), std::string::npos) << e.what();
    }
  }
  // A data chunk that claims more than the file holds counts what is there.
  std::string cut = good.substr(0, good.size() - 400);
  EXPECT_EQ(ReadWavInfo(cut, "Cut.wav").duration, 50'000);
}

// --- Back ends and loading --------------------------------------------------------------------

// No device: the silent back end, one line saying so, and nothing from SDL or ALSA on stderr
// (ALSA without a sound card writes a dozen lines of its own there unless told not to). Where ALSA
// does find a card, the mixer opens on it and nothing is said at all.
TEST(AudioBackendFactory, WithoutADeviceSoundIsOffWithOneLineAndNothingOnStderr) {
  ASSERT_FALSE(AudioSubsystemUp()) << "another test left SDL audio open";
  // A driver name that SDL does not know makes opening fail on any machine, with or without a
  // sound card.
  std::vector<const char*> drivers = {"hl-no-such-driver"};
  if (AudioDriverBuiltIn("alsa")) drivers.push_back("alsa");
  for (const char* name : drivers) {
    SCOPED_TRACE(name);
    ScopedEnv driver("SDL_AUDIODRIVER", name);
    LogCapture log;
    std::unique_ptr<IAudioBackend> backend;
    std::string written;
    {
      // The capture ends with this block, so stderr is back before the checks below run, while the
      // back end lives on for them.
      StderrCapture err;
      backend = CreateAudioBackend(false);
      written = err.Text();
    }
    ASSERT_TRUE(backend);
    EXPECT_EQ(written, "");
    EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
    if (backend->Name() == "SDL_mixer") {
      EXPECT_EQ(log.Count(LogLevel::Info, "sound is off"), 0);
      continue;
    }
    EXPECT_EQ(backend->Name(), "silent");
    EXPECT_EQ(log.Count(LogLevel::Info, "sound is off"), 1);
    // Falling back has to shut down what SDL had started, or the next test's opening assertion
    // would fail.
    EXPECT_FALSE(AudioSubsystemUp());
  }
}

TEST(AudioBackendFactory, HeadlessNeverTriesADevice) {
  ASSERT_FALSE(AudioSubsystemUp()) << "another test left SDL audio open";
  // The dummy driver could be opened if it were tried, so getting the silent back end with it
  // shows that headless mode skips the attempt.
  for (const char* name : {"hl-no-such-driver", "dummy"}) {
    SCOPED_TRACE(name);
    ScopedEnv driver("SDL_AUDIODRIVER", name);
    LogCapture log;
    std::unique_ptr<IAudioBackend> backend = CreateAudioBackend(true);
    EXPECT_EQ(backend->Name(), "silent");
    EXPECT_FALSE(AudioSubsystemUp());
    EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);
  }
}

TEST(AudioLoaders, AMissingOrUndecodableClipFailsNamingIt) {
  struct Case {
    bool music;
    const char* address;
  };
  // Besides missing and broken files, the list has formats that fail for one kind of clip only:
  // Theme.mp3 is refused as an effect here but loads as music in other tests.
  const Case cases[] = {
      {false, "Missing.wav"}, {true, "Missing.mp3"},  {false, "Broken.wav"}, {true, "Broken.wav"},
      {false, "Theme.mp3"},   {true, "NotMusic.mp3"}, {true, "Blip.flac"},
  };
  std::vector<std::string> backends = {"silent"};
  if (DummyAudioDriverBuiltIn()) backends.push_back("dummy");
  for (const std::string& kind : backends) {
    // Set for both rounds, though it matters only for the mixer: the silent round asks for a
    // headless back end.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::unique_ptr<IAudioBackend> backend = CreateAudioBackend(kind == "silent");
    ASSERT_EQ(backend->Name(), kind == "silent" ? "silent" : "SDL_mixer");
    EngineFixture f;
    AssetStore store(FixtureDir());
    // The loaders are given a reference to the back end, which is declared before the store and so
    // outlives it.
    RegisterAudioLoaders(store, *backend);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << backend->Name() << " " << c.address);
      std::string failure;
      // The clip type is a template argument, so the two kinds need separate branches. Each runs
      // the engine until the load is done before reading its failure.
      if (c.music) {
        auto t = store.Load<MusicClip>(c.address);
        RunUntilDone(f, t);
        failure = FailureOf(t);
      } else {
        auto t = store.Load<EffectClip>(c.address);
        RunUntilDone(f, t);
        failure = FailureOf(t);
      }
      EXPECT_NE(failure.find(c.address), std::string::npos) << failure;
      EXPECT_EQ(failure.find("not an AssetError"), std::string::npos) << failure;
    }
  }
}

TEST(AudioLoaders, SilentClipsCarryWhatTheFileSays) {
  EngineFixture f;
  SilentAudioBackend backend;
  AssetStore store(FixtureDir());
  RegisterAudioLoaders(store, backend);
  auto blip = LoadOrFail<EffectClip>(f, store, "Blip.wav");
  auto theme = LoadOrFail<MusicClip>(f, store, "Theme.mp3");
  // The same address is loaded a second time as another type, and both must give the length from
  // the WAV header.
  auto wavMusic = LoadOrFail<MusicClip>(f, store, "Blip.wav");
  ASSERT_TRUE(blip && theme && wavMusic);
  EXPECT_EQ(blip->Address(), "Blip.wav");
  EXPECT_EQ(blip->Duration(), 100'000);
  EXPECT_EQ(theme->Duration(), std::nullopt);  // not decoded headless
  EXPECT_EQ(wavMusic->Duration(), 100'000);
}

// --- SDL_mixer on the dummy device ------------------------------------------------------------

class AudioMixer : public ::testing::Test {
 protected:
  // Runs after the members are built, so driver_ has already selected the dummy device when the
  // back end is created. A skip or a failed assertion here keeps the test body from running.
  void SetUp() override {
    if (!DummyAudioDriverBuiltIn()) GTEST_SKIP() << "SDL has no dummy audio driver";
    ASSERT_FALSE(AudioSubsystemUp()) << "another test left SDL audio open";
    backend_ = CreateAudioBackend(false);
    ASSERT_EQ(backend_->Name(), "SDL_mixer");
    RegisterAudioLoaders(store_, *backend_);
  }
  ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
  EngineFixture f_;
  AssetStore store_{FixtureDir()};
  // Declared last and therefore destroyed first, before the store and the clips it may hold. This
  // relies on clips keeping alive what they need from the mixer, as the test on closing the device
  // checks.
  std::unique_ptr<IAudioBackend> backend_;
};

TEST_F(AudioMixer, AWavFixtureDecodesAndPlaysOnTheDummyDevice) {
  auto blip = LoadOrFail<EffectClip>(f_, store_, "Blip.wav");
  ASSERT_TRUE(blip);
  // Resampled to the device's rate, the decoded samples still last 0.1 s.
  ASSERT_TRUE(blip->Duration());
  // Resampling can shift the length slightly, so 2 ms either way is accepted.
  EXPECT_NEAR(double(*blip->Duration()), 100'000, 2'000);

  AudioSystem audio(*backend_, GameChannels(), "music");
  // Both plays loop because the dummy device runs on its own clock and a 0.1 s clip could
  // otherwise end before the checks.
  Handle first = audio.Play("effects", blip, PlayOptions().Loop(true));
  Handle second = audio.Play("effects", blip, PlayOptions().Loop(true));
  audio.Update(16'667);
  ASSERT_TRUE(first.IsActive() && second.IsActive());
  ASSERT_EQ(audio.PlayingOn("effects").size(), 2u);
  first.Dispose();
  audio.Update(16'667);
  EXPECT_TRUE(second.IsActive());
  EXPECT_EQ(audio.PlayingOn("effects").size(), 1u);

  auto music = LoadOrFail<MusicClip>(f_, store_, "Blip.wav");
  ASSERT_TRUE(music);
  audio.PlayMusic(music);
  audio.Update(16'667);
  EXPECT_TRUE(backend_->IsMusicPlaying());
  EXPECT_EQ(audio.CurrentMusic(), "Blip.wav");
  audio.StopMusic();
  EXPECT_FALSE(backend_->IsMusicPlaying());
}

TEST_F(AudioMixer, Mp3MusicDecodesWhenTheMixerHasMp3) {
  // Calling Mix_Init with 0 loads nothing and returns the decoders already initialised, so this
  // asks what the back end managed to set up.
  if (!(Mix_Init(0) & MIX_INIT_MP3)) GTEST_SKIP() << "this SDL_mixer cannot decode MP3";
  auto theme = LoadOrFail<MusicClip>(f_, store_, "Theme.mp3");
  ASSERT_TRUE(theme);
  ASSERT_TRUE(theme->Duration());
  // The expected length is 20 MP3 frames of 1152 samples at 44100 Hz, about 522 ms. The 30 ms
  // tolerance is a little more than one frame of 26 ms.
  EXPECT_NEAR(double(*theme->Duration()), 20 * 1152 * 1e6 / 44100, 30'000);
  AudioSystem audio(*backend_, GameChannels(), "music");
  audio.PlayMusic(theme);
  EXPECT_TRUE(backend_->IsMusicPlaying());
}

TEST_F(AudioMixer, PausingHoldsTheChannelsWithoutEndingThem) {
  auto blip = LoadOrFail<EffectClip>(f_, store_, "Blip.wav");
  ASSERT_TRUE(blip);
  AudioSystem audio(*backend_, GameChannels(), "music");
  // Paused before the clip is played, so the check covers a voice started during a pause, which
  // must be held as well.
  audio.SetPaused(true);
  Handle h = audio.Play("effects", blip);
  SDL_Delay(200);  // twice the clip's length, on the device's own clock
  audio.Update(200'000);
  EXPECT_TRUE(h.IsActive());
  // With -1 the mixer returns how many of its channels are paused: just the one voice here, and
  // none after resuming.
  EXPECT_EQ(Mix_Paused(-1), 1);
  audio.SetPaused(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
}

TEST_F(AudioMixer, TheDeviceClosesOnceTheLastClipIsGone) {
  auto blip = LoadOrFail<EffectClip>(f_, store_, "Blip.wav");
  ASSERT_TRUE(blip);
  // Clearing the store drops its share of the clip, and the back end goes next, which leaves the
  // local pointer as the last owner. The subsystem must stay up until that pointer is reset.
  store_.Clear();
  backend_.reset();
  EXPECT_TRUE(AudioSubsystemUp());  // the clip still needs its decoder
  blip.reset();
  EXPECT_FALSE(AudioSubsystemUp());
}

TEST_F(AudioMixer, ASecondMixerBackEndFallsBackToSilent) {
  LogCapture log;
  // The fixture's back end already holds the mixer, whose device is global to the process. The
  // second request must get the silent back end and leave the first one working.
  std::unique_ptr<IAudioBackend> second = CreateAudioBackend(false);
  EXPECT_EQ(second->Name(), "silent");
  EXPECT_EQ(log.Count(LogLevel::Info, "sound is off"), 1);
  EXPECT_EQ(backend_->Name(), "SDL_mixer");
}
