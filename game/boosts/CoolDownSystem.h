#pragma once

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/core/State.h"

namespace game {

class CoolDownSystem;

// The two timed boosts, as their observers are told them: the boost's own class.
enum class eCoolDownType { SpeedUpSystem, Profit5XSystem };

enum class eCoolDownStateNow { Idle = 0, CD = 1 };

// A boost's state: idle, or active and counting down ("CD").
class ICDState {
 public:
  explicit ICDState(CoolDownSystem& owner) : Owner(owner) {}
  virtual ~ICDState() = default;
  ICDState(const ICDState&) = delete;
  ICDState& operator=(const ICDState&) = delete;

  CoolDownSystem& Owner;
  // Seconds left (negative once the end has passed).
  double CDSecond = 0;

  virtual void StateStart() = 0;
  virtual void StateEnd() = 0;
  // CDSecond from the clock and the stored end.
  virtual void UpdateCD();
};

class CDStateContext : public StateMachine<ICDState> {
 public:
  void UpdateCD() { Forward(&ICDState::UpdateCD); }
};

class CDStateIdle : public ICDState {
 public:
  explicit CDStateIdle(CoolDownSystem& owner);
  void StateStart() override {}
  void StateEnd() override {}
};

// Counts down once per frame: the frames' time keeps the display smooth, the clock decides the
// end (it is read every ClockEverySeconds). At the end the time observers see 0, then the boost
// goes idle.
class CDStateCD : public ICDState {
 public:
  static constexpr double ClockEverySeconds = 1.0;
  explicit CDStateCD(CoolDownSystem& owner);
  ~CDStateCD() override { countdown_.Dispose(); }
  void StateStart() override;
  void StateEnd() override { countdown_.Dispose(); }

 private:
  // One frame of the countdown; false once it has ended.
  bool Step(double frameSeconds);
  engine::Handle countdown_;
  double sinceClock_ = 0;
};

// The states every boost uses: each tells the boost's observers as it starts.
class BoostStateIdle : public CDStateIdle {
 public:
  using CDStateIdle::CDStateIdle;
  void StateStart() override;
};

class BoostStateCD : public CDStateCD {
 public:
  using CDStateCD::CDStateCD;
  void StateStart() override;
};

// The base of the two timed boosts. Each is active until an end time kept in the save record, so
// it survives restarts and runs on while the game is closed; watching another advertisement
// while it runs adds to that end. The end is wall-clock time: setting the device's clock moves it.
class CoolDownSystem {
 public:
  // The longest countdown a boost takes: seconds left must fit the int the displays count in
  // (about 68 years). An end further away than this, from a damaged record or a clock set far
  // back, gives no boost.
  static constexpr double MAX_CD_SECONDS = double(std::numeric_limits<int>::max());

  // Announced to its observers (Boosts::Get) while it lives.
  explicit CoolDownSystem(eCoolDownType type);
  virtual ~CoolDownSystem();
  CoolDownSystem(const CoolDownSystem&) = delete;
  CoolDownSystem& operator=(const CoolDownSystem&) = delete;

  eCoolDownStateNow StateNow = eCoolDownStateNow::Idle;
  CDStateContext StateContext;
  // Told with the boost's type, in the order they registered, each observer once: through its
  // OnCD when the boost starts (true) and ends (false), and once at start-up; through its
  // OnCDTime every frame while it runs with the seconds left, and once with 0 when it ends.
  engine::Signal<bool, eCoolDownType> CoolDownObservers;
  engine::Signal<double, eCoolDownType> CoolDownTimeObservers;

  template <class O>
  void RegisterCD(O* observer) {
    CoolDownObservers.Connect(observer, &O::OnCD);
  }
  void UnRegisterCD(const void* observer) { CoolDownObservers.Disconnect(observer); }
  void NotifyCDChange(bool isCD) { CoolDownObservers.Emit(isCD, type_); }
  template <class O>
  void RegisterCDTime(O* observer) {
    CoolDownTimeObservers.Connect(observer, &O::OnCDTime);
  }
  void UnRegisterCDTime(const void* observer) { CoolDownTimeObservers.Disconnect(observer); }
  // Never below 0, whatever the clock did.
  void NotifyCDTimeChange(double second) {
    CoolDownTimeObservers.Emit(std::max(second, 0.0), type_);
  }

  // The end time as the record holds it, and storing a new one.
  virtual engine::DateTime EndTime() = 0;
  virtual void SetEndTime(engine::DateTime end) = 0;
  // The seconds one advertisement adds, from ValueTable.
  virtual int AddTime() = 0;
  virtual void SetState(eCoolDownStateNow state) = 0;
  // Asks for a rewarded advertisement; watched to the end, it grants the boost's time.
  virtual void DoCD();
  // Grants the time of one advertisement (and saves it at once: the player paid for it with
  // their time): the sound, the time, the boost active from a first grant (else the running
  // countdown takes the new remainder), the boost's own popups, the save.
  void AdsCDCallBack();

  // The boost's type, as the observers are told it.
  eCoolDownType Type() const { return type_; }
  // "SpeedUpEndTime": the record's field, for the log.
  virtual const char* EndTimeName() const = 0;

  // Now is before the end (an end too far away to count down is no boost).
  bool IsCD();
  // Active or idle by the stored end; tells the observers.
  void Init();
  // The remainder from the clock, on resume and focus and after an extension.
  void UpdateCD() { StateContext.UpdateCD(); }
  // The seconds left by the clock; an end too far away is logged, forgotten (the record then
  // holds a moment ago) and gives a negative remainder.
  double SecondsLeft();

 protected:
  // Adds the advertisement's seconds: to now when idle, to the old end when active. The end is
  // held to the longest countdown. True when the boost was idle.
  bool GrantTime();
  // A grant's effect on the boost's own popups: before the boost turns active (`first`: it was
  // idle) or takes the new remainder, and after.
  virtual void BeforeGrantShows(bool first) { (void)first; }
  virtual void AfterGrantShows() {}
  // Hands the context a new state object of the boost's own idle or active class.
  template <class Idle, class Active>
  void SetStateOf(eCoolDownStateNow state) {
    if (state == eCoolDownStateNow::CD)
      StateContext.SetState(std::make_shared<Active>(*this));
    else
      StateContext.SetState(std::make_shared<Idle>(*this));
  }

 private:
  eCoolDownType type_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // for callbacks that may outlive it
};

}  // namespace game
