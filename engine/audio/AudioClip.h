#pragma once

// Sounds as assets. Effects (WAV, decoded whole) are Load<EffectClip>; music (MP3, Ogg or WAV,
// streamed) is Load<MusicClip>. Each back end derives its own clips to carry what it decoded; the
// silent back end uses these as they are, as metadata only.

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Time.h"

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string address, std::optional<Micros> duration)
      : address_(std::move(address)), duration_(duration) {}
  virtual ~AudioClip() = default;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Address() const { return address_; }
  // How long one pass lasts; nullopt when it is not known without decoding (compressed music
  // loaded headless).
  std::optional<Micros> Duration() const { return duration_; }

 private:
  std::string address_;
  std::optional<Micros> duration_;
};

class EffectClip : public AudioClip {
 public:
  using AudioClip::AudioClip;
};

class MusicClip : public AudioClip {
 public:
  using AudioClip::AudioClip;
};

}  // namespace engine
