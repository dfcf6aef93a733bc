#pragma once

#include "engine/templates/ObjectTemplate.h"

namespace engine {

class Node;
class Scene;

// Builds a template's tree as the last child of parent (or as the last root of scene) and
// returns its root. The tree is built free-standing and inactive: nodes and transforms first,
// then components in scene order (each Awake sees the whole tree of nodes), then it is adopted
// and switched on, so OnEnable sees every component of the tree. When anything fails, the
// half-built tree is thrown away before the TemplateError propagates: the parent is untouched.
Node& Instantiate(const ObjectTemplate& tmpl, Node& parent);
Node& Instantiate(const ObjectTemplate& tmpl, Scene& scene);

// Builds the tree with every factory in check mode (TemplateContext::checkOnly) and throws it
// away: the loader calls it so that bad settings fail at load rather than mid-game.
void CheckTemplate(const ObjectTemplate& tmpl);

}  // namespace engine
