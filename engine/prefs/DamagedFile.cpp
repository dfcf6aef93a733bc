/*
 * Picks a free name for a damaged database, then renames the main file and its companions to
 * match. The target name is settled first, the list of renames is built with the main file at its
 * head, and a failure walks that list backwards to undo it.
 */
#include "engine/prefs/DamagedFile.h"

#include <fmt/format.h>

#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path p = file;
  p += std::string(suffix);
  return p;
}

bool Taken(const fs::path& p) {
  std::error_code ec;
  // A dangling symlink still occupies the name, so ask about the link itself.
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

bool AnyTaken(const fs::path& candidate) {
  if (Taken(candidate)) return true;
  for (const char* suffix : kSqliteCompanionSuffixes)
    if (Taken(WithSuffix(candidate, suffix))) return true;
  return false;
}

}  // namespace

fs::path FreeDamagedName(const fs::path& file, const DateTime& when) {
  const DateTime::Fields f = when.Local();
  const std::string stamp = fmt::format(".damaged-{:04}{:02}{:02}-{:02}{:02}{:02}", f.year, f.month,
                                        f.day, f.hour, f.minute, f.second);
  fs::path candidate = WithSuffix(file, stamp);
  // The plain stamp counts as the first copy, so the next one within the same second ends in "-2".
  // Each try starts again from `stamp`, so counters don't pile up as "-2-3".
  for (int counter = 2; AnyTaken(candidate); ++counter)
    candidate = WithSuffix(file, fmt::format("{}-{}", stamp, counter));
  return candidate;
}

MoveAsideResult MoveDamagedDatabaseAside(const fs::path& file, const DateTime& when) {
  MoveAsideResult result;
  const fs::path target = FreeDamagedName(file, when);

  std::vector<std::pair<fs::path, fs::path>> moves{{file, target}};
  for (const char* suffix : kSqliteCompanionSuffixes) {
    fs::path from = WithSuffix(file, suffix);
    // An absent companion must stay off the list: its rename would fail and undo the whole move.
    if (Taken(from)) moves.emplace_back(from, WithSuffix(target, suffix));
  }

  for (std::size_t i = 0; i < moves.size(); ++i) {
    std::error_code ec;
    fs::rename(moves[i].first, moves[i].second, ec);
    if (!ec) continue;
    result.error = fmt::format("cannot rename {} to {}: {}", moves[i].first.string(),
                               moves[i].second.string(), ec.message());
    // `i` is the entry that failed, so the decrement starts at the one before it: if entry 2
    // failed, 1 and then 0 go back.
    while (i-- > 0) {
      std::error_code back;
      fs::rename(moves[i].second, moves[i].first, back);
      if (back)
        result.error +=
            fmt::format("; and cannot put {} back: {}", moves[i].first.string(), back.message());
    }
    return result;
  }
  result.moved = true;
  result.movedTo = target;
  return result;
}

}  // namespace engine
