#pragma once

#include "engine/math/Vec.h"

namespace engine {
class Animator;
class Canvas;
class Node;
class RectTransform;
}  // namespace engine

namespace game {

struct DpiValue;

// The tutorial's pointing hand: its own canvas above the main screen's controls and below the
// popups, pointing at world positions (the board, the track, the buttons' world centres), and
// catching no taps. Hidden, it is parked far off the screen and its animation stops.
class TutorialFinger {
 public:
  static constexpr const char* TemplateName = "FingerClick";
  static constexpr const char* PointerPath = "Pointer";
  static constexpr const char* TipPath = "Pointer/Tip";
  static constexpr const char* BodyPath = "Pointer/Tip/Body";
  static constexpr const char* DragState = "Drag";
  static constexpr const char* ClickState = "Click";
  // Where the hand waits while nothing is shown (world x).
  static constexpr float ParkX = 100000.f;
  // The hand's size for a prompt that is not at its normal scale.
  static constexpr float SmallScale = 0.8f;

  // Takes the parts of an instance of the hand's template; a part missing is an error.
  explicit TutorialFinger(engine::Node& root);

  // Shown at a world point, tapping.
  void ShowAt(engine::Vec2 world, bool isNormalScale = true);
  // Shown where it is, pressing as it drags.
  void ShowDragging();
  void Hide();
  void MoveTo(engine::Vec2 world);
  engine::Vec2 Position() const { return world_; }
  // Where the fingertip rests (world), a little up and left of the point: what it presses.
  engine::Vec2 TipPosition() const;
  bool IsShown() const;
  const char* Playing() const;
  engine::Node& Root() const { return *root_; }
  // The canvas follows the screen profile; the point is placed again for the new camera.
  void UpdateDPI(const DpiValue& value);

 private:
  void Place();

  engine::Node* root_;
  engine::Canvas* canvas_;
  engine::Node* pointerNode_;
  engine::RectTransform* pointer_;
  engine::RectTransform* tip_;
  engine::Animator* animator_;
  engine::Vec2 world_{ParkX, 0};
};

}  // namespace game
