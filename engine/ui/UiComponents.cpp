/*
 * Builds UI components from template settings. RegisterUiComponents ties each template name to a
 * factory, which adds or reuses a component on the node, reads its fields through the
 * SettingsReader and hands them to the setters. Bad values are reported through the context's Fail
 * under the field's name. With checkOnly set the factories still read and validate the fields, but
 * load no sprites and link no child nodes.
 */
#include "engine/ui/UiComponents.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiSlider.h"

namespace engine {
namespace {

// A child named by a settings field, by path below the node. Factories run once every node of
// the tree exists, so the child is there; its components may come later, so a widget takes the
// child's RectTransform now (the child's own "RectTransform" entry then fills it in). When only
// checking, the path is checked and nothing is touched.
RectTransform* ChildRect(Node& node, SettingsReader& s, std::string_view field,
                         const std::string& fallback = "") {
  // An empty path means the widget goes without that part, which is not an error.
  std::string path = s.String(field, fallback);
  if (path.empty()) return nullptr;
  Node* child = node.Find(path);
  if (!child) {
    // A missing child is an error if the settings name it, but not if only the fallback does:
    // without a "content" field and without a child "Content", a scroll view simply gets null.
    if (fallback.empty() || s.Has(field)) s.Context().Fail(field, "no child '" + path + "'");
    return nullptr;
  }
  return s.Context().checkOnly ? nullptr : &RequireRectTransform(*child);
}

void MakeCanvas(Node& node, SettingsReader& s) {
  auto& canvas = node.AddComponent<Canvas>(s.Int("sortOrder", 0));
  if (s.Has("referenceResolution")) {
    // Its screen size is not set here, because Canvas::Scaler() copies the main scaler's size into
    // it when asked.
    CanvasScaler own;
    Vec2 res = s.Vector2("referenceResolution", {});
    if (res.x <= 0 || res.y <= 0) s.Context().Fail("referenceResolution", "must be positive");
    own.SetReference(res, s.Float("match", 0.5f));
    canvas.SetOwnScaler(own);
  } else if (s.Has("match")) {
    // A match alone would have no effect, since it belongs to an own scaler and none is made
    // without a resolution.
    s.Context().Fail("match", "needs a referenceResolution");
  }
}

void MakeRect(Node& node, SettingsReader& s) {
  // Reuses a RectTransform that a widget may already have added to this node through ChildRect or
  // its Awake. The current values serve as defaults, so fields left out of the settings keep what
  // is there.
  RectTransform& rt = RequireRectTransform(node);
  rt.SetAnchorMin(s.Vector2("anchorMin", rt.AnchorMin()));
  rt.SetAnchorMax(s.Vector2("anchorMax", rt.AnchorMax()));
  rt.SetAnchoredPosition(s.Vector2("anchoredPosition", rt.AnchoredPosition()));
  rt.SetSizeDelta(s.Vector2("sizeDelta", rt.SizeDelta()));
  rt.SetPivot(s.Vector2("pivot", rt.Pivot()));
}

void MakeImage(Node& node, SettingsReader& s) {
  auto& image = node.AddComponent<UiImage>();
  image.SetColor(s.Colour("color", image.GetColor()));
  image.SetPreserveAspect(s.Bool("preserveAspect", false));
  image.SetRaycastTarget(s.Bool("raycastTarget", true));
  // Without the field the pointer is null and the image keeps its borders.
  if (const nlohmann::json* v = s.Raw("slice")) {
    // [left, bottom, right, top] in the picture's design units.
    if (!v->is_array() || v->size() != 4)
      s.Context().Fail("slice", "expected [left, bottom, right, top]");
    float b[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
      // The type is tested before the range because get<double>() throws on a value such as a
      // string.
      const nlohmann::json& n = (*v)[i];
      if (!n.is_number() || n.get<double>() < 0 || n.get<double>() > 4096)
        s.Context().Fail("slice", "expected four numbers from 0 to 4096");
      b[i] = n.get<float>();
    }
    image.SetSliceBorder({b[0], b[1], b[2], b[3]});
  }
  // "sprite": an address, or with "atlas" a name in that atlas.
  std::string atlas = s.String("atlas", "");
  std::string sprite = s.String("sprite", "");
  const TemplateContext& ctx = s.Context();
  if (!atlas.empty() && sprite.empty()) ctx.Fail("sprite", "an atlas needs the sprite's name");
  // An image without a sprite is valid: it draws as a plain quad in its colour.
  if (sprite.empty()) return;
  if (ctx.checkOnly) {
    // With an atlas the asset to look for is the atlas, and "sprite" is a name within it. Without
    // an asset source in the context the existence test is skipped.
    const std::string& address = atlas.empty() ? sprite : atlas;
    if (ctx.assets && !ctx.assets->Exists(address))
      ctx.Fail(atlas.empty() ? "sprite" : "atlas", "no asset '" + address + "'");
    return;
  }
  if (atlas.empty())
    image.LoadSprite(sprite);
  else
    image.LoadSprite(atlas, sprite);
}

void MakeButton(Node& node, SettingsReader& s) {
  auto& button = node.AddComponent<UiButton>();
  button.SetInteractable(s.Bool("interactable", true));
  button.SetRaycastTarget(s.Bool("raycastTarget", true));
  button.SetPressedTint(s.Colour("pressedTint", button.PressedTint()));
  button.SetDisabledTint(s.Colour("disabledTint", button.DisabledTint()));
  button.SetPressedScale(s.Float("pressedScale", 1.f));
  std::string target = s.String("target", "");
  if (target.empty()) return;
  Node* child = node.Find(target);
  if (!child) s.Context().Fail("target", "no child '" + target + "'");
  // The path is validated in both modes, but linked only when really building, since SetTargetNode
  // also changes the tints of the old and new images.
  if (!s.Context().checkOnly) button.SetTargetNode(child);
}

void MakeSlider(Node& node, SettingsReader& s) {
  auto& slider = node.AddComponent<UiSlider>();
  float min = s.Float("min", 0), max = s.Float("max", 1);
  slider.SetWholeNumbers(s.Bool("wholeNumbers", false));
  // The range goes in before the value, and min doubles as the default value: with min 10 and no
  // "value" the slider is given 10.
  slider.SetRange(min, max);
  slider.SetValueWithoutNotify(s.Float("value", min));
  slider.SetInteractable(s.Bool("interactable", true));
  slider.SetRaycastTarget(s.Bool("raycastTarget", true));
  // Both parts are optional; a field left out passes null.
  slider.SetFillRect(ChildRect(node, s, "fill"));
  slider.SetHandleRect(ChildRect(node, s, "handle"));
}

void MakeScrollView(Node& node, SettingsReader& s) {
  auto& view = node.AddComponent<UiScrollView>();
  std::string movement = s.String("movement", "elastic");
  if (movement == "elastic")
    view.SetMovement(UiScrollView::Movement::Elastic);
  else if (movement == "clamped")
    view.SetMovement(UiScrollView::Movement::Clamped);
  else
    s.Context().Fail("movement", "expected \"elastic\" or \"clamped\"");
  view.SetInertia(s.Bool("inertia", true));
  // The view's own defaults are read back here, so they are kept in one place.
  view.SetDecelerationRate(s.Float("decelerationRate", view.DecelerationRate()));
  view.SetElasticity(s.Float("elasticity", view.Elasticity()));
  view.SetRaycastTarget(s.Bool("raycastTarget", true));
  view.SetClipsChildren(s.Bool("clip", true));
  // The one child looked up by a default name, so a template whose child is called "Content" can
  // leave the field out.
  view.SetContent(ChildRect(node, s, "content", "Content"));
}

}  // namespace

// These strings are the keys templates refer to; renaming one breaks the templates that use it,
// even if the C++ class keeps its name.
void RegisterUiComponents() {
  ComponentRegistry::Register("Canvas", MakeCanvas);
  ComponentRegistry::Register("RectTransform", MakeRect);
  ComponentRegistry::Register("UiImage", MakeImage);
  ComponentRegistry::Register("UiButton", MakeButton);
  ComponentRegistry::Register("UiSlider", MakeSlider);
  ComponentRegistry::Register("UiScrollView", MakeScrollView);
}

}  // namespace engine
