#include "engine/core/Instances.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
struct Entry {
  const void* key;
  std::function<void()> reset;
};
std::vector<Entry>& Entries() {
  static std::vector<Entry> e;
  return e;
}
}  // namespace

void InstanceRegistry::Register(const void* key, std::function<void()> reset) {
  auto& e = Entries();
  auto it = std::find_if(e.begin(), e.end(), [&](auto& x) { return x.key == key; });
  if (it != e.end())
    it->reset = std::move(reset);
  else
    e.push_back({key, std::move(reset)});
}

void InstanceRegistry::Unregister(const void* key) {
  std::erase_if(Entries(), [&](auto& x) { return x.key == key; });
}

void InstanceRegistry::ResetAll() {
  // A reset may register or unregister others: take them one at a time from the back.
  auto& e = Entries();
  while (!e.empty()) {
    Entry last = std::move(e.back());
    e.pop_back();
    if (last.reset) last.reset();
  }
}

int InstanceRegistry::Count() {
  return static_cast<int>(Entries().size());
}

}  // namespace engine
