#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class SceneManager;

// Draws a frame only when it differs from the one on the screen: what a frame draws is recorded
// first and compared, call by call, with what the last drawn frame drew. Nothing a game object
// does has to be announced: a sprite moved, faded or given another picture, a text changed, a
// node shown or hidden, all change the calls. Timers, tweens and animations that change nothing
// visible change no call, so nothing is drawn or presented.
//
// The leading calls that have stopped changing (what the scene draws first and leaves alone: the
// meadow, the track, the places, still decorations) are kept as one opaque picture of the screen
// and copied under the rest, instead of blending all their pixels again every frame. A change
// among them (a level-up, a decoration, a new screen size) shows as a changed call: the picture
// is dropped and made again once the calls have held still for two frames. Bit-identical to
// drawing every call: the picture is drawn with the same calls, in the screen's own format.
class FrameComposer {
 public:
  // Leading calls kept in the picture only once at least this many have held still.
  static constexpr std::size_t kMinKeptCalls = 2;
  // More calls held still than the picture holds for this many drawn frames: made again with them.
  static constexpr int kFramesBeforeGrowing = 30;

  explicit FrameComposer(IRenderer& screen);

  // Records what the scenes would draw (RenderScenes) and draws it unless the screen shows it
  // already. True when it drew: present then, and only then.
  bool DrawScenes(SceneManager& scenes, const Camera& camera, Color clear);
  // The same for whatever is drawn into Recorder() after Begin().
  void Begin();
  IRenderer& Recorder() { return recorder_; }
  bool Finish();
  // The screen no longer shows the last frame (the window was exposed or resized, a screenshot
  // needs a fresh frame): the next frame is drawn whatever it holds.
  void Invalidate() { stale_ = true; }

  // How many leading calls the last frame drew from the kept picture (0: none), and how often
  // the picture was made: for tests and benchmarks.
  std::size_t KeptCalls() const { return keptCalls_; }
  std::uint64_t PicturesMade() const { return made_; }
  // Read from any thread (a benchmark's watch on a running window).
  std::uint64_t FramesDrawn() const { return drawn_.load(std::memory_order_relaxed); }

 private:
  bool MakePicture(std::size_t calls);

  IRenderer& screen_;
  DrawList frame_;  // this frame's calls
  DrawList shown_;  // the last drawn frame's
  DrawList kept_;   // the calls the picture was drawn with (its first keptCalls_)
  DrawListRecorder recorder_;
  std::shared_ptr<Texture> picture_;
  std::size_t keptCalls_ = 0;
  std::size_t lastCommon_ = 0;  // calls the last drawn frame shared with the one before
  int growingFor_ = 0;
  bool stale_ = true;
  std::uint64_t made_ = 0;
  std::atomic<std::uint64_t> drawn_{0};
};

}  // namespace engine
