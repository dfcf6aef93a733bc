#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/input/UiHitTester.h"
#include "engine/platform/PlatformEvent.h"

namespace engine {

class SceneManager;
class Camera;
class BoxCollider2D;

// Turns raw pointer samples into pointer events on UI elements and scene objects. A down goes to
// the UI layers first, top layer first; when none takes it, to the topmost scene object under the
// pointer that handles pointer events. Everything after the down (drags, the up) goes to the
// object that took it, wherever the pointer is. Each pointer id is its own press.
//
// Events for one release: end-drag (after a drag), then up, then click (after a tap released over
// the same object). The sample that releases also counts as a last move, so a quick flick that
// ends past the threshold is a drag, not a tap.
class Input {
 public:
  Input(SceneManager& scenes, const Camera& camera) : scenes_(scenes), camera_(camera) {}
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  void Handle(const PointerInput& in);
  // A wheel turn goes to the UI element under the pointer and bubbles up to the nearest
  // IScrollHandler (a scroll view); presses are not involved.
  void Handle(const WheelInput& in);
  // Forgets every pressed pointer (scene loads, app pause); a drag in progress gets its end-drag
  // so the dragged object can go back where it belongs.
  void CancelAll();

  // Higher order is on top; among equal orders the later added is on top. A layer must remove
  // itself before it goes away.
  void AddUiLayer(IUiHitTester& layer, int order = 0);
  void RemoveUiLayer(IUiHitTester& layer);
  // The element of the topmost layer that takes the point, or null.
  Node* HitTestUi(Vec2 screenPx) const;

  // A press becomes a drag once it has moved more than this many pixels from where it went down.
  float DragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float px) { dragThreshold_ = px > 0 ? px : 0; }

  bool IsPressed(int pointerId) const { return presses_.count(pointerId) > 0; }
  // True during the frame in which the back key (Escape on a desktop) went down.
  bool BackKeyDown() const { return backDown_; }
  void SetBackKeyDown(bool down) { backDown_ = down; }
  // True during the frame in which the key (a lower-case letter or a digit) was typed.
  bool KeyDown(char key) const { return keysDown_.find(key) != std::string::npos; }
  void PressKey(char key) { keysDown_.push_back(key); }
  void ClearKeys() { keysDown_.clear(); }
  bool IsDragging(int pointerId) const;

 private:
  struct Press {
    Node* node = nullptr;
    std::weak_ptr<void> nodeLife;
    bool onUi = false;
    BoxCollider2D* collider = nullptr;  // the hit collider of a scene press
    std::weak_ptr<void> colliderAlive;
    Vec2 pressPosition, lastPosition;
    bool dragging = false;
  };
  struct UiLayer {
    IUiHitTester* layer;
    int order;
    std::uint64_t added;
  };

  void Down(int id, Vec2 pos);
  void Move(int id, Vec2 pos);
  void Up(int id, Vec2 pos);
  // The press if its object still exists; a press whose object was destroyed is dropped.
  Press* Live(int id);
  static bool Valid(const Press& p);
  bool ReleasedOver(const Press& p, Vec2 pos) const;
  void EndDrag(int id, const Press& p);
  PointerEventData Data(int id, const Press& p, Vec2 pos, Vec2 delta) const;

  SceneManager& scenes_;
  const Camera& camera_;
  std::map<int, Press> presses_;
  std::vector<UiLayer> uiLayers_;  // top first
  std::uint64_t uiAdded_ = 0;
  float dragThreshold_ = 10.f;
  bool backDown_ = false;
  std::string keysDown_;  // typed this frame
};

}  // namespace engine
