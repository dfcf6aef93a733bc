#include "game/tables/TableBase.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace game {

const nlohmann::ordered_json* RowReader::Get(const char* column) const {
  auto it = row_.find(column);
  if (it == row_.end() || it->is_null()) return nullptr;
  return &*it;
}

void RowReader::Fail(const char* column, const char* expected) const {
  throw TableError(
      fmt::format("{} row '{}' column '{}': expected {}", table_, id_, column, expected));
}

void RowReader::String(const char* column, std::string& out) const {
  if (const auto* v = Get(column)) {
    if (!v->is_string()) Fail(column, "a string");
    out = v->get<std::string>();
  }
}

void RowReader::Int(const char* column, int& out) const {
  if (const auto* v = Get(column)) {
    if (!v->is_number_integer()) Fail(column, "a whole number");
    auto n = v->get<long long>();
    const bool huge =
        v->is_number_unsigned() &&
        v->get<unsigned long long>() > (unsigned long long)std::numeric_limits<int>::max();
    if (huge || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
      Fail(column, "a whole number in range");
    out = int(n);
  }
}

void RowReader::Float(const char* column, float& out) const {
  if (const auto* v = Get(column)) {
    if (!v->is_number()) Fail(column, "a number");
    const double d = v->get<double>();
    if (std::abs(d) > double(std::numeric_limits<float>::max())) Fail(column, "a number in range");
    out = float(d);
  }
}

namespace detail {

std::vector<std::pair<std::string, nlohmann::ordered_json>> ParseRows(std::string_view text,
                                                                      std::string_view table) {
  nlohmann::ordered_json doc;
  try {
    doc = nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw TableError(fmt::format("{}: not JSON: {}", table, e.what()));
  }
  if (!doc.is_object()) throw TableError(fmt::format("{}: expected one object of rows", table));
  std::vector<std::pair<std::string, nlohmann::ordered_json>> rows;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (!it.value().is_object())
      throw TableError(fmt::format("{} row '{}': expected an object of columns", table, it.key()));
    rows.emplace_back(it.key(), it.value());
  }
  return rows;
}

void LogMissingKey(const std::string& key) {
  engine::Log::Error(fmt::format("Not ContainsKey : {}", key));
}

}  // namespace detail
}  // namespace game
