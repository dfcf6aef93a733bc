#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// What line breaking needs of an atom: its advance in pixels and its character (0 for an icon,
// which is glued to its neighbours like a letter).
struct BreakItem {
  char32_t cp = 0;
  int advance = 0;
};

// A line: items [begin, end) with the spaces at a wrap and the '\n' left out; width is the sum of
// the advances in it.
struct LineRange {
  std::size_t begin = 0, end = 0;
  int width = 0;
};

// Ideographs, kana, hangul and CJK punctuation: a line may break before or after them.
bool IsCjk(char32_t cp);

// Whether a line may break between two neighbours: after spaces; around CJK characters, except
// before closing punctuation or small kana and after opening brackets (the usual line-start and
// line-end rules of Japanese and Chinese).
bool CanBreakBetween(char32_t before, char32_t after);

// Splits items into lines: at every '\n', and when wrapWidth is given, greedily wherever the next
// piece would pass it. A piece wider than a whole line is broken between any two items. A text
// of no items has no lines; "a\n" has two.
std::vector<LineRange> BreakLines(std::span<const BreakItem> items, std::optional<int> wrapWidth);

}  // namespace engine
