#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Handle.h"
#include "engine/core/LatestLoad.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRequest.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays an animator's states by name. The current state's clip drives the node's local
// position, scale and z rotation and its SpriteRenderer's picture and alpha, with absolute
// values: a state owns the properties it has tracks for. Put the animator on a child of the
// object the game moves, so the two never fight over one transform.
//
// It advances once per frame with the animations (frame step 4), by scaled time times its speed.
// Switched on again, it starts its default state over, unless a state was asked for while it was
// off.
class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(AnimatorControllerPtr controller) : controller_(std::move(controller)) {}

  // Starts the state asked for while the clips were loading, else the default state.
  void SetController(AnimatorControllerPtr controller);
  // Loads the clip file by address; a failure is logged and the animator stays still.
  void SetController(const std::string& address);
  const AnimatorControllerPtr& Controller() const { return controller_; }
  bool IsLoading() const { return controllerLoad_.IsPending(); }

  // Plays a state from its start, even the one already playing. Before the clips are loaded the
  // name is kept for them; a name they lack is logged and changes nothing.
  void Play(const std::string& state);
  // The state playing, or the one waiting for the clips; empty before any.
  const std::string& CurrentState() const { return current_; }
  bool HasState(std::string_view state) const;

  float Speed() const { return speed_; }
  void SetSpeed(float factor) { speed_ = factor < 0 ? 0 : factor; }
  // Seconds into the current state (within one loop for a looping state).
  double StateTime() const { return MicrosToSeconds(elapsed_); }
  // A state that holds its last pose has reached it; false again when a state starts.
  bool IsFinished() const { return finished_; }
  // Fires once, with the state's name, when a holding state reaches its end.
  Signal<const std::string&>& Finished() { return finishedSignal_; }

  // One step of scaled time; the animation step calls it every frame while it is live.
  void Advance(Micros scaledDelta);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Start(const AnimationClip& clip);
  void LoadFrames();
  void Apply();

  AnimatorControllerPtr controller_;
  const AnimationClip* clip_ = nullptr;
  std::string current_;
  std::string waiting_;  // asked for before the clips came
  bool askedWhileOff_ = false;
  Micros elapsed_ = 0;
  float speed_ = 1;
  bool finished_ = false;
  Signal<const std::string&> finishedSignal_;
  // A frame's picture, null until it arrives.
  struct FrameSprite {
    SpritePtr sprite;
    SpriteRequest load;
  };
  std::map<std::string, FrameSprite> frames_;  // by FrameRef::Key
  // The key of the frame being looked up, built in place: a steady frame allocates nothing.
  std::string frameKey_;
  Handle tick_;
  LatestLoad<AnimatorControllerPtr> controllerLoad_;
};

}  // namespace engine
