#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// One thing a text lays out: a character, or an icon of the text's icon set.
struct TextAtom {
  char32_t cp = 0;
  int icon = -1;   // >= 0: the icon of that index instead of a character
  int color = -1;  // >= 0: drawn in that colour of ParsedText::colors, not the text's own
  bool IsIcon() const { return icon >= 0; }
};

struct ParsedText {
  std::vector<TextAtom> atoms;
  std::vector<Color> colors;              // of the colour tags, in the order they stand
  std::vector<std::string> missingIcons;  // tags (as written) whose icon the set does not have
};

// Reads a text's inline tags. `<sprite=N>` (N decimal digits) is icon N. `<color=#rrggbb>` or
// `<color=#rrggbbaa>` colours the characters up to its `</color>` (or the end), over the text's
// own colour; colour tags nest. A tag that is not well formed (`<sprite=x>`, `<sprite=>`,
// `<color=red>`, a `</color>` with nothing to close, no closing '>') stays as plain text, so a
// typo in a table is seen on screen and fixed; a well-formed tag whose icon the set lacks is
// skipped and listed in missingIcons (the caller logs it), so a text shown before its icons arrive
// has no stray markup. Bad UTF-8 becomes U+FFFD; a tab is a space; '\r' and other control
// characters except '\n' are dropped.
ParsedText ParseMarkup(std::string_view text, std::size_t iconCount);

}  // namespace engine
