#include "game/state/ValueSystem.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/assets/ResourceStation.h"
#include "game/core/Common.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/ShopTable.h"
#include "game/tables/SmallTables.h"

namespace game {

ValueSystem::~ValueSystem() {
  countUp_.Dispose();
  showExpTween_.Dispose();
}

void ValueSystem::Init() {
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  SetMoney(data.GetMoney());
  showMoney_ = money_;
  NotifyShowMoney(showMoney_);
  SetMoneyPer(BigFloat(0));
  SetLevel(data.GetLevel());
  SetExp(data.GetExp());
  showExp_ = float(exp_);
  NotifyShowExp(showExp_);
}

// ---- the values ----

void ValueSystem::SetMoney(const BigFloat& money) {
  money_ = money;
  PlayerDataSystem::Instance().SetMoney(money_);
  NotifyMoney(money_);
}

void ValueSystem::SetShowMoney(const BigFloat& showMoney) {
  showMoney_ = showMoney;
  NotifyShowMoney(showMoney_);
}

void ValueSystem::SetMoneyPer(const BigFloat& moneyPer) {
  moneyPer_ = moneyPer;
  PlayerDataSystem::Instance().SetMoneyPer(moneyPer_);
  NotifyMoneyPer(moneyPer_);
}

void ValueSystem::SetExp(int exp) {
  exp_ = exp;
  PlayerDataSystem::Instance().SetExp(exp_);
  NotifyExp(exp_);
}

void ValueSystem::SetShowExp(float showExp) {
  showExp_ = showExp;
  NotifyShowExp(showExp_);
}

void ValueSystem::SetLevel(int level) {
  level_ = level;
  PlayerDataSystem::Instance().SetLevel(level_);
  NotifyLevel(level_);
}

// ---- money ----

void ValueSystem::AddMoney(const BigFloat& addMoney) {
  SetMoney(money_ + addMoney);
  const BigFloat diff = money_ - showMoney_;
  int steps = 0;
  if (diff >= BigFloat(SpaceCount)) {
    tweenMoneySpace_ = (diff / BigFloat(SpaceCount)).Round();
    steps = SpaceCount;
  } else {
    tweenMoneySpace_ = BigFloat(1);
    // Below ten, so it fits; a fraction counts as its whole part, a loss as no step.
    steps = diff > BigFloat(0) ? int(diff.Floor().ToDouble()) : 0;
  }
  countUp_.Dispose();
  countingUp_ = false;
  auto run = CountUp(steps);
  countUp_ = run.Detach();
}

engine::Task<void> ValueSystem::CountUp(int steps) {
  if (steps <= 0) {
    SetShowMoney(money_);
    co_return;
  }
  countingUp_ = true;
  for (int i = 0; i < steps; ++i) {
    SetShowMoney(showMoney_ + tweenMoneySpace_);
    co_await engine::WaitSeconds(waitseconds);
  }
  countingUp_ = false;
  SetShowMoney(money_);  // exact, whatever the rounding of the steps
}

void ValueSystem::MinusMoney(const BigFloat& minusMoney) {
  SetMoney(money_ - minusMoney);
  if (money_ < BigFloat(0)) SetMoney(BigFloat(0));
  // A count-up still running would go on adding its steps to the shown money after this.
  countUp_.Dispose();
  countingUp_ = false;
  SetShowMoney(money_);
}

// ---- experience and level ----

void ValueSystem::AddExp(int exp) {
  SetExp(Common::SaturatingAdd(exp_, exp));
  // 0 without a row: one level up.
  const int need = ResourceStation::Table<ExpTable>().Exp(std::to_string(level_));
  if (exp_ >= need) {
    SetExp(exp_ - need);
    SetLevel(Common::SaturatingAdd(level_, 1));
    const BigFloat reward = GetProfit(level_).Round();
    AddMoney(reward);
    engine::Log::Info(fmt::format("Level {} reached: reward {}", level_, reward.ToString()));
    timers_.Add(Common::Timer(LevelUpPopupDelay, [] {
      // [Popups] UIStation.AddToLine(eUI::LevelUp, ...) queues the level-up popup with the new
      // level and the reward.
    }));
  }
  // The bar follows; a newer gain takes over from a bar still moving.
  showExpTween_.Dispose();
  showExpTween_ = engine::Engine::Current()
                      .Tweens()
                      .To([this] { return showExp_; }, [this](float v) { SetShowExp(v); },
                          float(exp_), ShowExpDuration)
                      .SetDelay(ShowExpDelay);
}

BigFloat ValueSystem::GetProfit(int level) const {
  const HamsterTable& hamsters = ResourceStation::Table<HamsterTable>();
  const int stage = PlayerDataSystem::Instance().NowScene();
  if (level <= TIRO_LEVEL) {
    const std::string id = hamsters.LevelToID(stage, level).value_or("");
    return BigFloat(10) * hamsters.Profit(id);
  }
  const int best = hamsters.Level(PlayerDataSystem::Instance().GetMaxHamster());
  const std::string t = hamsters.LevelToID(stage, std::max(best - 4, 1)).value_or("");
  return ResourceStation::Table<ShopTable>().Cost(t) + BigFloat(100000) * BigFloat(level) +
         BigFloat(200000);
}

// ---- observers ----

void ValueSystem::NotifyMoney(const BigFloat& money) {
  moneyObservers_.Notify([&](IMoneyObserver& o) { o.OnMoneyChange(money); });
}
void ValueSystem::NotifyShowMoney(const BigFloat& showMoney) {
  showMoneyObservers_.Notify([&](IShowMoneyObserver& o) { o.OnShowMoneyChange(showMoney); });
}
void ValueSystem::NotifyMoneyPer(const BigFloat& moneyPer) {
  moneyPerObservers_.Notify([&](IMoneyPerObserver& o) { o.OnMoneyPerChange(moneyPer); });
}
void ValueSystem::NotifyExp(int exp) {
  expObservers_.Notify([&](IExpObserver& o) { o.OnExpChange(exp); });
}
void ValueSystem::NotifyShowExp(float showExp) {
  showExpObservers_.Notify([&](IShowExpObserver& o) { o.OnShowExpChange(showExp); });
}
void ValueSystem::NotifyLevel(int level) {
  levelObservers_.Notify([&](ILevelObserver& o) { o.OnLevelChange(level); });
}

}  // namespace game
