#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/ui/HudGroup.h"

namespace engine {
class RectTransform;
class UiButton;
}  // namespace engine

namespace game {

class HamsterTable;

// The bottom right: the album button, with its attention mark and a glow behind it while a
// decoration the player has earned waits to be collected.
class CanvasBottomRight : public HudGroup {
 public:
  std::string AlbumPath = "Album", MarkPath = "Album/Mark", LightPath = "Light";

  engine::RectTransform* RectTransformAlbum = nullptr;
  engine::UiButton* ButtonAlbum = nullptr;
  engine::RectTransform* RectTransformLight = nullptr;

  // Looks again whether a decoration waits, and shows the mark and the glow by it.
  void ShowTip();
  // Whether the mark and the glow are shown.
  bool IsTipShown() const;
  void UpdateDPI(const DpiValue& value) override;

 protected:
  void Bind() override;

 private:
  engine::Task<void> ShowTipRoutine();
  // A decoration is earned (its hamster is owned) and not yet in the meadow.
  bool NewDecorationWaiting() const;

  engine::Node* mark_ = nullptr;
  engine::Node* light_ = nullptr;
  std::shared_ptr<const HamsterTable> HamsterTable_;
  engine::Handle tip_;
};

}  // namespace game
