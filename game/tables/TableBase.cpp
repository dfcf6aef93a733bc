/*
 * Turns a table's JSON text into id and row pairs and words the errors about it. TableBase's
 * constructor calls ParseRows, then wraps each row in a RowReader for the row type's Read. Source
 * ties both steps to the table's name and to TableError, so bad JSON and bad columns fail in the
 * same way.
 */
#include "game/tables/TableBase.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/json/JsonParse.h"

namespace game {

namespace {
engine::JsonSource Source(std::string_view table) {
  return {table, &engine::RaiseAs<TableError>};
}
}  // namespace

RowReader::RowReader(const nlohmann::ordered_json& row, std::string_view table, std::string_view id)
    : row_(row, Source(table), engine::JsonPointerAppend("", id)) {}

std::string CellMessage(std::string_view table, std::string_view id, std::string_view column,
                        std::string_view problem) {
  return engine::JsonMessage(
      table, engine::JsonPointerAppend(engine::JsonPointerAppend("", id), column), problem);
}

namespace detail {

std::vector<std::pair<std::string, nlohmann::ordered_json>> ParseRows(std::string_view text,
                                                                      std::string_view table) {
  const engine::JsonSource source = Source(table);
  const auto doc = engine::ParseJson<nlohmann::ordered_json>(text, source);
  const engine::OrderedJsonReader rows(doc, source);
  // Checked before the walk, so that a text holding an array, say, is refused with a reason of its
  // own.
  if (!doc.is_object()) rows.Fail("expected one object of rows");
  std::vector<std::pair<std::string, nlohmann::ordered_json>> out;
  rows.ForEachMember([&](const std::string& id, const engine::OrderedJsonReader& row) {
    if (!row.Value().is_object()) row.Fail("expected an object of columns");
    // The row is copied because doc is local and ends with this call.
    out.emplace_back(id, row.Value());
  });
  return out;
}

void LogMissingKey(const std::string& key) {
  engine::Log::Error(
      fmt::format("Not ContainsKey : {}", engine::TextHead(key, engine::kQuotedHead)));
}

}  // namespace detail
}  // namespace game
