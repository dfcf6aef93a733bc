#include "engine/text/TextMarkup.h"

#include "engine/text/Utf8.h"

namespace engine {
namespace {

constexpr std::u32string_view kSpriteTag = U"<sprite=";
constexpr int kMaxDigits = 9;  // past this the index is beyond any icon set; no overflow
constexpr std::u32string_view kColorTag = U"<color=";
constexpr std::u32string_view kColorEnd = U"</color>";

bool StartsWith(const std::vector<char32_t>& cps, std::size_t at, std::u32string_view s) {
  if (cps.size() - at < s.size()) return false;
  for (std::size_t k = 0; k < s.size(); ++k)
    if (cps[at + k] != s[k]) return false;
  return true;
}

// The colour tag at `at`: its length and colour, or length 0 when it is not a well-formed tag.
std::size_t MatchColorTag(const std::vector<char32_t>& cps, std::size_t at, Color& color) {
  if (!StartsWith(cps, at, kColorTag)) return 0;
  std::string value;
  std::size_t i = at + kColorTag.size();
  // No colour is written longer than "#rrggbbaa".
  for (; i < cps.size() && cps[i] != U'>' && value.size() < 9; ++i) {
    if (cps[i] > 0x7F) return 0;
    value += char(cps[i]);
  }
  if (i >= cps.size() || cps[i] != U'>') return 0;
  const std::optional<Color> c = ParseHexColor(value);
  if (!c) return 0;
  color = *c;
  return i + 1 - at;
}

// The tag at `at`: its length and index (-1 when too long for any icon set), or length 0 when it
// is not a well-formed tag.
std::size_t MatchSpriteTag(const std::vector<char32_t>& cps, std::size_t at, long long& index) {
  if (!StartsWith(cps, at, kSpriteTag)) return 0;
  std::size_t i = at + kSpriteTag.size();
  int digits = 0;
  index = 0;
  for (; i < cps.size() && cps[i] >= U'0' && cps[i] <= U'9'; ++i, ++digits)
    if (digits < kMaxDigits) index = index * 10 + (cps[i] - U'0');
  if (digits > kMaxDigits) index = -1;
  if (digits == 0 || i >= cps.size() || cps[i] != U'>') return 0;
  return i + 1 - at;
}

}  // namespace

ParsedText ParseMarkup(std::string_view text, std::size_t iconCount) {
  const std::vector<char32_t> cps = DecodeUtf8(text);
  ParsedText out;
  out.atoms.reserve(cps.size());
  std::vector<int> colors;  // the open colour tags, innermost last
  auto color = [&] { return colors.empty() ? -1 : colors.back(); };
  for (std::size_t i = 0; i < cps.size();) {
    const char32_t c = cps[i];
    if (c == U'<') {
      long long index = 0;
      Color tagColor;
      if (std::size_t n = MatchColorTag(cps, i, tagColor)) {
        colors.push_back(static_cast<int>(out.colors.size()));
        out.colors.push_back(tagColor);
        i += n;
        continue;
      }
      if (!colors.empty() && StartsWith(cps, i, kColorEnd)) {
        colors.pop_back();
        i += kColorEnd.size();
        continue;
      }
      if (std::size_t n = MatchSpriteTag(cps, i, index)) {
        if (index >= 0 && static_cast<unsigned long long>(index) < iconCount)
          out.atoms.push_back({0, static_cast<int>(index)});
        else
          out.missingIcons.push_back(
              EncodeUtf8(std::vector<char32_t>(cps.begin() + i, cps.begin() + i + n)));
        i += n;
        continue;
      }
    }
    ++i;
    if (c == U'\t') {
      out.atoms.push_back({U' ', -1, color()});
    } else if (c == U'\n' || (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0))) {
      out.atoms.push_back({c, -1, color()});
    }
  }
  return out;
}

}  // namespace engine
