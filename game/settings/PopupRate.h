#pragma once

#include <array>
#include <string>

#include "engine/core/Handle.h"
#include "game/ui/GUIBase.h"

namespace engine {
class Animator;
class Node;
class RectTransform;
class UiButton;
}  // namespace engine

namespace game {

// Asks the player to rate the game, lined up when the new-hamster popup closes at the
// milestones DiscoverySystem::OffersRate names, until the player has gone to rate it. One of
// three hamsters asks, the bigger the further the player has come; the stars twinkle once the
// card is in. Rating opens the store page and the card closes a moment later; closing it lets
// the next milestone ask again.
class PopupRate : public GUIBase {
 public:
  static constexpr eUI kUI = eUI::Rate;
  static constexpr float HideAfterRate = 0.25f;
  static constexpr const char* State_Show = "Show";
  static constexpr const char* State_Wait = "Wait";
  static constexpr const char* State_Idle = "Idle";

  static engine::Task<void> PopShow(PopupArgs parameters);
  // Which of the three faces asks at the best hamster's level: the first below 9, the second
  // at 9 to 11, the third from 12.
  static int FaceFor(int level);
  // The level of the best hamster the player has had.
  static int MaxHamsterLevel();

  std::string GroupPath = "Group", GlowPath = "Group/Glow", StarsPath = "Group/Stars",
              FacesPath = "Group/Faces", RatePath = "Group/Rate", ClosePath = "Group/Close";
  engine::RectTransform* popupGroup = nullptr;
  engine::Animator* Animator = nullptr;
  engine::Animator* ImageStar = nullptr;
  std::array<engine::Node*, 3> Faces{};
  engine::UiButton* ButtonRateUs = nullptr;
  engine::UiButton* ButtonClose = nullptr;

  void Show() override;
  void Hide() override;
  void RateUs();
  void Close();

 protected:
  // The parts are found when the popup is first switched on (their components exist by then).
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ShowFace(int face);
  // The effects once the card has scaled in, and off again.
  void ShowEffects(bool shown);

  bool bound_ = false;
  engine::HandleBag clicks_;
  engine::Handle hiding_;
};

}  // namespace game
