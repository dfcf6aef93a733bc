#pragma once

#include <functional>
#include <optional>
#include <string>
#include <typeindex>

#include <any>
#include <vector>
#include "engine/core/Task.h"

#include "engine/core/Task.h"
#include "game/core/eUI.h"

namespace game {

// What the popup line runs to open a popup: its class's PopShow with the request's arguments.
// A popup's arguments, in the order its Show takes them (a hamster id, a level and a reward...).
using PopupArgs = std::vector<std::any>;
using LineAction = std::function<engine::Task<void>(PopupArgs)>;

// The pair each eUI member carries: the popup's class and its asset's name in the UI bundle.
struct aUIAttribute {
  std::optional<std::type_index> ClassType;
  std::string Name;
};

// The association of members, popup classes and assets. The asset names are fixed ("Popup" and
// the member's name, none for None); each popup class joins with Add<T>() when the game
// registers its components, naming its member as T::kUI and its PopShow.
class UIAttributes {
 public:
  template <class T>
  static void Add() {
    Join(T::kUI, typeid(T), &T::PopShow);
  }

  // False, with no attribute, for a value without one (None, or no member at all).
  static bool Retrieve(eUI value, aUIAttribute& attribute);
  // The member's popup class, none when no class has joined for it.
  static std::optional<std::type_index> GetClassType(eUI value);
  // The member's asset name, "" for None.
  static std::string GetFileName(eUI value);
  // The first member, in ascending order, whose class is `type`; None when there is none.
  static eUI GetUIClassType(std::type_index type);
  // The member's PopShow, or none.
  static LineAction PopShow(eUI value);

 private:
  static void Join(eUI value, std::type_index type, LineAction popShow);
};

}  // namespace game
