/*
 * Poses a node from the current state of a controller. Play and SetController pick a clip and hand
 * it to Start, which rewinds and poses at once; while the component is enabled, the animation step
 * then calls Advance, which moves elapsed_ and has Apply sample the clip. Pictures load on their
 * own into frames_, where Apply looks them up by key. A state asked for before there are clips is
 * kept in waiting_, and askedWhileOff_ stops OnEnable from replacing a requested state with the
 * default.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace engine {

void Animator::Awake() {
  // A controller given to the constructor starts once there is a node to pose.
  if (controller_) SetController(controller_);
}

void Animator::SetController(AnimatorControllerPtr controller) {
  controllerLoad_.Cancel();
  controller_ = std::move(controller);
  // clip_ points into the controller's states, so it cannot outlive the old controller.
  clip_ = nullptr;
  LoadFrames();
  if (!controller_) return;
  std::string want = waiting_.empty() ? controller_->defaultState : waiting_;
  // Without this mark OnEnable would start the default state over the one asked for.
  if (!waiting_.empty() && !IsActiveAndEnabled()) askedWhileOff_ = true;
  waiting_.clear();
  const AnimationClip* clip = controller_->Find(want);
  if (!clip) {
    Log::Warning("animator on '" + GetNode().Name() + "': no state '" + want + "' in " +
                 controller_->address);
    clip = controller_->Find(controller_->defaultState);
  }
  if (clip) Start(*clip);
}

void Animator::SetController(const std::string& address) {
  controllerLoad_.Start(
      Engine::Current().Assets().Load<AnimatorController>(address),
      [this](AnimatorControllerPtr loaded) { SetController(std::move(loaded)); },
      [this, address](const std::exception& e) {
        Log::Error("animator on '" + GetNode().Name() + "': clips " + address +
                   " could not be loaded: " + e.what());
      });
}

void Animator::LoadFrames() {
  frames_.clear();
  if (!controller_) return;
  for (const AnimationClip& clip : controller_->states)
    for (const SpriteFrame& f : clip.frames) {
      std::string key = f.sprite.Key();
      // Frames that share a picture share one entry and one request. The entry is in the map
      // before the load starts, so a picture that arrives at once has its place.
      auto [entry, added] = frames_.try_emplace(key);
      if (!added) continue;
      auto arrived = [this, key](SpritePtr s) { frames_[key].sprite = std::move(s); };
      if (f.sprite.atlas.empty())
        entry->second.load.Start(f.sprite.sprite, std::move(arrived));
      else
        entry->second.load.Start(f.sprite.atlas, f.sprite.sprite, std::move(arrived));
    }
}

void Animator::Play(const std::string& state) {
  if (!controller_) {
    // Only the last name asked for is kept.
    waiting_ = state;
    current_ = state;
    return;
  }
  const AnimationClip* clip = controller_->Find(state);
  if (!clip) {
    Log::Warning("animator on '" + GetNode().Name() + "': no state '" + state + "' in " +
                 controller_->address);
    return;
  }
  Start(*clip);
  if (!IsActiveAndEnabled()) askedWhileOff_ = true;
}

bool Animator::HasState(std::string_view state) const {
  return controller_ && controller_->Find(state);
}

void Animator::Start(const AnimationClip& clip) {
  clip_ = &clip;
  current_ = clip.name;
  elapsed_ = 0;
  finished_ = false;
  Apply();
}

void Animator::Advance(Micros scaledDelta) {
  if (!clip_) return;
  const Micros length = clip_->LengthMicros();
  const Micros step = std::llround(double(scaledDelta) * double(speed_));
  if (clip_->loop) {
    // The remainder carries over the loop's end: at 990000 of 1000000, a step of 16667 leads to
    // 6667. A zero length cannot be a divisor, so the time stays at 0.
    elapsed_ = length > 0 ? (elapsed_ + step) % length : 0;
    Apply();
    return;
  }
  elapsed_ = std::min(elapsed_ + step, length);
  Apply();
  if (elapsed_ >= length && !finished_) {
    // Set before the signal: a listener may play another state, and Start clears the flag for it.
    finished_ = true;
    finishedSignal_.Emit(clip_->name);
  }
}

// Needs clip_ set; Start and Advance see to that.
void Animator::Apply() {
  const AnimationClip& c = *clip_;
  const float t = float(MicrosToSeconds(elapsed_));
  Node& node = GetNode();
  if (!c.position.Empty()) {
    // A UI element is laid out by its rect, not by the node's position: the track moves the
    // anchored position (canvas units) instead.
    const Vec3 p = c.position.Sample(t);
    if (auto* rect = node.GetComponent<RectTransform>())
      rect->SetAnchoredPosition({p.x, p.y});
    else
      node.SetLocalPosition(p);
  }
  if (!c.scale.Empty()) node.SetLocalScale(c.scale.Sample(t));
  if (!c.rotation.Empty()) node.SetLocalRotation(Quat::Euler({0, 0, c.rotation.Sample(t)}));
  if (c.alpha.Empty() && c.frames.empty()) return;
  // The picture is the node's sprite, or on a UI element its image.
  auto* sprite = node.GetComponent<SpriteRenderer>();
  auto* image = sprite ? nullptr : node.GetComponent<UiImage>();
  if (!sprite && !image) return;
  if (!c.alpha.Empty()) {
    if (sprite)
      sprite->SetAlpha(c.alpha.Sample(t));
    else
      image->SetAlpha(c.alpha.Sample(t));
  }
  if (int f = c.FrameAt(t); f >= 0) {
    // A frame whose picture is still loading keeps the one before it.
    const FrameRef& ref = c.frames[std::size_t(f)].sprite;
    frameKey_.assign(ref.atlas);
    if (!ref.atlas.empty()) frameKey_ += '#';
    frameKey_ += ref.sprite;  // as FrameRef::Key, into a buffer that keeps its size
    auto it = frames_.find(frameKey_);
    if (it == frames_.end() || !it->second.sprite) return;
    // Apply runs every frame, so the picture is set only when it differs.
    if (sprite && sprite->GetSprite() != it->second.sprite) sprite->SetSprite(it->second.sprite);
    if (image && image->GetSprite() != it->second.sprite) image->SetSprite(it->second.sprite);
  }
}

void Animator::OnEnable() {
  tick_ = Engine::Current().AddAnimationSystem(
      [this](const Time& time) { Advance(time.DeltaMicros()); });
  // With no controller yet, SetController starts a state when one comes.
  if (controller_ && !askedWhileOff_)
    if (const AnimationClip* clip = controller_->Find(controller_->defaultState)) Start(*clip);
  askedWhileOff_ = false;
}

void Animator::OnDisable() {
  tick_.Dispose();
}

void Animator::OnDestroy() {
  tick_.Dispose();
  // The load callbacks capture this, so none may arrive after the component is gone.
  controllerLoad_.Cancel();
  frames_.clear();
}

}  // namespace engine
