#pragma once

// Rasterised pictures kept so that each (file content, pixel size, pixel format) is made once: in
// memory (the least recently used go first past a byte budget) and, given a folder, on disk so
// that a warm start makes nothing. Thread-safe: the workers share one cache.
//
// A disk entry is "<content hash>-<w>x<h>-<format>.pixels": a 16-byte header ("HLRPIX02", the
// width and the height), the rows of pixels in that format as the texture takes them, and a
// 32-byte trailer ("HLRCACH2", the length before it and its hash). Raw pixels rather than PNG: a
// warm start reads them back at the speed of the disk instead of inflating them, which was most
// of its time. Entries are written to a temporary name and renamed, and one that fails any check
// (length, header, trailer, hash) is made again.

#include <compare>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SvgRaster.h"

namespace engine {

// 128 bits from two independent 64-bit lanes; stable across runs (it names files on disk).
struct ContentHash {
  std::uint64_t a = 0, b = 0;
  std::string Hex() const;
  auto operator<=>(const ContentHash&) const = default;
};
ContentHash HashContent(std::string_view bytes, std::uint64_t seed = 0);
// The same kind of hash eight bytes at a time, for megabytes of pixels.
ContentHash HashWords(std::string_view bytes);

class RasterCache {
 public:
  static constexpr std::size_t kDefaultMemoryBudget = 64u << 20;

  struct Stats {
    int made = 0;        // pictures made by the make function (rasterisations)
    int memoryHits = 0;  // served from memory
    int diskHits = 0;    // read back from the disk cache
    int diskWrites = 0;  // entries written to disk
    int damaged = 0;     // disk entries that failed a check and were made again
  };

  // An empty folder keeps nothing on disk; a budget of 0 keeps nothing in memory.
  explicit RasterCache(std::filesystem::path folder,
                       std::size_t memoryBudget = kDefaultMemoryBudget);

  // The picture for (content, size) in a 32-bit pixel format (an SDL_PixelFormatEnum; 0 for
  // RGBA32): from memory, else disk, else make() converted to the format (then kept in both). A
  // request for a picture another thread is making waits for it instead of making it again.
  SurfacePtr GetOrMake(std::string_view content, PixelSize size,
                       const std::function<SurfacePtr()>& make, std::uint32_t format = 0);

  // The disk entry for (content, size, format); empty without a folder.
  std::filesystem::path FileFor(std::string_view content, PixelSize size,
                                std::uint32_t format = 0) const;
  const std::filesystem::path& Folder() const { return folder_; }
  Stats GetStats() const;
  std::size_t MemoryBytes() const;
  void ClearMemory();
  // Problems met on workers (unwritable folder, damaged entries), for the main thread to log.
  std::vector<std::string> TakeWarnings();

 private:
  struct Key {
    ContentHash hash;
    PixelSize size;
    std::uint32_t format;
    auto operator<=>(const Key& o) const {
      if (auto c = hash <=> o.hash; c != 0) return c;
      if (auto c = size.width <=> o.size.width; c != 0) return c;
      if (auto c = size.height <=> o.size.height; c != 0) return c;
      return format <=> o.format;
    }
    bool operator==(const Key& o) const { return (*this <=> o) == 0; }
  };
  struct Entry {
    SurfacePtr surface;
    std::size_t bytes = 0;
    std::list<Key>::iterator order;
  };

  std::filesystem::path FileFor(const Key& key) const;
  SurfacePtr ReadDisk(const Key& key);
  void WriteDisk(const Key& key, SDL_Surface* surface);
  void Keep(const Key& key, SurfacePtr surface);  // under the lock
  void Warn(std::string message);

  std::filesystem::path folder_;
  std::size_t budget_;
  std::uint64_t salt_;     // the rasteriser's version: a new reader draws differently
  std::uint64_t tmpSeed_;  // keeps temporary names of two processes apart

  mutable std::mutex mutex_;
  std::condition_variable made_;
  std::map<Key, Entry> memory_;
  std::list<Key> recent_;  // most recently used first
  std::size_t memoryBytes_ = 0;
  std::set<Key> inFlight_;
  Stats stats_;
  std::vector<std::string> warnings_;
  std::uint64_t tmpCounter_ = 0;
  bool writeFailed_ = false;
};

}  // namespace engine
