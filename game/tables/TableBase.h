#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/json/JsonReader.h"
#include "game/assets/ITableBase.h"

namespace game {

// A table whose text cannot be used; the message names the table, the row and the column.
struct TableError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads one row's columns. A missing or null column keeps its zero value; a column of the wrong
// JSON type is an error, since the game would otherwise run on silently wrong tuning.
class RowReader {
 public:
  // table must outlive the reader.
  RowReader(const nlohmann::ordered_json& row, std::string_view table, std::string_view id);
  void String(const char* column, std::string& out) const { Read(column, out); }
  void Int(const char* column, int& out) const { Read(column, out); }
  void Float(const char* column, float& out) const { Read(column, out); }

 private:
  template <class T>
  void Read(const char* column, T& out) const {
    row_.Read(column, out, engine::JsonNull::IsAbsent);
  }
  engine::OrderedJsonReader row_;
};

// A message about one cell, in the shape of the reader's own: "<table> /<row>/<column>: ...".
std::string CellMessage(std::string_view table, std::string_view id, std::string_view column,
                        std::string_view problem);

namespace detail {
// The rows of a table's text in their order; throws TableError for text that is not one JSON
// object of row objects.
std::vector<std::pair<std::string, nlohmann::ordered_json>> ParseRows(std::string_view text,
                                                                      std::string_view table);
void LogMissingKey(const std::string& key);
}  // namespace detail

// Rows of T by string id, read from JSON text: one object whose members are the rows, in the
// order of the text. T provides `static void Read(const RowReader&, T&)`.
template <class T>
class TableBase : public ITableBase {
 public:
  TableBase() = default;
  TableBase(std::string_view text, std::string_view tableName) {
    for (auto& [id, obj] : detail::ParseRows(text, tableName)) {
      T row{};
      T::Read(RowReader(obj, tableName, id), row);
      if (TableData.emplace(id, row).second) order_.push_back(id);
    }
  }

  int Count() const { return int(TableData.size()); }
  // The row ids in the order they stand in the text.
  const std::vector<std::string>& GetListID() const { return order_; }
  bool Contains(const std::string& key) const { return TableData.count(key) != 0; }
  // The row, or (logged) a row of zero values.
  const T& Data(const std::string& key) const {
    auto it = TableData.find(key);
    if (it != TableData.end()) return it->second;
    detail::LogMissingKey(key);
    static const T zero{};
    return zero;
  }
  // The row without logging; null when absent.
  const T* Find(const std::string& key) const {
    auto it = TableData.find(key);
    return it == TableData.end() ? nullptr : &it->second;
  }

 protected:
  // One column of a row, or the accessor's fall-back when the id is not in the table (no log).
  template <class V>
  V Column(const std::string& key, V T::*column, std::type_identity_t<V> fallback) const {
    const T* row = Find(key);
    return row ? row->*column : fallback;
  }

 public:
 protected:
  std::map<std::string, T> TableData;

 private:
  std::vector<std::string> order_;
};

}  // namespace game
