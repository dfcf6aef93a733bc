/*
 * Holds one shared map from eUI members to popup classes and their opening functions, filled
 * through Join at registration. Asset names are not stored but built from the member's name, so a
 * member has one even when no class has joined for it.
 */
#include "game/ui/UIAttributes.h"

#include <map>

#include "engine/core/Instances.h"

namespace game {
namespace {

struct Joined {
  std::type_index type;
  LineAction popShow;
};

// A function-local static is built on first use, so a join does not depend on the order in which
// static objects are initialised.
std::map<eUI, Joined>& Classes() {
  static std::map<eUI, Joined> classes;
  return classes;
}

bool IsMember(eUI value) {
  for (eUI ui : kEveryUI)
    if (ui == value) return true;
  return false;
}

}  // namespace

void UIAttributes::Join(eUI value, std::type_index type, LineAction popShow) {
  // Joining a member again replaces its class and action, where a plain insert would keep the old
  // ones.
  Classes().insert_or_assign(value, Joined{type, std::move(popShow)});
  // Each game joins its classes again; a test's own stand-ins leave with the test.
  engine::InstanceRegistry::Register(&Classes(), [] { Classes().clear(); });
}

// Success depends on the member alone: one that no class has joined still returns true, with an
// empty ClassType. On false the caller's attribute is left unchanged.
bool UIAttributes::Retrieve(eUI value, aUIAttribute& attribute) {
  if (value == eUI::None || !IsMember(value)) return false;
  attribute = {GetClassType(value), GetFileName(value)};
  return true;
}

std::optional<std::type_index> UIAttributes::GetClassType(eUI value) {
  auto it = Classes().find(value);
  if (it == Classes().end()) return std::nullopt;
  return it->second.type;
}

std::string UIAttributes::GetFileName(eUI value) {
  if (value == eUI::None || !IsMember(value)) return "";
  return "Popup" + std::string(ToString(value));
}

eUI UIAttributes::GetUIClassType(std::type_index type) {
  for (eUI ui : kEveryUI)
    if (auto t = GetClassType(ui); t && *t == type) return ui;
  return eUI::None;
}

LineAction UIAttributes::PopShow(eUI value) {
  auto it = Classes().find(value);
  return it == Classes().end() ? LineAction{} : it->second.popShow;
}

}  // namespace game
