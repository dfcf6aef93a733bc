/*
 * Passes popup requests to the serving line, or keeps them sorted by eUI value until there is one.
 */
#include "game/core/PopupLine.h"

#include <algorithm>

namespace game {

void PopupRequests::AddToLine(eUI ui, std::vector<PopupArg> args) {
  if (line_) {
    line_->AddToLine(ui, std::move(args));
    return;
  }
  // Finds the first entry not below ui, so inserting there keeps the order: LevelUp (5) goes
  // between 4 and 6.
  auto at = std::find_if(waiting_.begin(), waiting_.end(),
                         [&](const PopupRequest& r) { return int(r.ui) >= int(ui); });
  if (at != waiting_.end() && at->ui == ui)
    at->args = std::move(args);
  else
    waiting_.insert(at, PopupRequest{ui, std::move(args)});
}

void PopupRequests::Serve(IPopupLine* line) {
  line_ = line;
  if (!line_) return;
  // Moved out first, so a reentrant call cannot invalidate the loop.
  std::vector<PopupRequest> waiting = std::move(waiting_);
  waiting_.clear();
  for (PopupRequest& r : waiting) line_->AddToLine(r.ui, std::move(r.args));
}

}  // namespace game
