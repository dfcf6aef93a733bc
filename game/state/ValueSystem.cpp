/*
 * Puts the player's money, income, experience and level through the player data record and tells
 * observers after each write, while the shown money and shown experience live here and trail
 * behind. Gains enter through AddMoney and AddExp: the first starts a coroutine that steps the
 * shown money upward, the second may raise the level, which pays a reward through AddMoney, and
 * then moves the bar with a tween. Init, or any setter that writes the record, must run before the
 * getters read it; until then they give zero.
 */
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

// The count-up and the bar's tween both call back into this object, so they are stopped before its
// members go.
ValueSystem::~ValueSystem() {
  countUp_.Dispose();
  showExpTween_.Dispose();
}

// The shown figures are set directly, so nothing counts up at start. Income restarts at zero,
// whatever the record held.
void ValueSystem::Init() {
  up_ = true;
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  SetMoney(data.GetMoney());
  showMoney_ = Money();
  NotifyShowMoney(showMoney_);
  SetMoneyPer(BigFloat(0));
  SetLevel(data.GetLevel());
  SetExp(data.GetExp());
  showExp_ = float(Exp());
  NotifyShowExp(showExp_);
}

// ---- the values ----

namespace {
// The getters return references, so the zero must outlive the call.
const BigFloat& Nothing() {
  static const BigFloat zero(0);
  return zero;
}
}  // namespace

const BigFloat& ValueSystem::Money() const {
  return up_ ? PlayerDataSystem::Instance().GetMoney() : Nothing();
}
const BigFloat& ValueSystem::MoneyPer() const {
  return up_ ? PlayerDataSystem::Instance().GetMoneyPer() : Nothing();
}
int ValueSystem::Exp() const {
  return up_ ? PlayerDataSystem::Instance().GetExp() : 0;
}
int ValueSystem::Level() const {
  return up_ ? PlayerDataSystem::Instance().GetLevel() : 0;
}

void ValueSystem::SetMoney(const BigFloat& money) {
  up_ = true;
  PlayerDataSystem::Instance().SetMoney(money);
  NotifyMoney(Money());
}

void ValueSystem::SetShowMoney(const BigFloat& showMoney) {
  showMoney_ = showMoney;
  NotifyShowMoney(showMoney_);
}

void ValueSystem::SetMoneyPer(const BigFloat& moneyPer) {
  up_ = true;
  PlayerDataSystem::Instance().SetMoneyPer(moneyPer);
  NotifyMoneyPer(MoneyPer());
}

// Only stores and notifies; the level-up check is in AddExp.
void ValueSystem::SetExp(int exp) {
  up_ = true;
  PlayerDataSystem::Instance().SetExp(exp);
  NotifyExp(exp);
}

void ValueSystem::SetShowExp(float showExp) {
  showExp_ = showExp;
  NotifyShowExp(showExp_);
}

void ValueSystem::SetLevel(int level) {
  up_ = true;
  PlayerDataSystem::Instance().SetLevel(level);
  NotifyLevel(level);
}

// ---- money ----

void ValueSystem::AddMoney(const BigFloat& addMoney) {
  SetMoney(Money() + addMoney);
  // Measured from the shown figure, so what a replaced count-up had left is included. With 100
  // shown and 157 owned, the step is 5.7 rounded to 6; ten steps reach 160 and the end of CountUp
  // sets 157.
  const BigFloat diff = Money() - showMoney_;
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
  // A count-up stopped midway never reaches its own reset of this flag.
  countingUp_ = false;
  auto run = CountUp(steps);
  countUp_ = run.Detach();
}

engine::Task<void> ValueSystem::CountUp(int steps) {
  if (steps <= 0) {
    SetShowMoney(Money());
    co_return;
  }
  countingUp_ = true;
  for (int i = 0; i < steps; ++i) {
    SetShowMoney(showMoney_ + tweenMoneySpace_);
    co_await engine::WaitSeconds(waitseconds);
  }
  countingUp_ = false;
  SetShowMoney(Money());  // exact, whatever the rounding of the steps
}

void ValueSystem::MinusMoney(const BigFloat& minusMoney) {
  SetMoney(Money() - minusMoney);
  if (Money() < BigFloat(0)) SetMoney(BigFloat(0));
  // A count-up still running would go on adding its steps to the shown money after this.
  countUp_.Dispose();
  countingUp_ = false;
  SetShowMoney(Money());
}

// ---- experience and level ----

void ValueSystem::AddExp(int exp) {
  SetExp(Common::SaturatingAdd(Exp(), exp));
  // 0 without a row: one level up.
  const int need = ResourceStation::Table<ExpTable>().Exp(std::to_string(Level()));
  if (Exp() >= need) {
    // The surplus carries over: 130 against a need of 100 leaves 30. A surplus that also covers
    // the next level waits for the next call.
    SetExp(Exp() - need);
    SetLevel(Common::SaturatingAdd(Level(), 1));
    // Read after SetLevel, so the reward is that of the level just reached.
    const BigFloat reward = GetProfit(Level()).Round();
    AddMoney(reward);
    engine::Log::Info(fmt::format("Level {} reached: reward {}", Level(), reward.ToString()));
    timers_.Add(Common::Timer(
        LevelUpPopupDelay, [this, level = Level(), reward] { LevelUpReady.Emit(level, reward); }));
  }
  // The bar follows; a newer gain takes over from a bar still moving.
  showExpTween_.Dispose();
  // The target is taken after any level-up, so the bar may run backwards to the surplus.
  showExpTween_ = engine::Engine::Current()
                      .Tweens()
                      .To([this] { return showExp_; }, [this](float v) { SetShowExp(v); },
                          float(Exp()), ShowExpDuration)
                      .SetDelay(ShowExpDelay);
}

BigFloat ValueSystem::GetProfit(int level) const {
  const HamsterTable& hamsters = ResourceStation::Table<HamsterTable>();
  const int stage = PlayerDataSystem::Instance().NowScene();
  if (level <= TIRO_LEVEL) {
    const std::string id = hamsters.LevelToID(stage, level).value_or("");
    return BigFloat(10) * hamsters.Profit(id);
  }
  // Later rewards follow the best hamster owned: with its level at 10 and player level 13, the
  // shop cost of the level 6 kind plus 1,300,000 plus 200,000.
  const int best = hamsters.Level(PlayerDataSystem::Instance().GetMaxHamster());
  const std::string t = hamsters.LevelToID(stage, std::max(best - 4, 1)).value_or("");
  return ResourceStation::Table<ShopTable>().Cost(t) + BigFloat(100000) * BigFloat(level) +
         BigFloat(200000);
}

}  // namespace game
