#pragma once

#include "game/boosts/CoolDownSystem.h"

namespace game {

// The profit boost: laps and income pay five times.
class Profit5XSystem : public CoolDownSystem {
 public:
  Profit5XSystem() : CoolDownSystem(eCoolDownType::Profit5XSystem) {}
  engine::DateTime EndTime() override;
  void SetEndTime(engine::DateTime end) override;
  int AddTime() override;
  void SetState(eCoolDownStateNow state) override;
  // Closes the profit offer popup, if it is open, after every grant.
  void AfterGrantShows() override;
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
