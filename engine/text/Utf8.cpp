/*
 * Converts between UTF-8 bytes and code points. Decoding takes the sequence length from the lead
 * byte and gathers six bits from each continuation byte; encoding splits a code point the opposite
 * way. Both replace what is not a valid code point, so decoding and encoding again yields
 * well-formed UTF-8.
 */
#include "engine/text/Utf8.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    int length = 0;
    char32_t cp = 0;
    // C0 and C1 are left out because they could only start overlong forms, and leads from F5 up
    // would pass U+10FFFF.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      length = 2;
      cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      length = 3;
      cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      length = 4;
      cp = b0 & 0x07;
    }
    if (length == 0) {  // a continuation byte on its own, or a lead that can never be valid
      out.push_back(kReplacementChar);
      ++i;
      continue;
    }
    // Consume the longest valid prefix; on a fault it stands for one replacement character.
    std::size_t j = i + 1;
    bool ok = true;
    for (int k = 1; k < length; ++k, ++j) {
      if (j >= text.size() || !IsContinuation(static_cast<unsigned char>(text[j]))) {
        ok = false;
        break;
      }
      const auto b = static_cast<unsigned char>(text[j]);
      // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
      if (k == 1 && ((b0 == 0xE0 && b < 0xA0) || (b0 == 0xED && b > 0x9F) ||
                     (b0 == 0xF0 && b < 0x90) || (b0 == 0xF4 && b > 0x8F))) {
        ok = false;
        break;
      }
      // For E2 82 AC the value grows from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (b & 0x3F);
    }
    out.push_back(ok ? cp : kReplacementChar);
    // On a fault j stands at the byte that did not fit, which is read again as a new start: E2 82
    // 41 gives one replacement character and then the letter A.
    i = j;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Surrogates and values past the Unicode range have no UTF-8 form, so they are replaced before
  // the length is chosen.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string EncodeUtf8(const std::vector<char32_t>& cps) {
  std::string out;
  out.reserve(cps.size());
  for (char32_t c : cps) AppendUtf8(out, c);
  return out;
}

}  // namespace engine
