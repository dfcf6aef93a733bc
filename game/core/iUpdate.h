#pragma once

namespace game {

// An object ticked once per frame by UpdateSystem.
class iUpdate {
 public:
  virtual ~iUpdate() = default;
  // Whether the object's component is enabled.
  virtual bool IsEnable() const = 0;
  // Whether the object itself is active by its own flag (parents are not counted).
  virtual bool IsActive() const = 0;
  virtual void UpdateDo() = 0;
};

}  // namespace game
