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

// A card of one owned hamster to share: its figure breathing on its floor, its name, its
// description and its photo, with the game's logo shown only while the picture is taken. A tap
// on the photo pokes the hamster (its voice, a quicker breath for half a second). The share
// button takes the picture (ShareControl); where it went, or why it could not, is said on the
// card. Opened directly, not through the line; ShowFor is what the album's share buttons call.
class PopupShare : public GUIBase {
 public:
  static constexpr eUI kUI = eUI::Share;
  static constexpr float PokeSpeed = 2, PokeSeconds = 0.5f;
  static constexpr const char* State_Idle = "Idle";

  // parameters: the hamster's id (std::string).
  static engine::Task<void> PopShow(PopupArgs parameters);
  // Opens the card of the hamster over whatever is open (the album's share buttons).
  static void ShowFor(const std::string& id);

  std::string GroupPath = "Group", FigurePath = "Group/Figure/Body", NamePath = "Group/Name",
              InfoPath = "Group/Info", PhotoPath = "Group/Photo", LogoPath = "Group/Logo",
              NotePath = "Group/Note", SharePath = "Group/Share", ClosePath = "Group/Close";
  engine::RectTransform* RectTransformGroup = nullptr;
  engine::UiImage* ImageFigure = nullptr;
  engine::Animator* Animator = nullptr;
  engine::UiText* TextName = nullptr;
  engine::UiText* TextLocalInfo = nullptr;
  engine::UiImage* Photo = nullptr;
  engine::Node* Logo = nullptr;
  engine::UiText* TextNote = nullptr;
  engine::UiButton* ButtonShare = nullptr;
  engine::UiButton* ButtonX = nullptr;
  std::string ID;

  using GUIBase::Show;
  void Show(const std::string& id);
  void Hide() override;
  void Share();
  void Poke();
  void Close();
  // While the picture is taken: the logo instead of the buttons.
  void ChangeShareState(bool isShare);
  bool Sharing() const { return sharing_.IsActive(); }

 protected:
  // The parts are found when the popup is first switched on (their components exist by then).
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void SetupHamster(const std::string& id);
  void SetNote(const std::string& text);
  engine::Task<void> RunShare();

  bool bound_ = false;
  engine::Handle shareClick_, closeClick_, photoClick_, resetSpeed_, sharing_;
};

// Template type "PopupShare" (settings: the parts' paths) and the popup's member.
void RegisterShareComponents();

}  // namespace game
