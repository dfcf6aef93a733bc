#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "game/core/GameEnums.h"
#include "game/state/PlayerData.h"

namespace engine {
class BoxCollider2D;
class Node;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace game {

class Hamster;
class IPlaceBox;

// Whether two hit boxes overlap, by their world corners; touching edges count.
bool IsOverlapping(const engine::BoxCollider2D& a, const engine::BoxCollider2D& b);

// One slot of the board. It holds at most one thing: a hamster, a box or nothing; a hamster that
// runs on the track keeps its place. Its id is its index in the board and the key of its entry in
// the save record; every change of what it holds goes through here.
class Place : public engine::Component {
 public:
  // The parts, by path below the place, and its floor pictures in the props atlas: normal,
  // holding the dragged kind, the merge target.
  struct Parts {
    std::array<std::string, 3> floors;
    std::string floor = "Floor";
    std::string badge = "Badge";
    std::string badgeText = "Badge/Number";
    std::string unknown = "Unknown";  // the mark of an entry kept unread
  };
  static constexpr engine::Vec2 FingerOffset{0.5f, -1.f};
  static constexpr engine::Vec2 OpenBoxOffset{1.1f, -1.f};

  explicit Place(Parts parts) : parts_(std::move(parts)) {}

  int PlaceID = -1;
  Hamster* GetHamster() const { return hamster_; }
  IPlaceBox* GetBox() const { return box_; }
  engine::BoxCollider2D* BoxCollider2DCheckRange() const { return checkRange_; }
  engine::SpriteRenderer* SpriteRendererPlace() const { return floor_; }
  engine::SpriteRenderer* SpriteRendererNumberPlace() const { return badgeSprite_; }
  engine::Node* LevelBadge() const { return badge_; }
  engine::TextRenderer* LevelText() const { return badgeText_; }
  // The floor picture shown: 0 normal, 1 same kind, 2 merge target.
  int FloorIndex() const { return floorIndex_; }

  // Where the tutorial's finger points at a hamster / a box on this place.
  engine::Vec3 Finger_Position() const;
  engine::Vec3 OpenBox_Position() const;
  // Only asked of a place that holds a hamster.
  bool IsRunning() const;
  bool HasIdleHamster() const;
  bool HasTutoriaIdleHamster() const;

  void ShowSameID() { ShowFloor(1); }
  void ShowMergeTarget() { ShowFloor(2); }
  void CancelSameID() { ShowFloor(0); }

  void SetHamster(Hamster* hamster, bool showLevel);
  void SetBox(IPlaceBox* box);
  void ShowLevel();

  engine::Task<Hamster*> SpawnHamster(std::string id, bool isRun);
  engine::Task<void> CloneHamster(std::string id, bool isRun, bool doSave);
  engine::Task<Hamster*> BuyHamster(std::string id, bool isRun, bool doSave);
  // Takes the place for a quick-bought hamster of that kind at once, writing its entry into the
  // record in memory (the buyer saves it with the money spent), then brings the hamster in,
  // gliding from `glideFrom` (the buy button).
  void BuyLvMinHamster(const std::string& id, std::optional<engine::Vec2> glideFrom);
  // The kind bought here whose hamster has not arrived yet.
  const std::optional<std::string>& PendingBuy() const { return pendingBuy_; }
  // The box coming to this place (its entry is in the record already).
  const std::optional<PlaceSaveState>& PendingBox() const { return pendingBox_; }
  // A lesson hamster, gliding in from `glideFrom` (the buy button), if given.
  engine::Task<void> TutorialCloneHamster(std::string id, bool isRun, bool doSave,
                                          std::optional<engine::Vec2> glideFrom);
  engine::Task<void> CloneBox(eBoxType boxType, std::string id, bool doSave);

  bool IsOnPlace(const engine::BoxCollider2D& box) const;
  // Nothing stands here (an entry kept unread counts as something).
  bool IsEmpty() const;
  bool HasHamster() const { return hamster_ != nullptr; }
  bool HasBox() const { return box_ != nullptr; }

  // The three ways a dragged hamster takes this place; own is the dragged hamster's place.
  void Swap_Hamster_Box(Place& own);
  void Swap_Hamster_Hamster(Place& own);
  void HamsterMoveEmpty(Place& own);

  // A saved entry the board cannot show (a kind or a box type this game does not know): the
  // place stays closed and the entry is written back unchanged, so nothing of it is lost.
  // It shows a "?" so that a player does not take it for a free place that refuses drops.
  void KeepUnread(PlaceSaveState entry);
  const std::optional<PlaceSaveState>& Unread() const { return unread_; }

 protected:
  void OnEnable() override;

 private:
  void ShowFloor(int index);
  engine::Task<void> LoadFloors();
  void TintBadge(int level);
  // Tells the board a hamster has come (the tutorial's sale hint looks again).
  static void AnnouncePlaced();
  engine::Task<Hamster*> TakeHamster();
  engine::Task<void> ArriveBought(std::string id, std::optional<engine::Vec2> glideFrom);

  Parts parts_;
  Hamster* hamster_ = nullptr;
  IPlaceBox* box_ = nullptr;
  engine::BoxCollider2D* checkRange_ = nullptr;
  engine::SpriteRenderer* floor_ = nullptr;
  engine::Node* badge_ = nullptr;
  engine::SpriteRenderer* badgeSprite_ = nullptr;
  engine::TextRenderer* badgeText_ = nullptr;
  engine::Node* unknown_ = nullptr;
  std::array<engine::SpritePtr, 3> SpritesPlace{};
  int floorIndex_ = 0;
  bool enabledOnce_ = false;
  std::optional<PlaceSaveState> unread_;
  std::optional<std::string> pendingBuy_;
  std::optional<PlaceSaveState> pendingBox_;
};

}  // namespace game
