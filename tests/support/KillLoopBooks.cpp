/*
 * Joins the captured log messages into text, one per line, lets the kill loop read its books from
 * that text and the starting record, and audits the stored record against them.
 */
#include "support/KillLoopBooks.h"

#include <algorithm>

#include "support/FileBytes.h"

namespace testing_support {

const kill_loop::Levels& GameLevels() {
  // Read and parsed on the first call only; later calls share the result.
  static const kill_loop::Levels levels =
      kill_loop::ReadLevels(ReadBytes(HL_SOURCE_ASSETS "/Table/HamsterTable.json"));
  return levels;
}

std::string AuditStored(const engine::LogCapture& log, const game::PlayerData& start,
                        const game::PlayerData& stored, std::size_t records) {
  std::string text;
  // The default limit is the largest size_t, so the whole log is kept then.
  const std::size_t n = std::min(records, log.Records().size());
  for (std::size_t i = 0; i < n; ++i) {
    text += log.Records()[i].message;
    text += '\n';
  }
  const kill_loop::Books books =
      kill_loop::ReadBooks(text, kill_loop::HoldingOf(start, GameLevels()), GameLevels());
  return kill_loop::Audit(kill_loop::HoldingOf(stored, GameLevels()), books);
}

}  // namespace testing_support
