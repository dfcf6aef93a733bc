#pragma once

#include <string>

#include "game/core/GameEnums.h"

namespace engine {
class Node;
}

namespace game {

class Place;

// A box standing on a place, as the board sees it: what it holds, where it stands, and its slide
// to a new place after a swap. The box itself (its looks and opening) sits above the board.
class IPlaceBox {
 public:
  virtual ~IPlaceBox() = default;
  virtual engine::Node& BoxNode() const = 0;
  virtual eBoxType GetBoxType() const = 0;
  virtual const std::string& HamsterID() const = 0;
  // Makes the box one of this type holding this hamster.
  virtual void SetBox(eBoxType boxType, const std::string& id) = 0;
  virtual void SetPlace(Place* place) = 0;
  virtual void ResetlocalPosition() = 0;
  virtual void ResetlocalScale() = 0;
  // Slides from where it stands to the middle of its place.
  virtual void MoveToPlace() = 0;
};

}  // namespace game
