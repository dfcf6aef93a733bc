#include "game/presentation/MusicSystem.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/assets/ResourceStation.h"
#include "game/prefs/PlayerPrefsSystem.h"
#include "game/tables/HamsterTable.h"

namespace game {
namespace {

constexpr float kDownLevel = 0.5f;   // effects and music while lowered
constexpr float kVoiceLevel = 0.4f;  // the voices, once one has played or while lowered
// A track switched while another plays fades that one out and the new one in.
constexpr double kCrossfadeSeconds = 0.5;

// The drag voices, "Drag_<voice>_<n>" for n from 1; other voices have none.
struct VoiceSet {
  eHamsterSound sound;
  const char* name;
  int count;
};
constexpr VoiceSet kVoices[] = {{eHamsterSound::Cute, "Cute", 6},
                                {eHamsterSound::Tweet, "Tweet", 2}};

std::string VoiceClip(eHamsterSound sound) {
  for (const VoiceSet& v : kVoices) {
    if (v.sound != sound) continue;
    const int n = engine::Engine::Current().Random().Range(1, v.count + 1);
    return fmt::format("Drag_{0}_{1}", v.name, n);
  }
  return "";
}

// The clip, or null with the reason logged: a sound that cannot be had is never worth stopping
// for.
template <class Clip>
engine::Task<std::shared_ptr<const Clip>> LoadClip(eBundle bundle, std::string name,
                                                   const char* extension, const char* what) {
  try {
    auto load = ResourceStation::LoadAsset<Clip>(bundle, name, extension);
    co_return co_await load;
  } catch (const engine::TaskCancelled&) {
    throw;
  } catch (const std::exception& e) {
    engine::Log::Error(fmt::format("{} {} not played: {}", what, name, e.what()));
  }
  co_return nullptr;
}

engine::Task<std::shared_ptr<const engine::EffectClip>> LoadEffect(std::string name) {
  return LoadClip<engine::EffectClip>(eBundle::Sound, std::move(name), sFileExtension::Audio_wav,
                                      "sound");
}

}  // namespace

MusicSystem::MusicSystem() = default;
MusicSystem::~MusicSystem() = default;

void MusicSystem::Awake() {
  GetNode().SetDontDestroyOnLoad();
  engine::IAudioBackend* backend = engine::Engine::Current().Audio();
  if (!backend) {
    // Without the app's sound device (a bare engine) the books are still kept.
    ownBackend_ = std::make_unique<engine::SilentAudioBackend>();
    backend = ownBackend_.get();
  }
  const bool muteBGM = PlayerPrefsSystem::IsMuteBGM();
  const bool muteSound = PlayerPrefsSystem::IsMuteSound();
  audio_ = std::make_unique<engine::AudioSystem>(
      *backend,
      std::vector<engine::AudioChannelSettings>{
          {BGM, DefaultBGMVolume, muteBGM, true},
          {Sound, DefaultSoundVolume, muteSound, false},
          {SoundLoop, DefaultSoundVolume, muteSound, true},
          {RandomSound, DefaultRandomSoundVolume, muteSound, false},
          {OpenBoxSound, DefaultOpenBoxSoundVolume, muteSound, false}},
      BGM);
}

void MusicSystem::OnEnable() {
  engine::Engine& e = engine::Engine::Current();
  tick_ = e.GetScheduler().EveryFrame(
      [this] { audio_->Update(engine::Engine::Current().GetTime().UnscaledDeltaMicros()); });
  appEvents_ = e.AppEvents().Connect([this](engine::AppEvent ev) { OnAppEvent(ev); });
}

void MusicSystem::OnDisable() {
  tick_.Dispose();
  appEvents_.Dispose();
}

void MusicSystem::OnDestroy() {
  // Its routines have ended already.
  audio_.reset();  // stops what it started while the back end is surely there
}

void MusicSystem::OnAppEvent(engine::AppEvent e) {
  if (e == engine::AppEvent::Pause) audio_->SetPaused(true);
  if (e == engine::AppEvent::Resume) audio_->SetPaused(false);
}

bool MusicSystem::Busy() const {
  return HasRoutines();
}

void MusicSystem::PlayBGM(BGMName bgm, bool loop) {
  if (bgm == NowBGM) {
    if (!BGMPlaying()) StartBGM();
    return;
  }
  NowBGM = bgm;
  audio_->SetLoop(BGM, loop);
  bgmSwitch_.Dispose();  // the newest request wins over a load still on its way
  bgmSwitch_ = StartRoutine(SwitchBGM(bgm));
}

void MusicSystem::StartBGM() {
  if (bgmClip_) audio_->PlayMusic(bgmClip_);
}

engine::Task<void> MusicSystem::SwitchBGM(BGMName bgm) {
  if (bgm == BGMName::None) {
    // No track: silence rather than a load of an asset named "None".
    bgmClip_.reset();
    audio_->StopMusic();
    co_return;
  }
  auto load = LoadClip<engine::MusicClip>(eBundle::BGM, std::string(ToString(bgm)),
                                          sFileExtension::Audio_mp3, "music");
  std::shared_ptr<const engine::MusicClip> clip = co_await load;
  if (!clip || (bgmClip_ && bgmClip_->Address() == clip->Address())) co_return;
  bgmClip_ = std::move(clip);
  if (audio_->IsMuted(BGM)) {
    audio_->StopMusic();  // the new clip waits on the channel until the music is unmuted
    co_return;
  }
  audio_->PlayMusic(bgmClip_, engine::MusicOptions().Fade(BGMPlaying() ? kCrossfadeSeconds : 0));
}

void MusicSystem::PlaySound(SoundName sound) {
  if (sound == SoundName::None) return;
  StartRoutine(PlayEffect(Sound, std::string(ToString(sound))));
}

void MusicSystem::PlayOpenBoxSound() {
  StartRoutine(PlayEffect(OpenBoxSound, std::string(ToString(SoundName::OpenBox))));
}

engine::Task<void> MusicSystem::PlayEffect(std::string channel, std::string clipName) {
  auto load = LoadEffect(std::move(clipName));
  if (auto clip = co_await load) audio_->Play(channel, std::move(clip));
}

void MusicSystem::PlayRandomSound(const std::string& id) {
  StartRoutine(PlayVoice(id));
}

engine::Task<void> MusicSystem::PlayVoice(std::string id) {
  std::string clipName;
  try {
    auto load = ResourceStation::LoadJson<HamsterTable>();
    std::shared_ptr<const HamsterTable> table = co_await load;
    clipName = VoiceClip(table->Sound(id));
  } catch (const engine::TaskCancelled&) {
    throw;
  } catch (const std::exception& e) {
    engine::Log::Error(fmt::format("voice of {} not played: {}", id, e.what()));
  }
  if (!clipName.empty()) {
    // A child: left unbound, it would outlive this routine when the service goes, and touch it.
    auto effect = engine::AsChild(PlayEffect(RandomSound, std::move(clipName)));
    co_await effect;
  }
  audio_->SetVolume(RandomSound, kVoiceLevel * DefaultRandomSoundVolume);
}

void MusicSystem::SetBGMMute(bool mute) {
  audio_->SetMuted(BGM, mute);
  PlayerPrefsSystem::SetIsMuteBGM(mute);
  if (!mute && !BGMPlaying()) StartBGM();
}

void MusicSystem::SetSoundMute(bool mute) {
  for (const char* channel : {Sound, SoundLoop, RandomSound, OpenBoxSound})
    audio_->SetMuted(channel, mute);
  PlayerPrefsSystem::SetIsMuteSound(mute);
  MuteEvent.Emit(PlayerPrefsSystem::IsMuteSound());
}

void MusicSystem::SetVolumeDown(bool isDown) {
  const float level = isDown ? kDownLevel * DefaultSoundVolume : DefaultSoundVolume;
  audio_->SetVolume(Sound, level);
  audio_->SetVolume(SoundLoop, level);
}

void MusicSystem::SetBGMVolumeDown(bool isDown) {
  audio_->SetVolume(BGM, isDown ? kDownLevel * DefaultBGMVolume : DefaultBGMVolume);
}

void MusicSystem::SetRandomVolumeDown(bool isDown) {
  audio_->SetVolume(RandomSound,
                    isDown ? kVoiceLevel * DefaultRandomSoundVolume : DefaultRandomSoundVolume);
}

}  // namespace game
