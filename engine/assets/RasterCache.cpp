#include "engine/assets/RasterCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'H', 'L', 'R', 'C', 'A', 'C', 'H', '1'};
constexpr std::size_t kTrailerSize = 32;

std::uint64_t Rotl(std::uint64_t x, int r) {
  return (x << r) | (x >> (64 - r));
}

std::uint64_t Mix(std::uint64_t k) {
  k ^= k >> 33;
  k *= 0xff51afd7ed558ccdull;
  k ^= k >> 33;
  k *= 0xc4ceb9fe1a85ec53ull;
  k ^= k >> 33;
  return k;
}

void PutU64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}

bool ReadWhole(const fs::path& file, std::string* out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *out = std::move(s).str();
  return !in.bad();
}

std::string Trailer(std::string_view png) {
  ContentHash h = HashContent(png);
  std::string t(kMagic, sizeof kMagic);
  PutU64(t, png.size());
  PutU64(t, h.a);
  PutU64(t, h.b);
  return t;
}

}  // namespace

std::string ContentHash::Hex() const {
  return fmt::format("{:016x}{:016x}", a, b);
}

ContentHash HashContent(std::string_view bytes, std::uint64_t seed) {
  // Lane a: FNV-1a over bytes. Lane b: a multiply-rotate mix over 8-byte words.
  std::uint64_t a = 0xcbf29ce484222325ull ^ seed;
  for (unsigned char c : bytes) {
    a ^= c;
    a *= 0x100000001b3ull;
  }
  std::uint64_t b = seed ^ (bytes.size() * 0x9e3779b97f4a7c15ull);
  auto step = [&](std::uint64_t w) {
    w *= 0x87c37b91114253d5ull;
    w = Rotl(w, 31);
    w *= 0x4cf5ad432745937full;
    b ^= w;
    b = Rotl(b, 27) * 5 + 0x52dce729;
  };
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes.data() + i, 8);
    step(w);
  }
  if (i < bytes.size()) {
    std::uint64_t w = 0;
    std::memcpy(&w, bytes.data() + i, bytes.size() - i);
    step(w);
  }
  return {Mix(a), Mix(b)};
}

RasterCache::RasterCache(fs::path folder, std::size_t memoryBudget)
    : folder_(std::move(folder)), budget_(memoryBudget) {
  InitImageCodecs();
  const SDL_version* v = IMG_Linked_Version();
  salt_ = HashContent(fmt::format("SDL_image {}.{}.{} cache 1", v->major, v->minor, v->patch)).a;
  std::random_device rd;
  tmpSeed_ = (std::uint64_t(rd()) << 32) ^ rd() ^
             std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

fs::path RasterCache::FileFor(const Key& key) const {
  if (folder_.empty()) return {};
  return folder_ / fmt::format("{}-{}x{}.png", key.hash.Hex(), key.size.width, key.size.height);
}

fs::path RasterCache::FileFor(std::string_view content, PixelSize size) const {
  return FileFor(Key{HashContent(content, salt_), size});
}

SurfacePtr RasterCache::GetOrMake(std::string_view content, PixelSize size,
                                  const std::function<SurfacePtr()>& make) {
  const Key key{HashContent(content, salt_), size};
  {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (auto it = memory_.find(key); it != memory_.end()) {
        recent_.splice(recent_.begin(), recent_, it->second.order);
        ++stats_.memoryHits;
        return it->second.surface;
      }
      if (!inFlight_.contains(key)) break;
      made_.wait(lock);
    }
    inFlight_.insert(key);
  }
  // Waiters are let go however this ends; after a failure one of them tries again.
  struct Release {
    RasterCache* cache;
    const Key& key;
    ~Release() {
      std::lock_guard lock(cache->mutex_);
      cache->inFlight_.erase(key);
      cache->made_.notify_all();
    }
  } release{this, key};

  SurfacePtr s = ReadDisk(key);
  if (s) {
    std::lock_guard lock(mutex_);
    ++stats_.diskHits;
  } else {
    s = make();
    if (!s) throw std::runtime_error("the picture could not be made");
    {
      std::lock_guard lock(mutex_);
      ++stats_.made;
    }
    // Written before anyone else sees the surface: saving may touch its lock count.
    WriteDisk(key, s.get());
  }
  std::lock_guard lock(mutex_);
  Keep(key, s);
  return s;
}

SurfacePtr RasterCache::ReadDisk(const Key& key) {
  const fs::path file = FileFor(key);
  std::error_code ec;
  if (file.empty() || !fs::is_regular_file(file, ec)) return nullptr;
  auto damaged = [&](const char* why) -> SurfacePtr {
    Warn(fmt::format("raster cache entry {} is damaged ({}); making it again", file.string(), why));
    std::lock_guard lock(mutex_);
    ++stats_.damaged;
    return nullptr;
  };
  std::string bytes;
  if (!ReadWhole(file, &bytes)) return damaged("unreadable");
  if (bytes.size() < kTrailerSize) return damaged("too short");
  const std::string_view png(bytes.data(), bytes.size() - kTrailerSize);
  if (std::string_view(bytes).substr(png.size()) != Trailer(png)) return damaged("checksum");
  SurfacePtr s;
  try {
    s = DecodePng(png);
  } catch (const std::exception&) {
    return damaged("does not decode");
  }
  if (s->w != key.size.width || s->h != key.size.height) return damaged("wrong size");
  return s;
}

void RasterCache::WriteDisk(const Key& key, SDL_Surface* surface) {
  const fs::path file = FileFor(key);
  if (file.empty()) return;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  fs::path tmp = file;
  {
    std::lock_guard lock(mutex_);
    tmp += fmt::format(".{:x}-{}.tmp", tmpSeed_, tmpCounter_++);
  }
  // Saved whole under a temporary name, then renamed: a reader never sees half an entry.
  std::string png;
  bool ok = IMG_SavePNG(surface, tmp.string().c_str()) == 0 && ReadWhole(tmp, &png);
  if (ok) {
    std::ofstream out(tmp, std::ios::binary | std::ios::app);
    out << Trailer(png);
    out.close();
    ok = bool(out);
  }
  if (ok) {
    fs::rename(tmp, file, ec);
    ok = !ec;
  }
  if (!ok) {
    fs::remove(tmp, ec);
    std::lock_guard lock(mutex_);
    // Once is enough: an unwritable folder would say so for every picture.
    if (!writeFailed_)
      warnings_.push_back("raster cache entry " + file.string() +
                          " could not be written; pictures will be made again next time");
    writeFailed_ = true;
    return;
  }
  std::lock_guard lock(mutex_);
  ++stats_.diskWrites;
}

void RasterCache::Keep(const Key& key, SurfacePtr surface) {
  const std::size_t bytes = std::size_t(surface->pitch) * std::size_t(surface->h);
  if (bytes > budget_ || memory_.contains(key)) return;
  recent_.push_front(key);
  memory_.emplace(key, Entry{std::move(surface), bytes, recent_.begin()});
  memoryBytes_ += bytes;
  while (memoryBytes_ > budget_) {
    auto it = memory_.find(recent_.back());
    memoryBytes_ -= it->second.bytes;
    memory_.erase(it);
    recent_.pop_back();
  }
}

void RasterCache::Warn(std::string message) {
  std::lock_guard lock(mutex_);
  warnings_.push_back(std::move(message));
}

RasterCache::Stats RasterCache::GetStats() const {
  std::lock_guard lock(mutex_);
  return stats_;
}

std::size_t RasterCache::MemoryBytes() const {
  std::lock_guard lock(mutex_);
  return memoryBytes_;
}

void RasterCache::ClearMemory() {
  std::lock_guard lock(mutex_);
  memory_.clear();
  recent_.clear();
  memoryBytes_ = 0;
}

std::vector<std::string> RasterCache::TakeWarnings() {
  std::lock_guard lock(mutex_);
  return std::exchange(warnings_, {});
}

}  // namespace engine
