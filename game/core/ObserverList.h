#pragma once

#include <algorithm>
#include <vector>

namespace game {

// A subject's observers: each is added once, removed only if present, and told in the order
// they were added. One removed while the others are being told is not told afterwards.
template <class Observer>
class ObserverList {
 public:
  void Add(Observer* o) {
    if (o && !Contains(o)) list_.push_back(o);
  }
  void Remove(Observer* o) { std::erase(list_, o); }
  bool Contains(const Observer* o) const {
    return std::find(list_.begin(), list_.end(), o) != list_.end();
  }
  std::size_t size() const { return list_.size(); }

  template <class Call>
  void Notify(Call call) const {
    const auto snapshot = list_;
    for (Observer* o : snapshot)
      if (Contains(o)) call(*o);
  }
  // Last added first.
  template <class Call>
  void NotifyNewestFirst(Call call) const {
    const auto snapshot = list_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
      if (Contains(*it)) call(**it);
  }

 private:
  std::vector<Observer*> list_;
};

}  // namespace game
