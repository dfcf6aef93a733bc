#pragma once

// What the engine reads from sound files itself, without a decoder: the WAV header (for clip
// lengths when no device decodes them) and a sniff of the first bytes, so a file that is not what
// its extension says fails the same way on every back end.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Time.h"

namespace engine {

enum class SoundFormat { Wav, Mp3, Ogg };

// The format an address names by its extension for music (.mp3, .ogg, .wav); nullopt otherwise.
std::optional<SoundFormat> MusicFormatOf(std::string_view address);

// True when the bytes start the way the format's files do.
bool LooksLike(SoundFormat format, std::string_view bytes);

// The checks every back end makes before decoding, each an AssetError naming the address: an
// effect is a .wav; music is .mp3, .ogg or .wav; the bytes are what the extension says.
void RequireEffectAddress(const std::string& address);
SoundFormat RequireMusicAddress(const std::string& address);
void RequireLooksLike(SoundFormat format, std::string_view bytes, const std::string& address);

struct WavInfo {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::uint64_t dataBytes = 0;  // the sample data actually present
  Micros duration = 0;
};

// Reads a RIFF/WAVE header; AssetError naming the address on anything malformed.
WavInfo ReadWavInfo(std::string_view bytes, const std::string& address);

}  // namespace engine
