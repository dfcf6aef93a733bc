#pragma once

#include "game/boosts/CoolDownSystem.h"

namespace game {

// The profit boost: laps and income pay five times.
class Profit5XSystem : public CoolDownSystem {
 public:
  // Announced to its observers while it lives (Boosts::Get).
  Profit5XSystem() { Boosts::Announce(eCoolDownType::Profit5XSystem, this); }
  ~Profit5XSystem() override { Boosts::Withdraw(eCoolDownType::Profit5XSystem, this); }
  engine::DateTime EndTime() override;
  void SetEndTime(engine::DateTime end) override;
  engine::Task<int> AddTime() override;
  void SetState(eCoolDownStateNow state) override;
  // Closes the profit offer popup, if it is open, after every grant.
  engine::Task<void> AdsCDCallBack() override;
  eCoolDownType Type() const override { return eCoolDownType::Profit5XSystem; }
  const char* EndTimeName() const override { return "Profit5XEndTime"; }
};

class Profit5XStateIdle : public BoostStateIdle {
 public:
  using BoostStateIdle::BoostStateIdle;
};

class Profit5XStateCD : public BoostStateCD {
 public:
  using BoostStateCD::BoostStateCD;
};

}  // namespace game
