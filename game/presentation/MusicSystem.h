#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/scene/Component.h"
#include "game/core/SingletonMono.h"
#include "game/presentation/SoundName.h"

namespace engine {
class SilentAudioBackend;
}

namespace game {

// The game's one audio service: the music, the effects and the hamsters' drag voices on five
// channels, the two mute preferences, and the lowered volumes while popups are open. Made on
// first use, it survives scene loads and lives for the whole run. Clips come from the "BGM" and
// "Sound" bundles through ResourceStation; one that cannot be loaded is logged and plays nothing.
// Everything holds while the app is in the background.
class MusicSystem : public engine::Component, public SingletonMono<MusicSystem> {
 public:
  MusicSystem();
  ~MusicSystem() override;

  // The channels.
  static constexpr const char* BGM = "BGM";                    // the music
  static constexpr const char* Sound = "Sound";                // effects
  static constexpr const char* SoundLoop = "SoundLoop";        // looping effects
  static constexpr const char* RandomSound = "RandomSound";    // the hamsters' voices
  static constexpr const char* OpenBoxSound = "OpenBoxSound";  // a box opening

  // The channels' volumes at creation; every change is relative to these. SoundLoop uses the
  // effects' volume.
  float DefaultBGMVolume = 0.7f;
  float DefaultSoundVolume = 1.f;
  float DefaultRandomSoundVolume = 1.f;
  float DefaultOpenBoxSoundVolume = 1.f;

  // The track last asked for.
  BGMName NowBGM = BGMName::None;
  // After every change of the effects' mute, with the stored state.
  engine::Signal<bool> MuteEvent;

  // Switches the music to a track; the track already asked for is only started if it stopped.
  void PlayBGM(BGMName bgm, bool loop);
  // One effect, once, overlapping what plays; None plays nothing.
  void PlaySound(SoundName sound);
  void PlayOpenBoxSound();
  // A drag voice of the hamster kind, if its voice has any; the voices stay at 0.4 from then on.
  void PlayRandomSound(const std::string& id);

  void SetBGMMute(bool mute);
  // Mutes the effects, the looping effects, the voices and the box sound together.
  void SetSoundMute(bool mute);
  // Effects at half volume while a popup is open (not counted: one close restores them).
  void SetVolumeDown(bool isDown);
  void SetBGMVolumeDown(bool isDown);
  void SetRandomVolumeDown(bool isDown);

  engine::AudioSystem& Audio() { return *audio_; }
  // A load or a start still waiting (none once the clips are cached).
  bool Busy() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool BGMPlaying() const { return !audio_->CurrentMusic().empty(); }
  void StartBGM();
  engine::Task<void> SwitchBGM(BGMName bgm);
  engine::Task<void> PlayEffect(std::string channel, std::string clip);
  engine::Task<void> PlayVoice(std::string id);
  void OnAppEvent(engine::AppEvent e);

  std::unique_ptr<engine::SilentAudioBackend> ownBackend_;  // a bare engine has no device
  std::unique_ptr<engine::AudioSystem> audio_;
  std::shared_ptr<const engine::MusicClip> bgmClip_;  // the clip on the music channel
  engine::Handle bgmSwitch_;
  engine::Handle tick_, appEvents_;
};

}  // namespace game
