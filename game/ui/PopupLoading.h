#pragma once

#include <string>

#include "game/ui/GUIBase.h"

namespace engine {
class UiImage;
}

namespace game {

// The veil over the whole screen while a rewarded advertisement is fetched: a half-dark block
// that takes every touch and a turning wheel. The back key does nothing while it is up. It is
// opened and closed directly, never through the line.
class PopupLoading : public GUIBase {
 public:
  static constexpr eUI kUI = eUI::Loading;
  static engine::Task<void> PopShow(PopupArgs args);

  std::string BlockPath = "Block", LoadingPath = "Loading";
  engine::UiImage* RawImageBlock = nullptr;
  engine::UiImage* ImageLoading = nullptr;

  void Show() override;
  void EscapeDo() override {}

 protected:
  void OnEnable() override;

 private:
  bool bound_ = false;
};

}  // namespace game
