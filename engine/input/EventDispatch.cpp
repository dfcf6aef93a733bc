/*
 * Climbs from a node through its parents until some level has a live pointer or drag handler;
 * scroll handlers do not count.
 */
#include "engine/input/EventDispatch.h"

namespace engine {

bool HasPointerHandlerInParents(const Node& n) {
  for (const Node* p = &n; p; p = p->Parent())
    if (HasHandler<IPointerDownHandler>(*p) || HasHandler<IPointerUpHandler>(*p) ||
        HasHandler<IPointerClickHandler>(*p) || HasHandler<IBeginDragHandler>(*p) ||
        HasHandler<IDragHandler>(*p) || HasHandler<IEndDragHandler>(*p))
      return true;
  return false;
}

}  // namespace engine
