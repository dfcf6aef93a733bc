/*
 * Copies a harness's data folder without quitting its game first, and boots a new harness on such
 * a folder.
 */
#include "support/KilledGame.h"

#include <filesystem>
#include <stdexcept>

#include "game/board/PlaceGroup.h"
#include "game/startup/GameSystem.h"

namespace testing_support {

void KeepAsKilled(Harness& h, const TempDir& into) {
  std::filesystem::copy(
      h.DataDir(), into.path,
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

std::unique_ptr<Harness> Restart(const TempDir& dir) {
  HarnessOptions o;
  // A folder named here is not the harness's own, so its destructor leaves it in place.
  o.dataDir = dir.path.string();
  o.dev = true;
  auto h = std::make_unique<Harness>(o);
  const bool up = h->RunUntil([] {
    // The order matters: the game system is asked for only once it exists, the board only once the
    // system has started.
    return game::GameSystem::HasInstance() && game::GameSystem::Instance().Started() &&
           game::PlaceGroup::Instance().Initializing().IsDone();
  });
  if (!up) throw std::runtime_error("the board never came up again");
  h->RunFrames(2);
  return h;
}

}  // namespace testing_support
