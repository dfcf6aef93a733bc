#pragma once

namespace engine {

class Node;

// Something whose opacity a fade can drive: sprite renderers, UI images, text. Kept apart from
// the renderers so the tween module needs none of them.
class IAlphaTarget {
 public:
  virtual ~IAlphaTarget() = default;
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
  // The node it belongs to: a fade stops with that node's life, and KillTarget(node) reaches it.
  virtual Node& AlphaNode() const = 0;
};

}  // namespace engine
