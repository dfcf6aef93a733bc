/*
 * Fills text components from the localisation table and gives them a font, once per component.
 * OnEnable of each localised type goes through LocalizedFill::Start, which runs Fill as a routine
 * of the component; Fill waits for the table, sets the text and then deals with the font. The app
 * version text needs no table and is set directly. RegisterLocalizationComponents ties the
 * template type names to these components and reads their settings.
 */
#include "game/tables/TextLocalization.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextComponents.h"
#include "engine/text/TextRenderer.h"
#include "game/assets/ResourceStation.h"
#include "game/tables/LocalizationTable.h"

namespace game {
namespace {

// The font library can draw with this logical font in the current language; else the reason.
bool CanUseFont(const std::string& name, std::string* why) {
  engine::FontLibrary* fonts = engine::FontLibrary::Current();
  if (!fonts) {
    if (why) *why = fmt::format("font '{}': no font library", name);
    return false;
  }
  try {
    // Called only to see whether it throws; the result is not used.
    fonts->Chain(name);
    return true;
  } catch (const engine::FontError& e) {
    if (why) *why = e.what();
    return false;
  }
}

// The strings and arguments are taken by value because the routine may still be waiting after its
// caller has returned. The text is held by reference, so it must live as long as the routine: it
// is the owner itself or a component on the owner's node.
engine::Task<void> Fill(engine::TextContent& text, std::string id, LocalizedFont font,
                        std::string fontName, std::vector<std::string> arguments) {
  std::shared_ptr<const LocalizationTable> table;
  try {
    auto load = ResourceStation::LoadJson<LocalizationTable>();
    table = co_await load;
  } catch (const engine::TaskCancelled&) {
    // Cancelling is not a failed load: it is passed on so that the routine ends without an error
    // in the log.
    throw;
  } catch (const std::exception& e) {
    // The text keeps what its template says.
    engine::Log::Error(fmt::format("text '{}' not localised: {}", id, e.what()));
  }
  if (!table) co_return;
  text.SetText(Filled(table->LocalizationText(id), arguments));
  switch (font) {
    case LocalizedFont::Plain:
      SetFont(text, LocalizationTable::DefaultFont());
      break;
    case LocalizedFont::Display:
      SetFont(text, LocalizationTable::TMPDefaultFont());
      break;
    case LocalizedFont::DisplayIfNone:
      // A null reason keeps this check silent, as a text without a usable font is an expected case
      // here. A usable font is left alone even when fontName names another.
      if (!CanUseFont(text.Settings().font, nullptr))
        SetFont(text, fontName.empty() ? LocalizationTable::TMPDefaultFont() : fontName);
      break;
  }
}

template <class Text>
Text* SiblingText(engine::Component& owner) {
  Text* text = owner.GetNode().GetComponent<Text>();
  if (!text)
    engine::Log::Error(fmt::format("{}: no text beside its localisation", owner.GetNode().Name()));
  return text;
}

// The sibling text must be there when the template is read, so it must be listed first.
template <class Text>
void RequireTextBefore(engine::Node& n, engine::SettingsReader& s, const char* textType) {
  if (!n.GetComponent<Text>())
    s.Context().Fail("type", fmt::format("needs a {} listed before it on its node", textType));
}

}  // namespace

std::string Filled(std::string text, const std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // The doubled braces are fmt's escape for literal ones, so i = 1 gives "{1}".
    const std::string mark = fmt::format("{{{}}}", i);
    // The search goes on behind the inserted argument, so an argument holding its own mark cannot
    // loop forever. A later mark inside it is still filled: "{0}" with the arguments "{1}" and "x"
    // ends as "x".
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + arguments[i].size()))
      text.replace(at, mark.size(), arguments[i]);
  }
  return text;
}

void SetFont(engine::TextContent& text, const std::string& name) {
  std::string why;
  if (!CanUseFont(name, &why)) {
    engine::Log::Error(why);
    return;
  }
  // The settings are copied and set back whole, so everything but the font stays as it was.
  engine::TextSettings settings = text.Settings();
  settings.font = name;
  text.SetSettings(std::move(settings));
}

void LocalizedFill::Start(engine::Component& owner, engine::TextContent& text, std::string id,
                          LocalizedFont font, std::string fontName,
                          std::vector<std::string> arguments) {
  if (started_) return;
  // Set before the routine runs and never cleared, so a fill that fails to load the table is not
  // tried again when the owner is next enabled.
  started_ = true;
  owner.StartRoutine(Fill(text, std::move(id), font, std::move(fontName), std::move(arguments)));
}

void TextLocalization::OnEnable() {
  fill_.Start(*this, *this, LocalizationID, LocalizedFont::Plain);
}

void LocalizedCanvasText::OnEnable() {
  // While IsAutoAssign is off the fill does not count as started, so switching it on still takes
  // effect at the next enabling.
  if (IsAutoAssign) fill_.Start(*this, *this, LocalizationID, LocalizedFont::Display);
}

template <class Text>
void SiblingTextLocalization<Text>::OnEnable() {
  // Skips the sibling look-up once filled. If the sibling is missing, the error is logged and the
  // fill stays unstarted, so each later enabling looks again.
  if (fill_.Started()) return;
  if (auto* text = SiblingText<Text>(*this))
    fill_.Start(*this, *text, LocalizationID, LocalizedFont::DisplayIfNone, FontName, Arguments);
}
// OnEnable is defined in this source file, so the text types it serves must be instantiated here;
// a new one needs its own line.
template class SiblingTextLocalization<engine::TextRenderer>;
template class SiblingTextLocalization<engine::UiText>;

void TextAppVersion::OnEnable() {
  if (shown_) return;
  shown_ = true;
  SetText(engine::Engine::Current().Info().version);
}

void RegisterLocalizationComponents() {
  using engine::ComponentRegistry;
  using engine::Node;
  using engine::SettingsReader;
  ComponentRegistry::Register("TextLocalization", [](Node& n, SettingsReader& s) {
    auto& t = n.AddComponent<TextLocalization>();
    engine::ReadTextContent(s, t, {});
    t.LocalizationID = s.String("localizationID", "");
  });
  ComponentRegistry::Register("LocalizedCanvasText", [](Node& n, SettingsReader& s) {
    auto& t = n.AddComponent<LocalizedCanvasText>();
    engine::ReadTextContent(s, t, {});
    t.LocalizationID = s.String("localizationID", "");
    t.IsAutoAssign = s.Bool("isAutoAssign", true);
  });
  ComponentRegistry::Register("TextAppVersion", [](Node& n, SettingsReader& s) {
    engine::ReadTextContent(s, n.AddComponent<TextAppVersion>(), {});
  });
  ComponentRegistry::Register("WorldTextLocalization", [](Node& n, SettingsReader& s) {
    // Checked before the component is added, so a template in the wrong order fails on reading
    // rather than when the node is enabled.
    RequireTextBefore<engine::TextRenderer>(n, s, "TextRenderer");
    auto& l = n.AddComponent<WorldTextLocalization>();
    l.LocalizationID = s.String("localizationID", "");
    l.FontName = s.String("fontName", "");
  });
  ComponentRegistry::Register("CanvasTextLocalization", [](Node& n, SettingsReader& s) {
    RequireTextBefore<engine::UiText>(n, s, "UiText");
    auto& l = n.AddComponent<CanvasTextLocalization>();
    l.LocalizationID = s.String("localizationID", "");
    l.FontName = s.String("fontName", "");
  });
}

}  // namespace game
