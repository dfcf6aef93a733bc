#pragma once

#include <memory>

#include "support/Harness.h"
#include "support/TempDir.h"

namespace testing_support {

// The data folder as it is this moment: what a kill leaves for the next start.
void KeepAsKilled(Harness& h, const TempDir& into);
// The game started again on a folder, in development mode, with its board up.
std::unique_ptr<Harness> Restart(const TempDir& dir);

}  // namespace testing_support
