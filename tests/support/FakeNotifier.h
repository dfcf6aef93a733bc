#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/platform/DesktopNotifier.h"

namespace testing_support {

// A desktop that shows notifications by writing them down, and refuses the texts it is told to.
class FakeNotifier final : public engine::IDesktopNotifier {
 public:
  struct Shown {
    std::string title, text;
    bool operator==(const Shown&) const = default;
  };
  std::vector<Shown> shown;
  std::set<std::string> refused;  // texts it fails to show

  bool Show(const std::string& title, const std::string& text) override {
    if (refused.contains(text)) return false;
    shown.push_back({title, text});
    return true;
  }
};

}  // namespace testing_support
