#include "game/ui/UiLineUp.h"

#include "engine/core/Task.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/UIStation.h"

namespace game {

UiLineUp::UiLineUp(UIStation& station) : station_(station) {
  // The tutorial may hold the line while it shows its steps.
  controlling_ = TutorialSystem::Instance().UIControlling.Connect(
      [this](bool controlling) { ControllingObserver(controlling); });
}

UiLineUp::~UiLineUp() {
  wait_.Dispose();
  controlling_.Dispose();
}

void UiLineUp::AddToLine(eUI ui, Entry entry) {
  actions.try_emplace(int(ui), std::move(entry));
  if (isLiningUp) return;
  isLiningUp = true;
  if (!CanExecuteAction) return;
  // After the next physics step: the frame that raised it has settled.
  wait_.Dispose();
  wait_ = station_.StartRoutine([](UiLineUp& line) -> engine::Task<void> {
    co_await engine::NextFixedStep();
    line.ExecuteAction();
  }(*this));
  station_.NotifyUIOpen(true);
}

void UiLineUp::ExecuteAction() {
  if (actions.empty()) return;
  // std::map keeps the values in ascending order.
  const auto& [value, entry] = *actions.begin();
  station_.RunLineAction(eUI(value), entry.first, entry.second);
}

void UiLineUp::RemoveAction(eUI ui) {
  actions.erase(int(ui));
  if (actions.empty()) {
    isLiningUp = false;
    station_.NotifyUIOpen(false);
    return;
  }
  if (CanExecuteAction) ExecuteAction();
}

void UiLineUp::ControllingObserver(bool controlling) {
  CanExecuteAction = !controlling;
  if (!controlling) ExecuteAction();
}

}  // namespace game
