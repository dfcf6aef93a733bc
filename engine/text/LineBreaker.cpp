#include "engine/text/LineBreaker.h"

#include <algorithm>
#include <string_view>

namespace engine {
namespace {

// Characters that may not start a line, and ones that may not end it.
constexpr std::u32string_view kNoStart =
    U"、。，．・：；？！ー…‥）」』】〕｝〉》〙〗〟’”ゝゞぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョ"
    U"ヮヵヶ"
    U"！），．：；？］｝｠｡｣､･ｰ!),.:;?]}%";
constexpr std::u32string_view kNoEnd = U"（「『【〔｛〈《〘〖〝‘“（［｛｟｢([{";

bool In(std::u32string_view set, char32_t c) {
  return set.find(c) != std::u32string_view::npos;
}

struct Range {
  char32_t lo, hi;
};
constexpr Range kCjkRanges[] = {
    {0x1100, 0x11FF}, {0x2E80, 0x2FFF}, {0x3000, 0x303F}, {0x3040, 0x30FF},   {0x3100, 0x31FF},
    {0x3200, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xA960, 0xA97F},   {0xAC00, 0xD7AF},
    {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFFEF}, {0x20000, 0x3FFFF},
};

}  // namespace

bool IsCjk(char32_t cp) {
  for (const Range& r : kCjkRanges)
    if (cp >= r.lo && cp <= r.hi) return true;
  return false;
}

bool CanBreakBetween(char32_t before, char32_t after) {
  if (after == U' ') return false;  // spaces hang at the end of the line before the break
  if (before == U' ') return true;
  if (!IsCjk(before) && !IsCjk(after)) return false;
  return !In(kNoStart, after) && !In(kNoEnd, before);
}

std::vector<LineRange> BreakLines(std::span<const BreakItem> items, std::optional<int> wrapWidth) {
  std::vector<LineRange> lines;
  if (items.empty()) return lines;
  const bool wrap = wrapWidth.has_value();
  const int limit = wrap ? std::max(*wrapWidth, 1) : 0;

  std::size_t paragraph = 0;
  while (paragraph <= items.size()) {
    std::size_t paragraphEnd = paragraph;
    while (paragraphEnd < items.size() && items[paragraphEnd].cp != U'\n') ++paragraphEnd;

    LineRange line{paragraph, paragraph, 0};
    int lineTotal = 0;  // with the spaces hanging after the content
    auto emit = [&](std::size_t nextBegin) {
      lines.push_back(line);
      line = {nextBegin, nextBegin, 0};
      lineTotal = 0;
    };
    // A piece runs from one break opportunity to the next: content, then its trailing spaces.
    std::size_t i = paragraph;
    while (i < paragraphEnd) {
      std::size_t end = i + 1;
      while (end < paragraphEnd && !CanBreakBetween(items[end - 1].cp, items[end].cp)) ++end;
      std::size_t contentEnd = end;
      while (contentEnd > i && items[contentEnd - 1].cp == U' ') --contentEnd;
      if (contentEnd == i) contentEnd = end;  // leading spaces of a paragraph are kept
      int content = 0, spaces = 0;
      for (std::size_t k = i; k < contentEnd; ++k) content += items[k].advance;
      for (std::size_t k = contentEnd; k < end; ++k) spaces += items[k].advance;

      if (wrap && line.end > line.begin && lineTotal + content > limit) emit(i);
      if (wrap && line.end == line.begin && content > limit) {
        // Wider than a line on its own: break it between items.
        for (std::size_t k = i; k < contentEnd; ++k) {
          if (line.end > line.begin && line.width + items[k].advance > limit) emit(k);
          line.width += items[k].advance;
          line.end = k + 1;
        }
        lineTotal = line.width;
      } else {
        line.width = lineTotal + content;
        line.end = contentEnd;
        lineTotal = line.width;
      }
      lineTotal += spaces;
      i = end;
    }
    lines.push_back(line);
    paragraph = paragraphEnd + 1;
  }
  return lines;
}

}  // namespace engine
