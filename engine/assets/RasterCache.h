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
//
// The disk holds at most a budget of entries (kDefaultDiskBudget): past it the least recently
// used go first (a read counts as a use). The pictures only make starts faster, so they give way
// to anything that matters more: a disk found full stops their writing for the session, and a
// save that finds the disk full empties them (ReleaseDisk).

#include <atomic>
#include <compare>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <optional>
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
  // The game's art takes about 18 MB at 540x960 and 70 MB at 1080x2340: the largest phone
  // screens and a second size stay warm.
  static constexpr std::uint64_t kDefaultDiskBudget = std::uint64_t(256) << 20;

  struct Stats {
    int made = 0;        // pictures made by the make function (rasterisations)
    int memoryHits = 0;  // served from memory
    int diskHits = 0;    // read back from the disk cache
    int diskWrites = 0;  // entries written to disk
    int damaged = 0;     // disk entries that failed a check and were made again
    int removed = 0;     // disk entries removed to keep to the budget or to give way
  };

  // An empty folder keeps nothing on disk; a budget of 0 keeps nothing in memory.
  explicit RasterCache(std::filesystem::path folder,
                       std::size_t memoryBudget = kDefaultMemoryBudget,
                       std::uint64_t diskBudget = kDefaultDiskBudget);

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

  // The disk is wanted for something that matters more (a save found it full): removes every
  // entry and keeps nothing more on disk for the life of this cache. Returns the bytes freed.
  // Safe on any thread.
  std::uint64_t ReleaseDisk();
  // The bytes of the entries on disk now.
  std::uint64_t DiskBytes();

  // Removes the entries (and the temporary files of unfinished writes) in `folder`, leaving
  // anything else there alone; returns the bytes freed.
  static std::uint64_t RemoveEntries(const std::filesystem::path& folder);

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
  // Adds a new entry's bytes to the disk's count and removes the least recently used past the
  // budget.
  void CountOnDisk(std::uint64_t bytes);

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

  // The disk's side: its count, its trimming and its release, apart from the memory's lock so
  // that a scan of the folder never holds up a lookup.
  std::uint64_t diskBudget_;
  std::mutex diskMutex_;
  std::optional<std::uint64_t> diskBytes_;  // counted at the first write
  std::atomic<bool> diskOff_ = false;       // nothing more is written to disk
};

}  // namespace engine
