#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/BigFloat.h"
#include "game/core/Singleton.h"

namespace game {

// The live economy of the stage: money, the money figure on screen (which counts up to the real
// amount in small steps), income per second, experience and level. Money, income, experience and
// level are the save record's own (PlayerDataSystem holds them): every change writes the record
// in memory and is told to that value's observers, in the order they registered. Enough
// experience raises the level and pays its reward.
class ValueSystem : public Singleton<ValueSystem> {
 public:
  static constexpr int SpaceCount = 10;               // steps of a count-up
  static constexpr float TweenShowMoneyTime = 0.25f;  // a ten-step count-up
  static constexpr int TIRO_LEVEL = 12;               // last level paid from the hamster table
  static constexpr float waitseconds = 0.025f;        // between two count-up steps
  static constexpr float LevelUpPopupDelay = 0.45f;   // the level-up popup is queued after this
  static constexpr float ShowExpDelay = 0.45f;        // the bar starts moving after this
  static constexpr float ShowExpDuration = 0.25f;

  // Brings the economy up from the save record, at start-up. Until then (or until a first change)
  // money, income, experience and level read 0, as the main screen finds them while the game
  // scene comes up.
  void Init();

  // A level reached and its reward paid, LevelUpPopupDelay later: the new level and the reward.
  // The level-up popup lines itself up on it.
  engine::Signal<int, BigFloat> LevelUpReady;

  const BigFloat& Money() const;
  void SetMoney(const BigFloat& money);
  const BigFloat& ShowMoney() const { return showMoney_; }
  void SetShowMoney(const BigFloat& showMoney);
  const BigFloat& MoneyPer() const;
  void SetMoneyPer(const BigFloat& moneyPer);
  int Exp() const;
  void SetExp(int exp);
  float ShowExp() const { return showExp_; }
  void SetShowExp(float showExp);
  int Level() const;
  void SetLevel(int level);
  const BigFloat& TweenMoneySpace() const { return tweenMoneySpace_; }
  bool IsCountingUp() const { return countingUp_; }

  // Adds and counts the shown money up to the new amount (a running count-up is replaced).
  void AddMoney(const BigFloat& addMoney);
  // Takes money, never below 0; the shown money goes straight to the new amount and stays (a
  // count-up still running stops).
  void MinusMoney(const BigFloat& minusMoney);
  // Adds experience; at the level's need, one level up with its reward.
  void AddExp(int exp);
  // The money reward for reaching a level, from the tables of the stage the player data names
  // (PlayerDataSystem::NowScene).
  BigFloat GetProfit(int level) const;

  // Each value's observers: an observer registers once (by its pointer) and is told through its
  // member of the value's name (OnMoneyChange, ...), in the order they registered.
  template <class O>
  void RegisterMoney(O* o) {
    moneyObservers_.Connect(o, &O::OnMoneyChange);
  }
  void UnRegisterMoney(const void* o) { moneyObservers_.Disconnect(o); }
  void NotifyMoney(const BigFloat& money) { moneyObservers_.Emit(money); }
  template <class O>
  void RegisterShowMoney(O* o) {
    showMoneyObservers_.Connect(o, &O::OnShowMoneyChange);
  }
  void UnRegisterShowMoney(const void* o) { showMoneyObservers_.Disconnect(o); }
  void NotifyShowMoney(const BigFloat& showMoney) { showMoneyObservers_.Emit(showMoney); }
  template <class O>
  void RegisterMoneyPer(O* o) {
    moneyPerObservers_.Connect(o, &O::OnMoneyPerChange);
  }
  void UnRegisterMoneyPer(const void* o) { moneyPerObservers_.Disconnect(o); }
  void NotifyMoneyPer(const BigFloat& moneyPer) { moneyPerObservers_.Emit(moneyPer); }
  template <class O>
  void RegisterExp(O* o) {
    expObservers_.Connect(o, &O::OnExpChange);
  }
  void UnRegisterExp(const void* o) { expObservers_.Disconnect(o); }
  void NotifyExp(int exp) { expObservers_.Emit(exp); }
  template <class O>
  void RegisterShowExp(O* o) {
    showExpObservers_.Connect(o, &O::OnShowExpChange);
  }
  void UnRegisterShowExp(const void* o) { showExpObservers_.Disconnect(o); }
  void NotifyShowExp(float showExp) { showExpObservers_.Emit(showExp); }
  template <class O>
  void RegisterLevel(O* o) {
    levelObservers_.Connect(o, &O::OnLevelChange);
  }
  void UnRegisterLevel(const void* o) { levelObservers_.Disconnect(o); }
  void NotifyLevel(int level) { levelObservers_.Emit(level); }

  ~ValueSystem();

 private:
  engine::Task<void> CountUp(int steps);

  BigFloat showMoney_, tweenMoneySpace_;
  float showExp_ = 0;
  bool up_ = false, countingUp_ = false;
  engine::Handle countUp_;
  engine::TweenHandle showExpTween_;
  engine::HandleBag timers_;
  engine::Signal<const BigFloat&> moneyObservers_, showMoneyObservers_, moneyPerObservers_;
  engine::Signal<int> expObservers_, levelObservers_;
  engine::Signal<float> showExpObservers_;
};

}  // namespace game
