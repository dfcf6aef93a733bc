#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/BigFloat.h"
#include "game/core/ObserverList.h"
#include "game/core/Singleton.h"
#include "game/state/ValueObservers.h"

namespace game {

// The live economy of the stage: money, the money figure on screen (which counts up to the real
// amount in small steps), income per second, experience and level. Every change is written
// through to the save record in memory and told to that value's observers, in the order they
// registered. Enough experience raises the level and pays its reward.
class ValueSystem : public Singleton<ValueSystem>,
                    public IMoneySubject,
                    public IShowMoneySubject,
                    public IMoneyPerSubject,
                    public IExpSubject,
                    public IShowExpSubject,
                    public ILevelSubject {
 public:
  static constexpr int SpaceCount = 10;               // steps of a count-up
  static constexpr float TweenShowMoneyTime = 0.25f;  // a ten-step count-up
  static constexpr int TIRO_LEVEL = 12;               // last level paid from the hamster table
  static constexpr float waitseconds = 0.025f;        // between two count-up steps
  static constexpr float LevelUpPopupDelay = 0.45f;   // the level-up popup is queued after this
  static constexpr float ShowExpDelay = 0.45f;        // the bar starts moving after this
  static constexpr float ShowExpDuration = 0.25f;

  // From the save record, at start-up.
  void Init();

  const BigFloat& Money() const { return money_; }
  void SetMoney(const BigFloat& money);
  const BigFloat& ShowMoney() const { return showMoney_; }
  void SetShowMoney(const BigFloat& showMoney);
  const BigFloat& MoneyPer() const { return moneyPer_; }
  void SetMoneyPer(const BigFloat& moneyPer);
  int Exp() const { return exp_; }
  void SetExp(int exp);
  float ShowExp() const { return showExp_; }
  void SetShowExp(float showExp);
  int Level() const { return level_; }
  void SetLevel(int level);
  const BigFloat& TweenMoneySpace() const { return tweenMoneySpace_; }
  bool IsCountingUp() const { return countingUp_; }

  // Adds and counts the shown money up to the new amount (a running count-up is replaced).
  void AddMoney(const BigFloat& addMoney);
  // Takes money, never below 0; the shown money goes straight to the new amount and stays (a
  // count-up still running stops).
  void MinusMoney(const BigFloat& minusMoney);
  // Adds experience; at the level's need, one level up with its reward.
  engine::Task<void> AddExp(int exp);
  // The money reward for reaching a level, from the tables of the stage the player data names
  // (PlayerDataSystem::NowScene).
  engine::Task<BigFloat> GetProfit(int level);

  void RegisterMoney(IMoneyObserver* o) override { moneyObservers_.Add(o); }
  void UnRegisterMoney(IMoneyObserver* o) override { moneyObservers_.Remove(o); }
  void NotifyMoney(const BigFloat& money) override;
  void RegisterShowMoney(IShowMoneyObserver* o) override { showMoneyObservers_.Add(o); }
  void UnRegisterShowMoney(IShowMoneyObserver* o) override { showMoneyObservers_.Remove(o); }
  void NotifyShowMoney(const BigFloat& showMoney) override;
  void RegisterMoneyPer(IMoneyPerObserver* o) override { moneyPerObservers_.Add(o); }
  void UnRegisterMoneyPer(IMoneyPerObserver* o) override { moneyPerObservers_.Remove(o); }
  void NotifyMoneyPer(const BigFloat& moneyPer) override;
  void RegisterExp(IExpObserver* o) override { expObservers_.Add(o); }
  void UnRegisterExp(IExpObserver* o) override { expObservers_.Remove(o); }
  void NotifyExp(int exp) override;
  void RegisterShowExp(IShowExpObserver* o) override { showExpObservers_.Add(o); }
  void UnRegisterShowExp(IShowExpObserver* o) override { showExpObservers_.Remove(o); }
  void NotifyShowExp(float showExp) override;
  void RegisterLevel(ILevelObserver* o) override { levelObservers_.Add(o); }
  void UnRegisterLevel(ILevelObserver* o) override { levelObservers_.Remove(o); }
  void NotifyLevel(int level) override;

  ~ValueSystem() override;

 private:
  engine::Task<void> CountUp(int steps);

  BigFloat money_, showMoney_, moneyPer_, tweenMoneySpace_;
  int exp_ = 0, level_ = 0;
  float showExp_ = 0;
  bool countingUp_ = false;
  engine::Handle countUp_;
  engine::TweenHandle showExpTween_;
  engine::HandleBag timers_;
  ObserverList<IMoneyObserver> moneyObservers_;
  ObserverList<IShowMoneyObserver> showMoneyObservers_;
  ObserverList<IMoneyPerObserver> moneyPerObservers_;
  ObserverList<IExpObserver> expObservers_;
  ObserverList<IShowExpObserver> showExpObservers_;
  ObserverList<ILevelObserver> levelObservers_;
};

}  // namespace game
