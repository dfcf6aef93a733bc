#pragma once

#include <optional>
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

// The running game's two boosts, for the rungs below them (hamsters, boxes, runners, the run
// group register here and cannot name the boost classes). Each boost announces itself while it
// lives; null before and after, and a registration then does nothing.
class Boosts {
 public:
  enum class Kind { SpeedUp, Profit5X };

  static ICoolDownSubject* SpeedUp() { return Slot(Kind::SpeedUp).subject; }
  static ICoolDownSubject* Profit5X() { return Slot(Kind::Profit5X).subject; }
  // Which boost the type an observer is told names; none for another type.
  static std::optional<Kind> KindOf(std::type_index type) {
    for (Kind k : {Kind::SpeedUp, Kind::Profit5X})
      if (Slot(k).type == type) return k;
    return std::nullopt;
  }
  static bool IsSpeedUp(std::type_index type) { return KindOf(type) == Kind::SpeedUp; }
  static bool IsProfit5X(std::type_index type) { return KindOf(type) == Kind::Profit5X; }

  static void Announce(Kind kind, ICoolDownSubject* subject, std::type_index type) {
    Slot(kind) = {subject, type};
  }
  static void Withdraw(Kind kind, ICoolDownSubject* subject) {
    if (Slot(kind).subject == subject) Slot(kind).subject = nullptr;
  }

 private:
  struct Entry {
    ICoolDownSubject* subject = nullptr;
    std::optional<std::type_index> type;
  };
  static Entry& Slot(Kind kind) {
    static Entry entries[2];
    return entries[int(kind)];
  }
};

}  // namespace game
