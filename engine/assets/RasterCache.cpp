/*
 * Turns a request for a picture into a surface by trying memory, then the disk, then the caller's
 * make function. GetOrMake drives it: the key built from the salted content hash, size and format
 * finds the map entry and names the file, so the two stores agree on what a picture is. A key
 * being worked on sits in inFlight_, which makes other threads wait on made_ while reading,
 * rasterising and writing run outside mutex_. diskMutex_ guards the folder's count, trimming and
 * release; where both locks are needed it is taken first, and mutex_ must not be held on entry to
 * code that takes it.
 */
#include "engine/assets/RasterCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <utility>

#include "engine/core/DurableFile.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'H', 'L', 'R', 'C', 'A', 'C', 'H', '2'};
constexpr char kHeaderMagic[8] = {'H', 'L', 'R', 'P', 'I', 'X', '0', '2'};
// Eight bytes of magic and two 4-byte sides make 16; the trailer's magic and three 8-byte numbers
// make 32. ReadDisk's offsets depend on both sums.
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kTrailerSize = 32;

// r must be 1 to 63: at 0 the right shift would be by 64, which is undefined.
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

// Lowest byte first whatever the machine's own order, as GetU32 expects: 540 is 0x21c, so PutU32
// stores 1c 02 00 00.
void PutU64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}

std::uint32_t GetU32(const char* p) {
  std::uint32_t v = 0;
  // Without the unsigned cast, a byte of 0x80 or more would sign-extend where char is signed and
  // set the higher bits too.
  for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(p[i])) << (8 * i);
  return v;
}

// The hash covers the header as well as the pixels, so a changed width or height also shows as a
// mismatch.
std::string Trailer(std::string_view body) {
  ContentHash h = HashWords(body);
  std::string t(kMagic, sizeof kMagic);
  PutU64(t, body.size());
  PutU64(t, h.a);
  PutU64(t, h.b);
  return t;
}

// Missing is kept apart from the two wrong lengths because a miss is ordinary, while a wrong
// length is reported as damage.
enum class Read { Missing, Whole, Short, Long };

// Exactly `size` bytes of a file into fresh memory (not cleared first: every byte is read).
Read ReadExactly(const fs::path& file, std::size_t size, std::unique_ptr<char[]>& out) {
  std::FILE* in = std::fopen(file.string().c_str(), "rb");
  if (!in) return Read::Missing;
  out.reset(new char[size]);
  const std::size_t got = std::fread(out.get(), 1, size, in);
  // The extra byte is tried once the expected size has arrived; getting one means the file is
  // longer than it should be.
  const bool more = got == size && std::fgetc(in) != EOF;
  std::fclose(in);
  if (got != size) return Read::Short;
  return more ? Read::Long : Read::Whole;
}

// The files the cache writes: entries, and the temporary files of writes that have not finished
// (or never will: their process stopped).
bool IsCacheFile(const std::string& name) {
  return name.ends_with(".pixels") ||
         (name.ends_with(".tmp") && name.find(".pixels.") != std::string::npos);
}

struct OnDisk {
  fs::path path;
  std::uint64_t bytes = 0;
  fs::file_time_type used;
};

// The cache's files in a folder, least recently used first.
std::vector<OnDisk> CacheFiles(const fs::path& folder) {
  std::vector<OnDisk> files;
  std::error_code ec;
  // The error_code overloads keep a missing folder from throwing: it gives an empty list. A file
  // that vanishes during the walk, perhaps renamed or removed by another process, is skipped.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileError;
    if (!IsCacheFile(it->path().filename().string()) || !it->is_regular_file(fileError)) continue;
    const std::uintmax_t bytes = it->file_size(fileError);
    if (fileError) continue;
    const fs::file_time_type used = it->last_write_time(fileError);
    if (fileError) continue;
    files.push_back({it->path(), bytes, used});
  }
  std::sort(files.begin(), files.end(), [](const OnDisk& a, const OnDisk& b) {
    // Equal times fall back to the path, so the order of removal doesn't depend on the order of
    // listing.
    return a.used != b.used ? a.used < b.used : a.path < b.path;
  });
  return files;
}

std::uint64_t TotalBytes(const std::vector<OnDisk>& files) {
  std::uint64_t total = 0;
  for (const OnDisk& f : files) total += f.bytes;
  return total;
}

// Makes 0 and an explicit RGBA32 the same key, so one picture isn't made and stored twice.
std::uint32_t StoredFormat(std::uint32_t format) {
  return format ? format : std::uint32_t(SDL_PIXELFORMAT_RGBA32);
}

// "argb8888" from SDL_PIXELFORMAT_ARGB8888: the entry's name says what its pixels are.
std::string FormatName(std::uint32_t format) {
  std::string name = SDL_GetPixelFormatName(format);
  // The prefix is 16 characters long. RGBA32 is an alias whose name depends on byte order: on a
  // little-endian machine it gives "abgr8888".
  if (name.starts_with("SDL_PIXELFORMAT_")) name = name.substr(16);
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

std::string ContentHash::Hex() const {
  return fmt::format("{:016x}{:016x}", a, b);
}

// The length goes into both starting values because the last partial word is padded with zeros:
// without it, "a" and "a" followed by a zero byte would hash alike.
ContentHash HashWords(std::string_view bytes) {
  // Two multiply-rotate lanes over 8-byte words, each with its own constants.
  std::uint64_t a = bytes.size() * 0xc2b2ae3d27d4eb4full, b = bytes.size() * 0x9e3779b97f4a7c15ull;
  auto step = [](std::uint64_t& lane, std::uint64_t w, std::uint64_t k1, std::uint64_t k2) {
    w *= k1;
    w = Rotl(w, 31);
    w *= k2;
    lane ^= w;
    lane = Rotl(lane, 27) * 5 + 0x52dce729;
  };
  std::size_t i = 0;
  auto word = [&](std::uint64_t w) {
    step(a, w, 0x87c37b91114253d5ull, 0x4cf5ad432745937full);
    step(b, w ^ 0x165667b19e3779f9ull, 0x9e3779b185ebca87ull, 0xc2b2ae3d27d4eb4full);
  };
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes.data() + i, 8);
    word(w);
  }
  if (i < bytes.size()) {
    std::uint64_t w = 0;
    std::memcpy(&w, bytes.data() + i, bytes.size() - i);
    word(w);
  }
  return {Mix(a), Mix(b ^ a)};
}

// The seed enters both lanes, so another seed gives other names for the same content. Changing any
// constant here orphans the entries already on disk.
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

RasterCache::RasterCache(fs::path folder, std::size_t memoryBudget, std::uint64_t diskBudget)
    : folder_(std::move(folder)), budget_(memoryBudget), diskBudget_(diskBudget) {
  InitImageCodecs();
  const SDL_version* v = IMG_Linked_Version();
  // A different SDL_image version changes the salt and so every file name: older entries are no
  // longer found, and remain until trimming or a release removes them.
  salt_ = HashContent(fmt::format("SDL_image {}.{}.{} cache 2", v->major, v->minor, v->patch)).a;
  std::random_device rd;
  tmpSeed_ = (std::uint64_t(rd()) << 32) ^ rd() ^
             std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

// An empty path means there is no disk cache; ReadDisk and WriteDisk both test for it. A 540x960
// picture is named by 32 hex digits, then "-540x960-", the format and ".pixels".
fs::path RasterCache::FileFor(const Key& key) const {
  if (folder_.empty()) return {};
  return folder_ / fmt::format("{}-{}x{}-{}.pixels", key.hash.Hex(), key.size.width,
                               key.size.height, FormatName(key.format));
}

fs::path RasterCache::FileFor(std::string_view content, PixelSize size,
                              std::uint32_t format) const {
  return FileFor(Key{HashContent(content, salt_), size, StoredFormat(format)});
}

SurfacePtr RasterCache::GetOrMake(std::string_view content, PixelSize size,
                                  const std::function<SurfacePtr()>& make, std::uint32_t format) {
  const Key key{HashContent(content, salt_), size, StoredFormat(format)};
  {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (auto it = memory_.find(key); it != memory_.end()) {
        // Splicing moves the list node without invalidating the iterator stored in the entry.
        recent_.splice(recent_.begin(), recent_, it->second.order);
        ++stats_.memoryHits;
        return it->second.surface;
      }
      // Checked again after each wake: the picture may be in memory by then, or the key may be
      // free because making it failed or the picture was too big to keep. In those last cases one
      // waiter claims the key and the rest wait again.
      if (!inFlight_.contains(key)) break;
      made_.wait(lock);
    }
    inFlight_.insert(key);
  }
  // Waiters are let go however this ends; after a failure one of them tries again.
  struct Release {
    // Holds a reference to the key, which is declared earlier in GetOrMake and so outlives this
    // guard.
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
    s = InFormat(std::move(s), key.format);
    {
      std::lock_guard lock(mutex_);
      ++stats_.made;
    }
    // Written before anyone else sees the surface: saving may touch its lock count.
    WriteDisk(key, s.get());
  }
  // Declared after the release guard, so it unlocks before that guard's destructor locks mutex_
  // again; the other order would deadlock. The picture is also in memory before the key leaves
  // inFlight_, so waiters find it.
  std::lock_guard lock(mutex_);
  Keep(key, s);
  return s;
}

// Null means "make it", whether the entry is absent or damaged. The expected length comes from the
// key rather than the file, so a corrupt header can't decide how much is allocated.
SurfacePtr RasterCache::ReadDisk(const Key& key) {
  const fs::path file = FileFor(key);
  if (file.empty()) return nullptr;
  // Warn takes mutex_ itself, so it has to finish before the lock below is taken.
  auto damaged = [&](const char* why) -> SurfacePtr {
    Warn(fmt::format("raster cache entry {} is damaged ({}); making it again", file.string(), why));
    std::lock_guard lock(mutex_);
    ++stats_.damaged;
    return nullptr;
  };
  // Four bytes per pixel with no padding: 540x960 has rows of 2160 bytes and 2,073,600 bytes of
  // pixels, so its file is 2,073,648 bytes.
  const std::size_t rowBytes = std::size_t(key.size.width) * 4;
  const std::size_t body = kHeaderSize + rowBytes * std::size_t(key.size.height);
  // Read straight into the picture's own memory: no second copy.
  std::unique_ptr<char[]> bytes;
  switch (ReadExactly(file, body + kTrailerSize, bytes)) {
    case Read::Missing:
      return nullptr;
    case Read::Short:
      return damaged("too short");
    case Read::Long:
      return damaged("too long");
    case Read::Whole:
      break;
  }
  const std::string_view all(bytes.get(), body + kTrailerSize);
  if (all.substr(0, sizeof kHeaderMagic) != std::string_view(kHeaderMagic, sizeof kHeaderMagic))
    return damaged("not an entry");
  if (GetU32(bytes.get() + 8) != std::uint32_t(key.size.width) ||
      GetU32(bytes.get() + 12) != std::uint32_t(key.size.height))
    return damaged("wrong size");
  if (all.substr(body) != Trailer(all.substr(0, body))) return damaged("checksum");
  // Read means used: the budget removes the least recently used entries first.
  std::error_code touchError;
  // A failure here is ignored: the entry merely looks older than it is and may be trimmed sooner.
  fs::last_write_time(file, fs::file_time_type::clock::now(), touchError);
  SDL_Surface* raw = SDL_CreateRGBSurfaceWithFormatFrom(
      bytes.get() + kHeaderSize, key.size.width, key.size.height, 32, int(rowBytes), key.format);
  if (!raw) return damaged("unknown pixel format");
  // The surface borrows the bytes: both go together.
  std::shared_ptr<char[]> owner(bytes.release());
  // SDL_FreeSurface leaves borrowed pixels alone; the captured owner frees them when the deleter
  // itself is destroyed, after the surface.
  return SurfacePtr(raw, [owner](SDL_Surface* surface) { SDL_FreeSurface(surface); });
}

void RasterCache::WriteDisk(const Key& key, SDL_Surface* surface) {
  const fs::path file = FileFor(key);
  if (file.empty() || diskOff_) return;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  fs::path tmp = file;
  {
    std::lock_guard lock(mutex_);
    // The counter separates writes within this cache and the seed separates processes. The
    // temporary file sits beside its target, so the rename stays within one folder.
    tmp += fmt::format(".{:x}-{}.tmp", tmpSeed_, tmpCounter_++);
  }
  // Saved whole under a temporary name, then renamed: a reader never sees half an entry.
  const std::size_t rowBytes = std::size_t(surface->w) * 4;
  std::string body(kHeaderMagic, sizeof kHeaderMagic);
  PutU32(body, std::uint32_t(surface->w));
  PutU32(body, std::uint32_t(surface->h));
  body.reserve(kHeaderSize + rowBytes * std::size_t(surface->h) + kTrailerSize);
  const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
  // Row by row because pitch may be larger than the row's pixels; the padding is left out, as
  // ReadDisk expects tightly packed rows.
  for (int y = 0; y < surface->h; ++y)
    body.append(
        static_cast<const char*>(surface->pixels) + std::size_t(y) * std::size_t(surface->pitch),
        rowBytes);
  if (locked) SDL_UnlockSurface(surface);
  body += Trailer(body);
  if (body.size() > diskBudget_) return;  // more than the whole budget: kept in memory only
  int error = 0;
  bool ok = false;
  if (std::FILE* out = std::fopen(tmp.c_str(), "wb")) {
    ok = std::fwrite(body.data(), 1, body.size(), out) == body.size();
    if (!ok) error = errno;
    // Closing flushes buffered bytes, so a full disk may first show here. An earlier write error
    // keeps its own code.
    if (std::fclose(out) != 0 && ok) {
      ok = false;
      error = errno;
    }
  } else {
    error = errno;
  }
  {
    // The rename and the count together, so that nothing appears once the disk is released.
    std::lock_guard disk(diskMutex_);
    // Tested again under diskMutex_, which ReleaseDisk holds while setting the flag: a write that
    // began before the release can't put its entry back after it.
    if (ok && diskOff_) {  // released while this one was written: it is not kept
      fs::remove(tmp, ec);
      return;
    }
    if (ok) {
      fs::rename(tmp, file, ec);
      if (ec) error = ec.value();
      ok = !ec;
      // CountOnDisk relies on diskMutex_ being held here, and on the entry already having its
      // final name.
      if (ok) CountOnDisk(body.size());
    }
  }
  if (!ok) {
    fs::remove(tmp, ec);
    // A full disk is wanted for the saves: no more pictures are written to it this session.
    const bool full = MeansDiskFull(error);
    if (full) diskOff_ = true;
    std::lock_guard lock(mutex_);
    // Once is enough: an unwritable folder would say so for every picture.
    if (!writeFailed_)
      warnings_.push_back(
          "raster cache entry " + file.string() + " could not be written" +
          (full ? " (the disk is full); no more pictures are kept on disk this session"
                : "; pictures will be made again next time"));
    writeFailed_ = true;
    return;
  }
  std::lock_guard lock(mutex_);
  ++stats_.diskWrites;
}

// The first count comes from a listing that already includes the new entry, so its bytes aren't
// added again. With the default 256 MiB budget and entries of 2,073,648 bytes, 129 fit; the 130th
// brings the total to 269,574,240, and removing the oldest returns it to 267,500,592.
void RasterCache::CountOnDisk(std::uint64_t bytes) {
  // The first write counts what earlier runs left; later ones add their own. Another process
  // sharing the folder makes the count drift, which the next trim's listing puts right.
  if (!diskBytes_)
    diskBytes_ = TotalBytes(CacheFiles(folder_));
  else
    *diskBytes_ += bytes;
  if (*diskBytes_ <= diskBudget_) return;
  std::vector<OnDisk> files = CacheFiles(folder_);
  std::uint64_t total = TotalBytes(files);
  int removed = 0;
  for (const OnDisk& f : files) {
    if (total <= diskBudget_) break;
    std::error_code ec;
    // A file that can't be removed stays in the total, and the next oldest is tried in its place.
    if (!fs::remove(f.path, ec)) continue;
    total -= f.bytes;
    ++removed;
  }
  diskBytes_ = total;
  std::lock_guard lock(mutex_);
  stats_.removed += removed;
}

std::uint64_t RasterCache::ReleaseDisk() {
  if (folder_.empty()) return 0;
  std::lock_guard disk(diskMutex_);
  // Set before the listing, so writers not yet at their rename discard their work. Temporary files
  // are listed and removed too.
  diskOff_ = true;
  const std::vector<OnDisk> files = CacheFiles(folder_);
  std::uint64_t freed = 0;
  int removed = 0;
  for (const OnDisk& f : files) {
    std::error_code ec;
    if (!fs::remove(f.path, ec)) continue;
    freed += f.bytes;
    ++removed;
  }
  // Listed afresh because some removals may have failed.
  diskBytes_ = TotalBytes(CacheFiles(folder_));
  std::lock_guard lock(mutex_);
  stats_.removed += removed;
  return freed;
}

std::uint64_t RasterCache::DiskBytes() {
  if (folder_.empty()) return 0;
  std::lock_guard disk(diskMutex_);
  return TotalBytes(CacheFiles(folder_));
}

// Static and without locks: a live cache on the same folder keeps its old count until its next
// listing.
std::uint64_t RasterCache::RemoveEntries(const fs::path& folder) {
  std::uint64_t freed = 0;
  for (const OnDisk& f : CacheFiles(folder)) {
    std::error_code ec;
    if (fs::remove(f.path, ec)) freed += f.bytes;
  }
  return freed;
}

// A picture larger than the whole budget is returned to its caller but not kept, which is also how
// a budget of 0 works. Since the new entry fits by itself and sits at the front, the loop stops
// before reaching it. At 2,073,600 bytes each, 32 pictures fit in the default 64 MiB and a 33rd
// evicts the oldest. Evicted surfaces live on while a caller holds them.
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

// Takes mutex_, which isn't recursive: code already holding it must append to warnings_ directly,
// as WriteDisk does.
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

// The map, the list and the byte count change together, since entries hold iterators into the
// list. Pictures in the making are unaffected and are kept when they finish.
void RasterCache::ClearMemory() {
  std::lock_guard lock(mutex_);
  memory_.clear();
  recent_.clear();
  memoryBytes_ = 0;
}

std::vector<std::string> RasterCache::TakeWarnings() {
  std::lock_guard lock(mutex_);
  // Hands over the messages and leaves the list empty, so each is returned once.
  return std::exchange(warnings_, {});
}

}  // namespace engine
