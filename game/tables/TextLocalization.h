#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/UiText.h"

namespace engine {
class TextContent;
class TextRenderer;
}  // namespace engine

namespace game {

// Which font a localised text takes once its text is set.
enum class LocalizedFont {
  Plain,          // LocalizationTable::DefaultFont()
  Display,        // LocalizationTable::TMPDefaultFont(), always
  DisplayIfNone,  // the named font, else TMPDefaultFont(), only for a text without a usable one
};

// Gives the text the font map's font `name`; one the map cannot give is logged and the text
// keeps its own.
void SetFont(engine::TextContent& text, const std::string& name);

// The text with each "{0}", "{1}", ... replaced by the argument of its number (marks without an
// argument stay as they are).
std::string Filled(std::string text, const std::vector<std::string>& arguments);

// The work every localised text does once, the first time it is enabled: wait for the
// localisation table (at once after the preload), set the text of its id, then the font. A font
// the font map cannot give is logged and the text keeps its own. The fill is a routine of the
// owner's, so destroying the owner stops a fill still waiting.
class LocalizedFill {
 public:
  // `arguments` fill the text's {0}, {1}, ... in order.
  void Start(engine::Component& owner, engine::TextContent& text, std::string id,
             LocalizedFont font, std::string fontName = "",
             std::vector<std::string> arguments = {});
  bool Started() const { return started_; }

 private:
  bool started_ = false;
};

// A plain UI text that shows the text of its id in the plain font of the language.
class TextLocalization : public engine::UiText {
 public:
  std::string LocalizationID;

 protected:
  void OnEnable() override;

 private:
  LocalizedFill fill_;
};

// A UI text in the display font, whose text comes from its id unless IsAutoAssign is off (then it
// keeps the text and font it was given).
class LocalizedCanvasText : public engine::UiText {
 public:
  std::string LocalizationID;
  bool IsAutoAssign = true;

 protected:
  void OnEnable() override;

 private:
  LocalizedFill fill_;
};

// Beside a text on the same node: sets that text from its id; the font only if the text has no
// usable one (FontName, or the display font when FontName is "").
template <class Text>
class SiblingTextLocalization : public engine::Component {
 public:
  std::string LocalizationID;
  std::string FontName;
  // What the code fills into the text's {0}, {1}, ...; set before the node is first enabled.
  std::vector<std::string> Arguments;

 protected:
  void OnEnable() override;

 private:
  LocalizedFill fill_;
};

// Beside a world text.
class WorldTextLocalization final : public SiblingTextLocalization<engine::TextRenderer> {};
// Beside a UI text.
class CanvasTextLocalization final : public SiblingTextLocalization<engine::UiText> {};

// A UI text that shows the app's version.
class TextAppVersion : public engine::UiText {
 protected:
  void OnEnable() override;

 private:
  bool shown_ = false;
};

// Template types "TextLocalization", "LocalizedCanvasText", "TextAppVersion" (each a UI text with
// the UiText settings), "WorldTextLocalization" and "CanvasTextLocalization" (listed after the
// TextRenderer or UiText they fill); settings "localizationID", "fontName", "isAutoAssign".
void RegisterLocalizationComponents();

}  // namespace game
