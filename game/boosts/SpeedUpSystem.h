#pragma once

#include "game/boosts/CoolDownSystem.h"

namespace game {

// The speed boost: runners and animations at double speed, double income, its own music.
class SpeedUpSystem : public CoolDownSystem {
 public:
  SpeedUpSystem() : CoolDownSystem(eCoolDownType::SpeedUpSystem) {}
  engine::DateTime EndTime() override;
  void SetEndTime(engine::DateTime end) override;
  int AddTime() override;
  void SetState(eCoolDownStateNow state) override;
  // The first grant lines up the speed-up popup; an extension does not.
  void BeforeGrantShows(bool first) override;
  const char* EndTimeName() const override { return "SpeedUpEndTime"; }
};

class SpeedUpStateIdle : public BoostStateIdle {
 public:
  using BoostStateIdle::BoostStateIdle;
};

class SpeedUpStateCD : public BoostStateCD {
 public:
  using BoostStateCD::BoostStateCD;
};

}  // namespace game
