/*
 * Builds the two text components from template settings and checks the values as they are read.
 * Both makers add their component and hand it to ReadTextContent, which fills in text, settings
 * and icons through the shared TextContent interface; they differ in their defaults, and world
 * text also reads a box and sorting. Faults are reported through the reader's context under the
 * field's name.
 */
#include "engine/text/TextComponents.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/UiText.h"

namespace engine {
namespace {

// Without an asset store in the context the check is skipped, so templates can be read where no
// assets are at hand.
void CheckExists(SettingsReader& r, std::string_view field, const std::string& address) {
  const AssetStore* store = r.Context().assets;
  if (store && !store->Exists(address)) r.Context().Fail(field, "no asset '" + address + "'");
}

void MakeTextRenderer(Node& node, SettingsReader& r) {
  // World text is centred on its node unless the template says otherwise.
  TextSettings defaults;
  defaults.size = 0.5f;
  defaults.align = TextAlign::Center;
  defaults.verticalAlign = TextVerticalAlign::Middle;
  auto& t = node.AddComponent<TextRenderer>();
  ReadTextContent(r, t, defaults);
  Vec2 box = r.Vector2("box", {});
  if (box.x < 0 || box.y < 0) r.Context().Fail("box", "expected a width and height of 0 or more");
  std::string layer = r.Layer("layer", "Default");
  int order = r.Int("order", 0);
  t.SetSorting(std::move(layer), order);
  t.SetBoxSize(box);
}

void MakeUiText(Node& node, SettingsReader& r) {
  ReadTextContent(r, node.AddComponent<UiText>(), {});
}

}  // namespace

// The settings passed in serve as the defaults: a field absent from the template keeps its value
// from s.
TextSettings ReadTextSettings(SettingsReader& r, TextSettings s) {
  s.font = r.String("font", s.font);
  s.size = r.Float("size", s.size);
  // Written as a negated comparison so that NaN is rejected along with zero and negative sizes.
  if (!(s.size > 0)) r.Context().Fail("size", "expected a size above 0");
  s.color = r.Colour("color", s.color);
  if (r.Has("align")) {
    auto a = ParseTextAlign(r.String("align", ""));
    if (!a) r.Context().Fail("align", "expected \"left\", \"center\" or \"right\"");
    // Reading the optional here relies on Fail not returning when the word was not recognised.
    s.align = *a;
  }
  if (r.Has("verticalAlign")) {
    auto v = ParseTextVerticalAlign(r.String("verticalAlign", ""));
    if (!v) r.Context().Fail("verticalAlign", "expected \"top\", \"middle\" or \"bottom\"");
    s.verticalAlign = *v;
  }
  s.wrap = r.Bool("wrap", s.wrap);
  s.lineSpacing = r.Float("lineSpacing", s.lineSpacing);
  if (!(s.lineSpacing >= 0)) r.Context().Fail("lineSpacing", "expected 0 or more");
  return s;
}

IconSetting ReadIconSetting(SettingsReader& r) {
  IconSetting out;
  out.atlas = r.String("iconAtlas", "");
  const nlohmann::json* list = r.Raw("icons");
  if (list) {
    if (!list->is_array()) r.Context().Fail("icons", "expected a list of sprites");
    for (const auto& v : *list) {
      // The type is tested first, because get<std::string> throws on a value that is not a string.
      if (!v.is_string() || v.get<std::string>().empty())
        r.Context().Fail("icons", "expected a list of sprites");
      out.names.push_back(v.get<std::string>());
    }
  }
  // With an atlas, the atlas is the one asset checked and the names are not looked up here;
  // without one, each name is itself an asset address.
  if (!out.atlas.empty()) {
    CheckExists(r, "iconAtlas", out.atlas);
  } else {
    for (const std::string& name : out.names) CheckExists(r, "icons", name);
  }
  return out;
}

void ReadTextContent(SettingsReader& r, TextContent& t, TextSettings defaults) {
  t.SetText(r.String("text", ""));
  t.SetSettings(ReadTextSettings(r, std::move(defaults)));
  IconSetting icons = ReadIconSetting(r);
  // A check-only pass still validates the fields above but loads no icons. An atlas with no icon
  // names loads nothing either.
  if (!r.Context().checkOnly && !icons.names.empty()) t.LoadIcons(icons.names, icons.atlas);
}

void RegisterTextComponents() {
  ComponentRegistry::Register("TextRenderer", MakeTextRenderer);
  ComponentRegistry::Register("UiText", MakeUiText);
}

}  // namespace engine
