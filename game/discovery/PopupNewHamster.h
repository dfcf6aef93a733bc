#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "game/ui/GUIBase.h"

namespace engine {
class Animator;
class Node;
class RectTransform;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

// The announcement of a hamster kind the player never had, lined up by the merge that made it.
// Two hamsters of the level below fly apart, shake and crash together in a puff, and the new
// one appears with its name and description. Closing it lights the main screen's marks and lets
// the tutorial go on (DiscoverySystem::AfterNewHamster); so does a popup that cannot open.
class PopupNewHamster : public GUIBase {
 public:
  static constexpr eUI kUI = eUI::NewHamster;
  static constexpr float FuseTweenTime = 0.25f;  // each step of the merge
  static constexpr float Spread = 250;           // how far the halves fly apart, canvas units
  static constexpr float ShakeStrength = 50;
  static constexpr const char* State_Wait = "Wait";
  static constexpr const char* State_Show = "Show";

  // parameters: the new hamster's id (std::string).
  static engine::Task<void> PopShow(PopupArgs parameters);

  std::string AnimatePath = "Animate", OldLPath = "Animate/OldL", OldRPath = "Animate/OldR",
              NewPath = "Animate/New", NewImagePath = "Animate/New/Body",
              SmokePath = "Animate/Smoke", RevealPath = "Reveal", NamePath = "Reveal/Info/Name",
              InfoPath = "Reveal/Info/Text", LogoPath = "Logo", SharePath = "Share",
              ClosePath = "Reveal/Info/Close";
  engine::RectTransform* RectTransformAnimateParent = nullptr;
  engine::UiText* TextName = nullptr;
  engine::UiText* TextLocalInfo = nullptr;
  engine::Animator* AnimatorNew = nullptr;
  engine::UiImage* ImageOldL = nullptr;
  engine::UiImage* ImageOldR = nullptr;
  // The new hamster: it pops up when switched on, and its picture breathes.
  engine::Node* TransformAnimate = nullptr;
  engine::UiImage* ImageNew = nullptr;
  engine::Node* Smoke = nullptr;
  engine::Node* Logo = nullptr;
  engine::UiButton* ButtonShare = nullptr;
  engine::UiButton* ButtonX = nullptr;
  std::string ID;

  using GUIBase::Show;
  void Show(const std::string& id);
  void Share();
  // While a picture for sharing is taken: the logo instead of the buttons.
  void ChangeShareState(bool isShare);
  void Close();
  void Hide() override;

 protected:
  // The parts are found when the popup is first switched on (their components exist by then).
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void SetupScreen(const std::string& id);
  engine::Task<void> RunMerge();
  void StopMerge();

  bool bound_ = false;
  engine::Handle reveal_, shareClick_, closeClick_, sharing_;
};

// Template type "PopupNewHamster" (settings: the parts' paths) and the popup's place in the line.
void RegisterDiscoveryComponents();

}  // namespace game
