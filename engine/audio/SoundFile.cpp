/*
 * Decides from an address's extension which sound format it names, tests the first bytes against a
 * format, and measures WAV files without decoding them. The Require functions turn a failed test
 * into an AssetError that names the address. ReadWavInfo makes the RIFF/WAVE test itself, then
 * walks the chunks until it has the format and the sample data, so it can be called on its own.
 */
#include "engine/audio/SoundFile.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Extensions.h"

namespace engine {

namespace {

// The cast through uint8_t comes first because char may be signed: a byte of 0xFF would otherwise
// widen to 0xFFFFFFFF. The caller makes sure four bytes exist at this offset.
std::uint32_t Le32(std::string_view b, std::size_t at) {
  auto u = [&](std::size_t i) { return std::uint32_t(std::uint8_t(b[at + i])); };
  return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}

std::uint16_t Le16(std::string_view b, std::size_t at) {
  return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

}  // namespace

std::optional<SoundFormat> MusicFormatOf(std::string_view address) {
  if (address.ends_with(ext::kMp3)) return SoundFormat::Mp3;
  if (address.ends_with(ext::kOgg)) return SoundFormat::Ogg;
  if (address.ends_with(ext::kWav)) return SoundFormat::Wav;
  return std::nullopt;
}

bool LooksLike(SoundFormat format, std::string_view b) {
  switch (format) {
    case SoundFormat::Wav:
      return b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WAVE";
    case SoundFormat::Ogg:
      return b.starts_with("OggS");
    case SoundFormat::Mp3:
      // An ID3 tag, or straight into a frame (11 set sync bits).
      return b.starts_with("ID3") ||
             (b.size() >= 2 && std::uint8_t(b[0]) == 0xFF && (std::uint8_t(b[1]) & 0xE0) == 0xE0);
  }
  return false;
}

void RequireEffectAddress(const std::string& address) {
  if (!address.ends_with(ext::kWav))
    throw AssetError(
        fmt::format("{}: not a sound effect (effects are {} files)", address, ext::kWav));
}

SoundFormat RequireMusicAddress(const std::string& address) {
  if (auto f = MusicFormatOf(address)) return *f;
  throw AssetError(fmt::format("{}: not music (music is {}, {} or {})", address, ext::kMp3,
                               ext::kOgg, ext::kWav));
}

void RequireLooksLike(SoundFormat format, std::string_view bytes, const std::string& address) {
  // Indexed by the enum's value, so the order must stay that of SoundFormat: Wav, Mp3, Ogg.
  static constexpr const char* kNames[] = {"WAV", "MP3", "Ogg"};
  if (!LooksLike(format, bytes))
    throw AssetError(fmt::format("{}: not {} data", address, kNames[int(format)]));
}

WavInfo ReadWavInfo(std::string_view b, const std::string& address) {
  auto fail = [&](std::string_view why) {
    return AssetError(fmt::format("{}: not a readable WAV file ({})", address, why));
  };
  if (!LooksLike(SoundFormat::Wav, b)) throw fail("no RIFF/WAVE header");
  WavInfo info;
  std::uint32_t byteRate = 0;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string_view id = b.substr(at, 4);
    std::uint64_t size = Le32(b, at + 4);
    std::size_t body = at + 8;
    // The loop condition keeps body within the buffer, so the subtraction cannot wrap.
    std::uint64_t present = std::min<std::uint64_t>(size, b.size() - body);
    if (id == "fmt ") {
      if (present < 16) throw fail("format chunk too short");
      info.channels = Le16(b, body + 2);
      info.sampleRate = int(Le32(b, body + 4));
      byteRate = Le32(b, body + 8);
      info.bitsPerSample = Le16(b, body + 14);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) throw fail("sample data before the format chunk");
      // Streaming writers leave the size at its maximum: count what is there.
      info.dataBytes = present;
      if (info.channels <= 0 || info.sampleRate <= 0 || byteRate == 0)
        throw fail("no channels, sample rate or byte rate");
      // 88,200 bytes at 176,400 bytes a second give 500,000 microseconds. The 64-bit product
      // cannot overflow, as the chunk size came from 32 bits.
      info.duration = Micros(info.dataBytes * 1'000'000 / byteRate);
      return info;
    }
    // A chunk that reaches or overruns the end has nothing after it.
    if (size >= b.size() - body) break;
    at = body + std::size_t(size + (size & 1));  // chunks are padded to even lengths
  }
  throw fail(haveFormat ? "no sample data" : "no format chunk");
}

}  // namespace engine
