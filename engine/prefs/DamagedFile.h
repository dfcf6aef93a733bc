#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Clock.h"

namespace engine {

// A database's state can span the main file and these companions. They move as one: a journal
// left behind would be replayed into whatever new file takes the old name.
inline constexpr const char* kSqliteCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

struct MoveAsideResult {
  bool moved = false;
  std::filesystem::path movedTo;  // the main file's new name; companions keep their suffixes
  std::string error;              // why nothing was moved
};

// "<file>.damaged-YYYYMMDD-HHMMSS" at the local time `when`, with "-2", "-3", ... appended while
// that name or one of its companion names is taken, so an earlier damaged copy is never replaced.
std::filesystem::path FreeDamagedName(const std::filesystem::path& file, const DateTime& when);

// Renames `file` and whichever companions exist to FreeDamagedName(file, when). All or nothing:
// when one rename fails the ones already done are put back, so the files stay together.
MoveAsideResult MoveDamagedDatabaseAside(const std::filesystem::path& file, const DateTime& when);

}  // namespace engine
