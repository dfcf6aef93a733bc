#pragma once

#include <deque>
#include <utility>

namespace game {

// A dictionary that keeps its entries in the order they were added (the save text lists them in
// that order). References to values stay valid as entries are added. Lookups are linear: the
// record's dictionaries hold a few dozen entries at most.
template <class K, class V>
class InsertionMap {
 public:
  using Entry = std::pair<K, V>;

  V* Find(const K& key) {
    for (auto& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  const V* Find(const K& key) const { return const_cast<InsertionMap*>(this)->Find(key); }
  bool Contains(const K& key) const { return Find(key) != nullptr; }
  // The value of key; a new one (from make) is appended when there is none.
  template <class Make>
  V& GetOrAdd(const K& key, Make make) {
    if (V* v = Find(key)) return *v;
    entries_.emplace_back(key, make());
    return entries_.back().second;
  }
  // Adds or replaces (a replaced entry keeps its place).
  void Set(const K& key, V value) {
    if (V* v = Find(key))
      *v = std::move(value);
    else
      entries_.emplace_back(key, std::move(value));
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::deque<Entry> entries_;
};

}  // namespace game
