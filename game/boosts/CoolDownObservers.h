#pragma once

#include "game/boosts/CoolDownSystem.h"

namespace game {

// The running game's two boosts (the game scene's GameSystem owns them), by type: hamsters,
// boxes, runners, the run group and the main screen find here the one they observe. Each boost
// announces itself while it lives; before and after, Get is null and IsCD false.
class Boosts {
 public:
  static CoolDownSystem* Get(eCoolDownType type) { return Slot(type); }
  static bool IsCD(eCoolDownType type) { return Slot(type) && Slot(type)->IsCD(); }

  static void Announce(eCoolDownType type, CoolDownSystem* boost) { Slot(type) = boost; }
  static void Withdraw(eCoolDownType type, const CoolDownSystem* boost) {
    if (Slot(type) == boost) Slot(type) = nullptr;
  }

 private:
  static CoolDownSystem*& Slot(eCoolDownType type) {
    static CoolDownSystem* boosts[2] = {};
    return boosts[int(type)];
  }
};

// An observer's registration with one boost (through its OnCD), ended when the observer goes (a
// member of it). Nothing happens when the boost is not there (tests without the game) or went
// first: it leaves the boost that runs now, which holds it only if it is the one it joined.
class BoostRegistration {
 public:
  BoostRegistration() = default;
  BoostRegistration(const BoostRegistration&) = delete;
  BoostRegistration& operator=(const BoostRegistration&) = delete;
  ~BoostRegistration() { End(); }

  template <class O>
  void Begin(O* observer, eCoolDownType type) {
    End();
    CoolDownSystem* boost = Boosts::Get(type);
    if (!boost) return;
    observer_ = observer;
    type_ = type;
    boost->RegisterCD(observer);
  }
  void End() {
    if (CoolDownSystem* boost = observer_ ? Boosts::Get(type_) : nullptr)
      boost->UnRegisterCD(observer_);
    observer_ = nullptr;
  }

 private:
  const void* observer_ = nullptr;
  eCoolDownType type_ = eCoolDownType::SpeedUpSystem;
};

}  // namespace game
