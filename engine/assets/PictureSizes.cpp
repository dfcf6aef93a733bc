/*
 * Gives an SVG sprite a texture of the exact pixel size it is drawn at. Asking for a size notes
 * it; asking again in the next frame posts a job to a worker, whose picture returns through the
 * main thread queue to become a texture. Until then the answer is null. Sizes and the shared
 * renderer and cache refer to each other weakly, so a job that finishes after either has gone
 * drops its result. Sizes no longer drawn are swept out from within the same lookups.
 */
#include "engine/assets/PictureSizes.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "engine/Engine.h"
#include "engine/assets/RasterCache.h"
#include "engine/assets/SvgRaster.h"
#include "engine/core/Log.h"
#include "engine/core/Workers.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

int g_pending = 0;  // main thread only

constexpr std::uint64_t kSweepEvery = 120;  // frames

}  // namespace

// The sizes of one document. It must be owned by a shared_ptr, since starting a job calls
// shared_from_this.
class SvgSizes final : public IPictureSizes, public std::enable_shared_from_this<SvgSizes> {
 public:
  SvgSizes(std::string address, std::shared_ptr<const std::string> svg, std::weak_ptr<SizedArt> art)
      : address_(std::move(address)), svg_(std::move(svg)), art_(std::move(art)) {}

  const Texture* At(int width, int height) override {
    if (width < 1 || height < 1 || width > kMaxPicturePixels || height > kMaxPicturePixels ||
        !Engine::HasCurrent())
      return nullptr;
    std::shared_ptr<SizedArt> art = art_.lock();
    if (!art || !art->renderer_) return nullptr;
    const std::uint64_t frame = Engine::Current().GetTime().FrameCount();
    // Must come before Find: a sweep erases entries, which would leave the pointer found dangling.
    art->Sweep(frame);
    Entry* e = Find(width, height);
    if (!e) {
      entries_.push_back({width, height, State::Seen, frame, nullptr});
      return nullptr;
    }
    const std::uint64_t before = e->lastUsed;
    e->lastUsed = frame;
    if (e->state == State::Ready) return e->texture.get();
    // Asked for again in the next frame: the size holds still, so it is worth making.
    if (e->state == State::Seen && before + 1 == frame) {
      // Set before the job starts, so further requests do not start a second one; Finish accepts a
      // picture only in this state.
      e->state = State::Making;
      art->Make(shared_from_this(), width, height);
    }
    return nullptr;
  }

  const std::shared_ptr<const std::string>& Svg() const { return svg_; }

  void Finish(int width, int height, std::shared_ptr<Texture> texture, const std::string& error) {
    Entry* e = Find(width, height);
    if (!e || e->state != State::Making) return;  // let go meanwhile
    if (texture) {
      e->texture = std::move(texture);
      e->state = State::Ready;
    } else {
      e->state = State::Failed;  // drawn scaled from here on; not tried again
      Log::Warning(fmt::format("{} at {}x{} px: {}", address_, width, height,
                               error.empty() ? "the texture could not be made" : error));
    }
  }

  // Lets go of sizes not drawn since `since` (none is being made then).
  void Drop(std::uint64_t since) {
    // An entry being made must stay for Finish to find it, and a failed one stays because
    // forgetting it would let the size be tried again.
    std::erase_if(entries_, [&](const Entry& e) {
      return e.lastUsed < since && e.state != State::Making && e.state != State::Failed;
    });
  }

 private:
  // Seen goes to Making, and Making to Ready or Failed. Only Ready has a texture.
  enum class State { Seen, Making, Ready, Failed };
  struct Entry {
    int width, height;
    State state;
    std::uint64_t lastUsed;
    std::shared_ptr<Texture> texture;
  };

  Entry* Find(int width, int height) {
    for (Entry& e : entries_)
      if (e.width == width && e.height == height) return &e;
    return nullptr;
  }

  std::string address_;
  std::shared_ptr<const std::string> svg_;
  std::weak_ptr<SizedArt> art_;
  std::vector<Entry> entries_;
};

SizedArt::SizedArt(IRenderer* renderer, std::shared_ptr<RasterCache> cache)
    : renderer_(renderer), cache_(std::move(cache)) {}

SizedArt::~SizedArt() = default;

int SizedArt::Pending() {
  return g_pending;
}

std::shared_ptr<IPictureSizes> SizedArt::For(std::string address, std::string svg) {
  auto sizes = std::make_shared<SvgSizes>(
      std::move(address), std::make_shared<const std::string>(std::move(svg)), weak_from_this());
  // Sizes whose sprites are gone are removed here, which keeps the list from growing with each
  // reload.
  std::erase_if(all_, [](const std::weak_ptr<SvgSizes>& w) { return w.expired(); });
  all_.push_back(sizes);
  return sizes;
}

void SizedArt::Make(const std::shared_ptr<SvgSizes>& sizes, int width, int height) {
  // Matched by the one decrement in the main thread job below. Both run on the main thread, so a
  // plain int will do.
  ++g_pending;
  const std::uint32_t format = renderer_->TextureFormat();
  WorkerPool::Instance().Post([svg = sizes->Svg(), cache = cache_, format, width, height,
                               weakSizes = std::weak_ptr<SvgSizes>(sizes),
                               weakArt = weak_from_this()] {
    SurfacePtr picture;
    std::string error;
    // An exception must not skip the post below, or the count would stay up; its message travels
    // on as text instead.
    try {
      const PixelSize px{width, height};
      picture = cache->GetOrMake(
          *svg, px, [&] { return RasteriseSvg(*svg, px); }, format);
    } catch (const std::exception& e) {
      error = e.what();
    }
    MainThreadQueue::Instance().Post([picture, error, width, height, weakSizes, weakArt] {
      // Done before the early return, so jobs whose sprite has gone are counted off too.
      --g_pending;
      auto owner = weakSizes.lock();
      auto art = weakArt.lock();
      if (!owner || !art) return;  // the sprite or the loader went meanwhile
      for (const auto& w : art->cache_->TakeWarnings()) Log::Warning(w);
      std::shared_ptr<Texture> texture;
      if (picture && art->renderer_) texture = art->renderer_->CreateTexture(picture.get());
      owner->Finish(width, height, std::move(texture), error);
    });
  });
}

void SizedArt::Sweep(std::uint64_t frame) {
  if (frame < lastSweep_ + kSweepEvery) return;
  lastSweep_ = frame;
  // The frame count is unsigned: at frame 500, 500 - 600 would wrap to a huge number and drop
  // sizes still in use. At frame 1000 the limit is 400, so a size last used in 399 goes and one
  // used in 400 stays.
  if (frame < kKeepFrames) return;
  for (const auto& w : all_)
    if (auto sizes = w.lock()) sizes->Drop(frame - kKeepFrames);
}

}  // namespace engine
