/*
 * Overwrites each listed path in place, the old value serving as default.
 */
#include "game/ui/PartPaths.h"

namespace game {

void ReadPaths(engine::Node& n, engine::SettingsReader& s, const PartPaths& paths) {
  for (auto [field, path] : paths) *path = engine::ChildPath(n, s, field, *path);
}

}  // namespace game
