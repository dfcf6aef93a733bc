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

// The running game's two boosts (the game scene's GameSystem owns them), by type: hamsters,
// boxes, runners, the run group and the main screen find here the one they observe. Each boost
// announces itself while it lives; before and after, Get is null and IsCD false.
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

// An observer's registration with one boost, ended when the observer goes (a member of it).
// Nothing happens when the boost is not there (tests without the game) or went first.
class BoostRegistration {
 public:
  BoostRegistration() = default;
  BoostRegistration(const BoostRegistration&) = delete;
  BoostRegistration& operator=(const BoostRegistration&) = delete;
  ~BoostRegistration() { End(); }

  void Begin(ICoolDownObserver* observer, eCoolDownType type) {
    End();
    subject_ = Boosts::Get(type);
    if (!subject_) return;
    observer_ = observer;
    type_ = type;
    subject_->RegisterCD(observer);
  }
  void End() {
    if (subject_ && Boosts::Get(type_) == subject_) subject_->UnRegisterCD(observer_);
    subject_ = nullptr;
  }

 private:
  ICoolDownSubject* subject_ = nullptr;
  ICoolDownObserver* observer_ = nullptr;
  eCoolDownType type_ = eCoolDownType::SpeedUpSystem;
};

}  // namespace game
