#pragma once

#include <memory>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/core/BigFloat.h"

namespace game {

class ValueTable;

// One payment for a time away, as its popup shows it. The doubling belongs to the payment, not
// to the popup that shows it, so however often that popup is shown, hidden or re-run by the line
// the doubling is paid at most once.
struct OfflinePayment {
  BigFloat Money;        // paid already when the popup opens
  int Minutes = 0;       // the minutes paid for
  int LimitMinutes = 0;  // the most minutes a time away pays
  bool Shown = false;    // the popup has shown it
  bool Doubled = false;  // its doubling has been paid
};

// Pays the income of the time away (the rules: ReckonOffline) when the game starts or comes back
// from a pause: the income per second stored when the player left, once for every minute away up to
// the limit, with a box for every CLONE_BOX_NEED_MIN minutes on the free places; announced in the
// offline popup. Nothing is paid before the tutorial has sent a second hamster running.
//
// Time away is the difference of two instants (an offset change between leaving and coming back
// gains or loses nothing); a clock set back pays nothing. Once paid, the stage-leave time moves
// to the moment paid up to, and the money, the boxes and that time are stored in one save, so a
// game killed after the pay never pays the same time again.
class OfflineSystem {
 public:
  // Tuning from the ValueTable row "Common" once Init has read it; these until then.
  int OFFLINE_TIME_MIN = 3;       // OfflineMin_Min: minutes away before any money is paid
  int OFFLINE_TIME_LIMIT = 240;   // OfflineMax_Min
  int OFFLINE_TIME_ADD_2X = 120;  // OfflineTimeAdd2X_Min
  int OFFLINE_TIME_ADD_4X = 240;  // OfflineTimeAdd4X_Min
  int OFFLINE_TIME_ADD_8X = 480;  // OfflineTimeAdd8X_Min
  int CLONE_BOX_NEED_MIN = 31;    // OfflineCloneBox_Min: minutes away per box
  const game::ValueTable* ValueTable = nullptr;  // kept once read

  // Made with GameSystem, before the start sequence rewrites the income: it notes the income
  // the record holds beside its stage-leave time, which is what that time away earns.
  OfflineSystem();
  ~OfflineSystem();
  OfflineSystem(const OfflineSystem&) = delete;
  OfflineSystem& operator=(const OfflineSystem&) = delete;

  // The most minutes a time away pays.
  int TimeLimit() const;
  // The board's places at the player's level: min(Level + 3, 15).
  static int PlaceCount();

  // The tuning values, then MathOffline: once, as the game starts.
  void Init();
  void SetOfflineValue();
  // Pays the time away (at the start and on every return from a pause), once the tutorial has
  // sent a second hamster running.
  void MathOffline();
  // Its routines (the boxes and their save) have finished.
  bool Idle() const { return !routines_.AnyActive(); }

 private:
  // The income per second that the time since `leave` earns.
  BigFloat LeaveIncome(engine::DateTime leave) const;
  // Free places, by the record, among the first PlaceCount().
  static int FreePlaces();
  // Adds the money and lines the popup up (or tells the one waiting or open).
  void ShowOffline(const BigFloat& money, int totalMin);
  // Boxes on free places, then the one save of the whole payment.
  engine::Task<void> OfflineBox(int boxes);

  struct StoredIncome {
    engine::DateTime leave;
    BigFloat income;
  };
  std::optional<StoredIncome> stored_;
  std::weak_ptr<OfflinePayment> lined_;  // the payment last lined up
  engine::HandleBag routines_;
};

}  // namespace game
