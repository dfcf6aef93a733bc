#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

// One kind of the album: its picture (in colour once the player has had it, a black silhouette
// before), its level, and a share control that works only for a kind the player has had.
class ElementAlbum : public engine::Component {
 public:
  struct Paths {
    std::string image = "Image", level = "Level/Text", share = "Share";
  };
  explicit ElementAlbum(Paths paths) : paths_(std::move(paths)) {}

  engine::UiImage* Image = nullptr;
  engine::UiText* TextLevel = nullptr;
  engine::UiButton* ButtonShare = nullptr;
  std::string ID;

  // The entry becomes the kind's: its picture and its level.
  void SetData(const std::string& id);
  // Colour or silhouette, by whether the player has had the kind.
  void CheckHave();
  bool Owned() const { return owned_; }
  // The share control: the share popup for a kind had, nothing for a silhouette.
  void Share();

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Bind();

  Paths paths_;
  bool bound_ = false, owned_ = false;
  engine::Handle shareClick_;
};

}  // namespace game
