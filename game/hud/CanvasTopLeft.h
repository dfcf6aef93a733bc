#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/state/ValueObservers.h"
#include "game/ui/HudGroup.h"

namespace engine {
class Animator;
class RectTransform;
class UiSlider;
class UiText;
}  // namespace engine

namespace game {

class ExpTable;

// The top left: the level badge and the experience bar that fills towards the next level.
class CanvasTopLeft : public HudGroup,
                      public ILevelObserver,
                      public IExpObserver,
                      public IShowExpObserver {
 public:
  // The bar's new range and the badge's bounce wait for the level-up's own flourish.
  static constexpr float RefreshDelay = 0.45f;

  std::string LevelPath = "Level", TextLevelPath = "Level/Text";
  std::string ExpPath = "Exp";

  engine::UiText* TextLevel = nullptr;
  engine::UiSlider* SliderExp = nullptr;
  engine::Animator* AnimatorLevel = nullptr;
  engine::RectTransform* RectTransformLevel = nullptr;
  engine::RectTransform* RectTransformExp = nullptr;

  void OnLevelChange(int level) override;
  void OnExpChange(int exp) override;
  void OnShowExpChange(float showExp) override;
  void UpdateDPI(const DpiValue& value) override;

 protected:
  void Bind() override;
  void Unbind() override;

 private:
  engine::Task<void> RefreshExpMax(int level);

  std::shared_ptr<const ExpTable> ExpTable_;
  engine::Handle maxTimer_, bounceTimer_, maxLoad_;
};

}  // namespace game
