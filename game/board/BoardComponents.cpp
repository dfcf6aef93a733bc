/*
 * Builds the board's components from template settings. Each Add function starts from the
 * component's own struct of default paths, passes each default to ChildPath along with its
 * setting, and adds the component with the result. RegisterBoardComponents ties these functions to
 * the type names used in templates.
 */
#include "game/board/BoardComponents.h"

#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/board/Hamster.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/board/SellGroup.h"

namespace game {
namespace {

void AddPlace(engine::Node& n, engine::SettingsReader& s) {
  Place::Parts parts;
  const nlohmann::json* floors = s.Raw("floors");
  // The count must match before the loop, which uses the list's index on parts.floors. The code
  // after this relies on Fail not returning, as it dereferences floors.
  if (!floors || !floors->is_array() || floors->size() != parts.floors.size())
    s.Context().Fail("floors", "expected the three floor pictures: normal, same kind, target");
  for (std::size_t i = 0; i < parts.floors.size(); ++i) {
    const auto& f = (*floors)[i];
    // The type is tested first because get<std::string> throws its own JSON error on any other
    // kind of value.
    if (!f.is_string() || f.get<std::string>().empty())
      s.Context().Fail("floors", "expected the names of three pictures");
    parts.floors[i] = f.get<std::string>();
  }
  parts.floor = engine::ChildPath(n, s, "floor", parts.floor);
  parts.badge = engine::ChildPath(n, s, "badge", parts.badge);
  parts.badgeText = engine::ChildPath(n, s, "badgeText", parts.badgeText);
  parts.unknown = engine::ChildPath(n, s, "unknown", parts.unknown);
  n.AddComponent<Place>(std::move(parts));
}

void AddHamster(engine::Node& n, engine::SettingsReader& s) {
  Hamster::Paths paths;
  paths.body = engine::ChildPath(n, s, "body", paths.body);
  paths.spriteL = engine::ChildPath(n, s, "spriteL", paths.spriteL);
  paths.spriteR = engine::ChildPath(n, s, "spriteR", paths.spriteR);
  paths.animateParent = engine::ChildPath(n, s, "animateParent", paths.animateParent);
  n.AddComponent<Hamster>(std::move(paths));
}

void AddSellGroup(engine::Node& n, engine::SettingsReader& s) {
  SellGroup::Paths paths;
  paths.body = engine::ChildPath(n, s, "body", paths.body);
  n.AddComponent<SellGroup>(std::move(paths));
}

}  // namespace

void RegisterBoardComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register("Place", AddPlace);
  ComponentRegistry::Register("Hamster", AddHamster);
  // PlaceGroup has no settings, so the reader stays unused.
  ComponentRegistry::Register(
      "PlaceGroup", [](engine::Node& n, engine::SettingsReader&) { n.AddComponent<PlaceGroup>(); });
  ComponentRegistry::Register("SellGroup", AddSellGroup);
}

}  // namespace game
