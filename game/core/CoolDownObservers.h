#pragma once

#include <typeindex>

namespace game {

// Told when a boost starts (true) and ends (false), and once at start-up; `type` names the boost
// (typeid(SpeedUpSystem) or typeid(Profit5XSystem)).
class ICoolDownObserver {
 public:
  virtual ~ICoolDownObserver() = default;
  virtual void OnCD(bool isCD, std::type_index type) = 0;
};

// Told every frame while a boost runs with the seconds left, and once with 0 when it ends.
class ICoolDownTimeObserver {
 public:
  virtual ~ICoolDownTimeObserver() = default;
  virtual void OnCDTime(double second, std::type_index type) = 0;
};

class ICoolDownSubject {
 public:
  virtual ~ICoolDownSubject() = default;
  virtual void RegisterCD(ICoolDownObserver* observer) = 0;
  virtual void UnRegisterCD(ICoolDownObserver* observer) = 0;
  virtual void NotifyCDChange(bool isCD) = 0;
};

class ICoolDownTimeSubject {
 public:
  virtual ~ICoolDownTimeSubject() = default;
  virtual void RegisterCDTime(ICoolDownTimeObserver* observer) = 0;
  virtual void UnRegisterCDTime(ICoolDownTimeObserver* observer) = 0;
  virtual void NotifyCDTimeChange(double second) = 0;
};

}  // namespace game
