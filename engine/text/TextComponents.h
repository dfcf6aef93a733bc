#pragma once

#include <string>
#include <vector>

#include "engine/text/TextSettings.h"

namespace engine {

class SettingsReader;

// Reads a text's template settings over the given defaults: "font", "size", "color",
// "align" ("left" | "center" | "right"), "verticalAlign" ("top" | "middle" | "bottom"), "wrap",
// "lineSpacing". A bad value names the file, the path and the field.
TextSettings ReadTextSettings(SettingsReader& settings, TextSettings defaults);

// A text's icon set in a template: "icons", a list of sprite addresses, or of sprite names when
// "iconAtlas" names an atlas. Missing files fail the template.
struct IconSetting {
  std::vector<std::string> names;
  std::string atlas;
};
IconSetting ReadIconSetting(SettingsReader& settings);

class TextContent;
// A text component's own settings: "text", the look over the defaults, and "icons"/"iconAtlas"
// (loaded unless checking). For component types built on the engine's texts.
void ReadTextContent(SettingsReader& settings, TextContent& text, TextSettings defaults);

// Registers the text components by their template names (call once at start-up):
//   "TextRenderer": the settings above with "text", "icons", "iconAtlas", "box" ([w, h] world
//                   units, default none), "layer", "order"; size 0.5 world units, centred.
//   "UiText":       the settings above with "text", "icons", "iconAtlas"; size 32 canvas units.
void RegisterTextComponents();

}  // namespace engine
