#pragma once

namespace game {

// Marker shared by every table, so the resource station can keep them in one cache without
// knowing any table's columns.
class ITableBase {
 public:
  virtual ~ITableBase() = default;
};

}  // namespace game
