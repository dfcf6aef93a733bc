#include "game/offline/OfflineSystem.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/assets/ResourceStation.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/boxes/HamsterCloner.h"
#include "game/core/Common.h"
#include "game/offline/OfflinePay.h"
#include "game/offline/PopupOffline.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/ValueSystem.h"
#include "game/tables/SmallTables.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/UIStation.h"

namespace game {

OfflineSystem::OfflineSystem() {
  // The record as loaded: its income is the one it was stored with at the leave time, before
  // the start sequence sets it from 0 and then from the restored runners.
  // Only looked at, never made: a scene other than the stage's adds no stage to the record.
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  if (data.IsLoaded() && data.Data().SceneDatas.Contains(data.NowScene()))
    stored_ = StoredIncome{data.GetLeaveStageTime(), data.GetMoneyPer()};
}

OfflineSystem::~OfflineSystem() = default;

int OfflineSystem::TimeLimit() const {
  return OFFLINE_TIME_LIMIT + OFFLINE_TIME_ADD_2X + OFFLINE_TIME_ADD_4X + OFFLINE_TIME_ADD_8X;
}

int OfflineSystem::PlaceCount() {
  return std::min(ValueSystem::Instance().Level() + 3, 15);
}

void OfflineSystem::Init() {
  SetOfflineValue();
  MathOffline();
}

void OfflineSystem::SetOfflineValue() {
  ValueTable = &ResourceStation::Table<game::ValueTable>();
  const game::ValueTable& v = *ValueTable;
  // A value that would make no sense keeps the one the game was built with, and says so.
  const auto take = [](int& field, int value, int least, const char* column) {
    if (value >= least) {
      field = value;
      return;
    }
    engine::Log::Error(
        fmt::format("ValueTable {} is {}, below {}: {} is used", column, value, least, field));
  };
  take(OFFLINE_TIME_MIN, v.OfflineMin_Min(), 0, "OfflineMin_Min");
  take(OFFLINE_TIME_LIMIT, v.OfflineMax_Min(), 0, "OfflineMax_Min");
  take(OFFLINE_TIME_ADD_2X, v.OfflineTimeAdd2X_Min(), 0, "OfflineTimeAdd2X_Min");
  take(OFFLINE_TIME_ADD_4X, v.OfflineTimeAdd4X_Min(), 0, "OfflineTimeAdd4X_Min");
  take(OFFLINE_TIME_ADD_8X, v.OfflineTimeAdd8X_Min(), 0, "OfflineTimeAdd8X_Min");
  take(CLONE_BOX_NEED_MIN, v.OfflineCloneBox_Min(), 1, "OfflineCloneBox_Min");
}

BigFloat OfflineSystem::LeaveIncome(engine::DateTime leave) const {
  // A leave time stamped since the load (a pause, or a payment) was stamped with the income the
  // record held then: the live one.
  if (stored_ && stored_->leave == leave) return stored_->income;
  return PlayerDataSystem::Instance().GetMoneyPer();
}

int OfflineSystem::FreePlaces() {
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  int free = 0;
  for (int p = 0; p < PlaceCount(); ++p) {
    // A place the record has no entry for is an empty one.
    const PlaceSaveState* entry = data.PlaceStates().Find(p);
    if (!entry || (entry->HamsterID.value_or("").empty() && entry->BoxType == eBoxType::None))
      ++free;
  }
  return free;
}

void OfflineSystem::MathOffline() {
  if (!TutorialSystem::Instance().HadTip(eFeatureTip::DragToTrack2)) return;
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  const engine::DateTime leave = data.GetLeaveStageTime();
  const engine::DateTime now = Common::Now();
  if (now < leave) {
    engine::Log::Info(fmt::format("Left at {}, after the clock's {}: nothing paid for the time",
                                  leave.ToIso8601(), now.ToIso8601()));
    return;
  }
  const OfflinePay pay =
      ReckonOffline(now - leave, LeaveIncome(leave),
                    {OFFLINE_TIME_MIN, TimeLimit(), CLONE_BOX_NEED_MIN}, FreePlaces());
  if (!pay.Any()) return;
  data.SetLeaveStageTime(leave + pay.PaidUpTo);
  engine::Log::Info(fmt::format("Away {} min since {}: {} paid for {} min, {} boxes", pay.Minutes,
                                leave.ToIso8601(), pay.Money.ToString(), pay.PaidMinutes,
                                pay.Boxes));
  if (pay.Money.Sign() > 0) ShowOffline(pay.Money, pay.PaidMinutes);
  routines_.Add(OfflineBox(pay.Boxes).Detach());
}

void OfflineSystem::ShowOffline(const BigFloat& money, int totalMin) {
  ValueSystem::Instance().AddMoney(money);
  UIStation* station = UIStation::Find();
  if (!station) return;
  UiLineUp& line = station->LineUp();
  const bool lined = line.IsLiningUp(PopupOffline::kUI);
  // Pay not doubled yet gathers in the popup that waits for its turn or shows it.
  if (auto waiting = lined_.lock(); waiting && lined && !waiting->Doubled) {
    waiting->Money += money;
    waiting->Minutes = std::min(waiting->Minutes + totalMin, waiting->LimitMinutes);
    if (PopupOffline* popup = PopupOffline::Loaded(); popup && popup->IsOpen())
      popup->Show(waiting);
    return;
  }
  auto payment = std::make_shared<OfflinePayment>();
  payment->Money = money;
  payment->Minutes = totalMin;
  payment->LimitMinutes = TimeLimit();
  lined_ = payment;
  if (lined) {
    // The popup on screen is counting its doubled pay up: this payment takes its place there,
    // and leaves the line with it.
    if (PopupOffline* popup = PopupOffline::Loaded()) popup->Show(payment);
    return;
  }
  station->AddToLine(PopupOffline::kUI, {std::any(payment)});
}

engine::Task<void> OfflineSystem::OfflineBox(int boxes) {
  HamsterCloner* cloner = boxes > 0 ? HamsterCloner::Find() : nullptr;
  PlaceGroup* board = boxes > 0 ? PlaceGroup::Find() : nullptr;
  if (cloner && board) {
    // The record's places are on the board first, so a box never lands on a place still to
    // come back.
    auto restored = board->WaitInitialized();
    co_await restored;
    for (int i = 0; i < boxes; ++i) {
      const std::optional<std::string> id = cloner->RandomBoxHamster();
      Place* place = id ? cloner->RandomEmptyPlace() : nullptr;
      if (!place) break;
      try {
        auto put = place->CloneBox(eBoxType::Common, *id, false);
        co_await put;
      } catch (const engine::TaskCancelled&) {
        throw;
      } catch (const std::exception& e) {
        // The pay is kept whatever becomes of a box.
        engine::Log::Error(fmt::format("an offline box on place {}: {}", place->PlaceID, e.what()));
        break;
      }
      // The books of a kill read this line, before the save that holds the box.
      engine::Log::Info(fmt::format("A box of {} on place {}", *id, place->PlaceID));
    }
  }
  // The money, the boxes and the moved leave time reach the store together.
  PlayerDataSystem::Instance().Save();
}

}  // namespace game
