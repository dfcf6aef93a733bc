#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/input/PointerEvents.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/board/HamsterState.h"
#include "game/boosts/CoolDownObservers.h"
#include "game/core/iUpdate.h"

namespace engine {
class BoxCollider2D;
class Node;
class SortingGroup;
class SpriteRenderer;
}  // namespace engine

namespace game {

class HamsterTable;
class IHamsterRun;
class Place;

// How a merge came about: it decides whether the dragged hamster's runner leaves the track,
// which state follows and whether the tutorial's new-hamster milestones are checked.
enum class eMergeKind { Board, Run, Tutorial, TutorialRun };

// One hamster on the board. Its root rests on its place and takes the pointer; the body carries
// the animated look and the check box and is what follows the finger and glides home; the two
// flat halves stay at the place as the faint stand-by picture and as the two halves of a merge.
// What the hamster does is its state machine's (HamsterState.h); this class holds its data, its
// looks and the procedures the states run. Hamsters are pooled: a hamster that leaves the board
// waits in the pool for its next kind.
class Hamster : public engine::Component,
                public iUpdate,
                public engine::IPointerDownHandler,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler,
                public engine::IPointerUpHandler {
 public:
  // The parts, by path below the root.
  struct Paths {
    std::string body = "Body";
    std::string spriteL = "SpriteL";
    std::string spriteR = "SpriteR";
    std::string animateParent = "Body/Animate";
    std::string lookAnimator = "Body";  // in the look: the animator with "Idle" and "Speed"
  };
  static constexpr float MoveTime = 0.25f;       // gliding home
  static constexpr float EndRunMoveTime = 0.1f;  // flying back from the track
  static constexpr float FuseTweenTime = 0.15f;  // each step of the merge animation
  static constexpr float MergeSpread = 1.f;      // how far the halves part
  static constexpr float MergeShake = 0.25f;     // the halves' shake strength
  static constexpr float ParticleRise = 0.5f;    // merge effects above the body

  Hamster() = default;
  explicit Hamster(Paths paths) : paths_(std::move(paths)) {}

  // --- data ---
  std::string ID;
  engine::Vec2 MouseSpacing{};
  IHamsterRun* HamsterRun = nullptr;
  Place* GetPlace() const { return place_; }
  void SetPlace(Place* place) { place_ = place; }
  // The kind the save records here: the merge's result from the moment of the merge, although
  // the hamster shows (and is) the old kind until its animation ends.
  const std::string& SaveID() const { return mergingInto_.empty() ? ID : mergingInto_; }

  engine::Node& TransformRoot() const { return GetNode(); }
  engine::Node* TransformSortingGroup() const { return body_; }
  engine::BoxCollider2D* BoxCollider2DCheckRange() const { return checkRange_; }
  engine::BoxCollider2D* PointerHitBox() const { return hitBox_; }
  engine::SortingGroup* SortingGroupAnimate() const { return sortingGroup_; }
  engine::SpriteRenderer* SpriteRendererL() const { return spriteL_; }
  engine::SpriteRenderer* SpriteRendererR() const { return spriteR_; }
  // The animated look attached now, or null.
  engine::Node* AnimatorHamster() const { return look_; }

  // --- set-up from an id ---
  void SetData(const std::string& id, bool isRun);
  // A lesson hamster: the body starts at `glideFrom` (the quick-buy button it was bought with)
  // and glides home from there; without one it starts on its place.
  void TutorialSetData(const std::string& id, bool isRun, std::optional<engine::Vec2> glideFrom);
  // Call once the root rests on its place: the body starts at `glideFrom` (the quick-buy button)
  // and glides home from there; without one it starts on its place.
  void SetDataBuyMin(const std::string& id, std::optional<engine::Vec2> glideFrom);

  // --- looks ---
  engine::Task<void> SetSprite(std::string id);
  engine::Task<void> SetDragSprite(std::string id);
  void RecoverAnimate();
  void Rescale(const std::string& id);
  void ChangeSpriteAlpha(float a);
  void ShowAnimate(bool show);

  // --- dragging ---
  void MathMouseSpacing(const engine::PointerEventData& pointer);
  void DragMove(const engine::PointerEventData& pointer);
  // The drag's looks: the draw layer, the same-kind hints, the voice and (for sellable
  // hamsters, when asked) the sell area's.
  void BeginDragLooks(bool sellLooks);
  void DragLooks(const engine::PointerEventData& pointer, bool sellLooks);
  void EndDragLooks(bool sellLooks);
  // Not the player's top hamster.
  bool IsSellable() const;

  // --- the state machine ---
  void SetState(eHamsterState s);
  void SetState(eHamsterState s, Place* place);
  eHamsterState GetNowState() const;

  // --- the procedures the states run ---
  // Snaps the root home and glides the body back to it; done runs at the end.
  engine::TweenHandle GlideHome(float time, std::function<void()> done);
  // The merge onto the twin on target, animation included; the handle cancels it.
  engine::Handle Merge(Place* target, eMergeKind kind);
  // The runner made, from where the body is or from the place's saved run; then next.
  engine::Handle StartRun(bool fromSave, eHamsterState next);
  // Back from the track: the body flies from the runner to the place; then next.
  engine::Handle EndRun(eHamsterState next);
  void Sell(bool fromTrack);
  // Off the board: off the tick list, back to the pool, with its look.
  void MoveOut();
  // Its runner, if it has one, leaves the track.
  void LeaveTrack();

  // --- engine events ---
  void UpdateDo() override;
  bool IsEnable() const override { return Enabled(); }
  bool IsActive() const override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  // The speed boost: an attached look plays "Speed" while it runs, "Idle" otherwise.
  void OnCD(bool isCD, eCoolDownType type);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Task<void> LoadLooks(std::string id, bool hideHalves);
  void PerformMerge(Place* target, eMergeKind kind);
  engine::Task<void> MergeAnimation(std::string next, eHamsterState after);
  void NewKindCheck(const std::string& next, bool tutorialTip);
  engine::Task<void> RunStart(bool fromSave, eHamsterState next);
  engine::Task<void> TutorialSetDataRoutine(std::string id, bool isRun,
                                            std::optional<engine::Vec2> glideFrom);
  void Keep(engine::Task<void> routine);
  // Puts the body where its glide home starts, if it has such a start.
  void StartGlideAt(std::optional<engine::Vec2> glideFrom);

  Paths paths_;
  std::unique_ptr<HamsterStateContext> stateContext_;
  Place* place_ = nullptr;
  engine::Node* body_ = nullptr;
  engine::Node* animateParent_ = nullptr;
  engine::Node* look_ = nullptr;
  std::string mergingInto_;
  engine::BoxCollider2D* checkRange_ = nullptr;
  engine::BoxCollider2D* hitBox_ = nullptr;
  engine::SortingGroup* sortingGroup_ = nullptr;
  engine::SpriteRenderer* spriteL_ = nullptr;
  engine::SpriteRenderer* spriteR_ = nullptr;
  engine::Handle looks_;
  engine::Handle mergeAnimation_;
  BoostRegistration speedBoost_;
};

}  // namespace game
