#pragma once

#include <string>

#include "game/ui/HudGroup.h"

namespace engine {
class RectTransform;
class UiButton;
}  // namespace engine

namespace game {

// The top right: the settings button.
class CanvasTopRight : public HudGroup {
 public:
  std::string OptionPath = "Option";

  engine::RectTransform* RectTransformOption = nullptr;
  engine::UiButton* ButtonOption = nullptr;

  void UpdateDPI(const DpiValue& value) override;

 protected:
  void Bind() override;
};

}  // namespace game
