/*
 * Declares paired observer and subject interfaces, one pair for each value, so that a class takes
 * on only the values it deals with. An observer is passed to the matching subject by pointer, and
 * a notification carries the new value along, which spares the observer a query. Nothing here
 * stores anything: the list of observers, the order of calls and the handling of repeated
 * registrations belong to the implementing class.
 */
#pragma once

#include "game/core/BigFloat.h"

namespace game {

// Who hears of each change of the economy (money, the money shown, income, experience, the
// experience shown, level), and the subject side of each.

class IMoneyObserver {
 public:
  virtual ~IMoneyObserver() = default;
  // The amount comes by reference, so an observer that needs it after the call should keep a copy.
  virtual void OnMoneyChange(const BigFloat& money) = 0;
};
class IShowMoneyObserver {
 public:
  virtual ~IShowMoneyObserver() = default;
  virtual void OnShowMoneyChange(const BigFloat& showMoney) = 0;
};
class IMoneyPerObserver {
 public:
  virtual ~IMoneyPerObserver() = default;
  virtual void OnMoneyPerChange(const BigFloat& moneyPer) = 0;
};
class IExpObserver {
 public:
  virtual ~IExpObserver() = default;
  virtual void OnExpChange(int exp) = 0;
};
class IShowExpObserver {
 public:
  virtual ~IShowExpObserver() = default;
  // A float, where OnExpChange has an int, so the shown value can lie between whole points.
  virtual void OnShowExpChange(float showExp) = 0;
};
class ILevelObserver {
 public:
  virtual ~ILevelObserver() = default;
  virtual void OnLevelChange(int level) = 0;
};

class IMoneySubject {
 public:
  virtual ~IMoneySubject() = default;
  // Each subject's methods carry the value's name, so one class can implement several subjects
  // without their methods clashing.
  virtual void RegisterMoney(IMoneyObserver* o) = 0;
  virtual void UnRegisterMoney(IMoneyObserver* o) = 0;
  virtual void NotifyMoney(const BigFloat& money) = 0;
};
class IShowMoneySubject {
 public:
  virtual ~IShowMoneySubject() = default;
  virtual void RegisterShowMoney(IShowMoneyObserver* o) = 0;
  virtual void UnRegisterShowMoney(IShowMoneyObserver* o) = 0;
  virtual void NotifyShowMoney(const BigFloat& showMoney) = 0;
};
class IMoneyPerSubject {
 public:
  virtual ~IMoneyPerSubject() = default;
  virtual void RegisterMoneyPer(IMoneyPerObserver* o) = 0;
  virtual void UnRegisterMoneyPer(IMoneyPerObserver* o) = 0;
  virtual void NotifyMoneyPer(const BigFloat& moneyPer) = 0;
};
class IExpSubject {
 public:
  virtual ~IExpSubject() = default;
  virtual void RegisterExp(IExpObserver* o) = 0;
  virtual void UnRegisterExp(IExpObserver* o) = 0;
  virtual void NotifyExp(int exp) = 0;
};
class IShowExpSubject {
 public:
  virtual ~IShowExpSubject() = default;
  virtual void RegisterShowExp(IShowExpObserver* o) = 0;
  virtual void UnRegisterShowExp(IShowExpObserver* o) = 0;
  virtual void NotifyShowExp(float showExp) = 0;
};
class ILevelSubject {
 public:
  virtual ~ILevelSubject() = default;
  virtual void RegisterLevel(ILevelObserver* o) = 0;
  virtual void UnRegisterLevel(ILevelObserver* o) = 0;
  virtual void NotifyLevel(int level) = 0;
};

}  // namespace game
