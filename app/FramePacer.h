#pragma once

#include <cstdint>

#include "engine/core/Time.h"

namespace app {

// The windowed main loop's timing. Game logic runs a fixed number of steps a second however fast
// or slowly the screen draws: each call adds the real time that passed and hands out the steps now
// due (each of exactly 1/rate s in whole microseconds, step k ending at floor(k * 1e6 / rate), as
// FixedFrameClock does). A frame is drawn after steps ran, at most once per refresh of the
// display, and never while the window cannot be seen: an idle or hidden game draws nothing. While
// the game is paused (minimised, in the background) no step runs and no time is owed: it goes
// on afterwards from where it stopped, without catching up.
class FramePacer {
 public:
  // Behind by more than this many steps (a stall, a debugger), the rest is dropped.
  static constexpr int kMaxCatchUp = 5;

  FramePacer(int updatesPerSecond, int displayHz);

  struct Plan {
    int steps = 0;      // logic steps to run now; NextStep() gives each one's length
    bool draw = false;  // draw (and present) after the last of them
  };
  // The plan for this turn of the loop, `real` microseconds after the previous one; nothing, and
  // that time forgotten, while paused.
  Plan Advance(engine::Micros real, bool visible, bool paused = false);
  // The length of the next step handed out (call it Plan::steps times).
  engine::Micros NextStep();
  // Real time until the next step is due: how long the loop may sleep.
  engine::Micros UntilNextStep() const;

  void SetUpdateRate(int updatesPerSecond);
  void SetDisplayRate(int displayHz);

 private:
  engine::Micros StepEnd(std::int64_t k) const;

  int rate_;
  engine::Micros frameInterval_;  // of the display
  engine::Micros now_ = 0;        // real time since the start (or the last dropped backlog)
  std::int64_t handedOut_ = 0;    // steps given by NextStep
  std::int64_t due_ = 0;          // steps due so far
  engine::Micros nextDraw_ = 0;   // the display's next refresh after the last frame drawn
};

}  // namespace app
