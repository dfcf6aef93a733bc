/*
 * Turns a recorded frame into as little drawing as it can. Begin empties the recording, the
 * recorder fills it, and Finish compares it with the last drawn one, then skips it or draws it,
 * taking settled leading calls from a picture where it has one. Each frame needs these steps in
 * that order.
 */
#include "engine/render/FrameComposer.h"

#include <algorithm>

#include "engine/render/SceneRenderer.h"

namespace engine {

FrameComposer::FrameComposer(IRenderer& screen) : screen_(screen), recorder_(screen, frame_) {}

bool FrameComposer::DrawScenes(SceneManager& scenes, const Camera& camera, Color clear) {
  Begin();
  RenderScenes(scenes, camera, recorder_, clear);
  return Finish();
}

void FrameComposer::Begin() {
  frame_.Reset();
}

bool FrameComposer::MakePicture(std::size_t calls) {
  if (!picture_ || picture_->Width() != screen_.Width() || picture_->Height() != screen_.Height())
    picture_ = screen_.CreateScreenLayer();
  if (!picture_ || !screen_.DrawInto(picture_.get())) {
    picture_.reset();
    return false;
  }
  screen_.SetClip(std::nullopt);
  frame_.Draw(screen_, 0, calls);
  screen_.SetClip(std::nullopt);
  screen_.DrawInto(nullptr);
  kept_.CopyFrom(frame_);
  keptCalls_ = calls;
  ++made_;
  return true;
}

bool FrameComposer::Finish() {
  const std::size_t common = frame_.CommonPrefix(shown_);
  if (!stale_ && common == frame_.Size() && common == shown_.Size()) return false;
  stale_ = false;
  // Unchanged over the last three frames drawn: still, not merely between two moves.
  const std::size_t settled = std::min(common, lastCommon_);
  // With 40 calls in common now and 25 last time, settled is 25. Frames skipped above leave this
  // count as it was.
  lastCommon_ = common;

  const bool keep = keptCalls_ > 0 && frame_.CommonPrefix(kept_, keptCalls_) == keptCalls_;
  if (!keep) keptCalls_ = 0;
  // Counts drawn frames in a row; one without extra settled calls starts it over.
  growingFor_ = keep && settled > keptCalls_ ? growingFor_ + 1 : 0;

  screen_.BeginFrame();
  if (settled >= kMinKeptCalls && frame_.StartsOpaque() &&
      (!keep || growingFor_ >= kFramesBeforeGrowing)) {
    growingFor_ = 0;
    if (!MakePicture(settled)) keptCalls_ = 0;
  }
  std::size_t from = 0;
  if (keptCalls_ > 0) {
    // A clip still set would cut the copied picture.
    screen_.SetClip(std::nullopt);
    screen_.CopyLayer(*picture_);
    if (auto clip = frame_.ClipBefore(keptCalls_)) screen_.SetClip(clip);
    from = keptCalls_;
  }
  frame_.Draw(screen_, from, frame_.Size());
  // The recorder refers to frame_ itself, so contents are traded; Begin empties the older list.
  shown_.Swap(frame_);
  drawn_.fetch_add(1, std::memory_order_relaxed);
  return true;
}

}  // namespace engine
