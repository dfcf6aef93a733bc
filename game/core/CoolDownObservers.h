#pragma once

namespace game {

// The two timed boosts, as their observers are told them: the boost's own class.
enum class eCoolDownType { SpeedUpSystem, Profit5XSystem };

// Told when a boost starts (true) and ends (false), and once at start-up.
class ICoolDownObserver {
 public:
  virtual ~ICoolDownObserver() = default;
  virtual void OnCD(bool isCD, eCoolDownType type) = 0;
};

// Told every frame while a boost runs with the seconds left, and once with 0 when it ends.
class ICoolDownTimeObserver {
 public:
  virtual ~ICoolDownTimeObserver() = default;
  virtual void OnCDTime(double second, eCoolDownType type) = 0;
};

class ICoolDownSubject {
 public:
  virtual ~ICoolDownSubject() = default;
  virtual void RegisterCD(ICoolDownObserver* observer) = 0;
  virtual void UnRegisterCD(ICoolDownObserver* observer) = 0;
  virtual void NotifyCDChange(bool isCD) = 0;
  // The boost runs now (the clock is before its stored end).
  virtual bool IsCD() = 0;
};

class ICoolDownTimeSubject {
 public:
  virtual ~ICoolDownTimeSubject() = default;
  virtual void RegisterCDTime(ICoolDownTimeObserver* observer) = 0;
  virtual void UnRegisterCDTime(ICoolDownTimeObserver* observer) = 0;
  virtual void NotifyCDTimeChange(double second) = 0;
};

// The running game's two boosts, for the rungs below them (hamsters, boxes, runners and the run
// group register here, as they cannot name the boost classes). Each boost announces itself while
// it lives; before and after, Get is null and IsCD false.
class Boosts {
 public:
  static ICoolDownSubject* Get(eCoolDownType type) { return Slot(type); }
  static bool IsCD(eCoolDownType type) { return Slot(type) && Slot(type)->IsCD(); }

  static void Announce(eCoolDownType type, ICoolDownSubject* subject) { Slot(type) = subject; }
  static void Withdraw(eCoolDownType type, const ICoolDownSubject* subject) {
    if (Slot(type) == subject) Slot(type) = nullptr;
  }

 private:
  static ICoolDownSubject*& Slot(eCoolDownType type) {
    static ICoolDownSubject* subjects[2] = {};
    return subjects[int(type)];
  }
};

}  // namespace game
