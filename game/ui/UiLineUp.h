#pragma once

#include <map>
#include <utility>

#include "engine/core/Handle.h"
#include "game/ui/UIAttributes.h"

namespace game {

class UIStation;

// The popup line: popups raised by game events wait here and open one at a time, the smallest
// eUI value first, whatever the order they were asked in. An entry stays while its popup is shown
// and leaves with RemoveAction (the popup's Hide calls it), which opens the next. The line holds
// while something else controls the screen (the tutorial).
class UiLineUp {
 public:
  using Entry = std::pair<LineAction, PopupArgs>;

  explicit UiLineUp(UIStation& station);
  ~UiLineUp();
  UiLineUp(const UiLineUp&) = delete;
  UiLineUp& operator=(const UiLineUp&) = delete;

  // The line is active: a lined-up popup is shown or about to be.
  bool isLiningUp = false;
  // By eUI value; at most one entry per member.
  std::map<int, Entry> actions;
  bool CanExecuteAction = true;

  bool HasUILiningUp() const { return !actions.empty(); }
  bool IsLiningUp(eUI ui) const { return actions.count(int(ui)) != 0; }

  // A second request for a member already waiting keeps the first one's arguments.
  void AddToLine(eUI ui, Entry entry);
  // Opens the next waiting popup, if the line may (also when `ui` had no entry).
  void RemoveAction(eUI ui);
  // Runs the action of the smallest waiting member.
  void ExecuteAction();
  void ControllingObserver(bool controlling);

 private:
  UIStation& station_;
  engine::Handle wait_, controlling_;
};

}  // namespace game
