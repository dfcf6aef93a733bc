/*
 * Translates app events and pointer actions to and from short text names, and reduces typed
 * characters to key codes. One table per enum serves both directions, so a name that ToString
 * finds there parses back to the same value.
 */
#include "engine/platform/PlatformEvent.h"

#include <array>
#include <utility>

namespace engine {
namespace {
constexpr std::array<std::pair<AppEvent, std::string_view>, 6> kAppEvents{{
    {AppEvent::Pause, "pause"},
    {AppEvent::Resume, "resume"},
    {AppEvent::FocusGained, "focus"},
    {AppEvent::FocusLost, "blur"},
    {AppEvent::QuitRequested, "quit"},
    {AppEvent::Back, "back"},
}};
constexpr std::array<std::pair<PointerAction, std::string_view>, 3> kActions{{
    {PointerAction::Down, "down"},
    {PointerAction::Move, "move"},
    {PointerAction::Up, "up"},
}};

template <class E, std::size_t N>
std::string_view Name(const std::array<std::pair<E, std::string_view>, N>& table, E e) {
  for (auto& [k, v] : table)
    if (k == e) return v;
  // An enumerator without a table row ends up here, and "?" does not parse back.
  return "?";
}
template <class E, std::size_t N>
bool Parse(const std::array<std::pair<E, std::string_view>, N>& table, std::string_view s, E& out) {
  // Matching is exact and case-sensitive; when nothing matches, out keeps its previous value.
  for (auto& [k, v] : table)
    if (v == s) {
      out = k;
      return true;
    }
  return false;
}
}  // namespace

std::string_view ToString(AppEvent e) {
  return Name(kAppEvents, e);
}
bool ParseAppEvent(std::string_view s, AppEvent& out) {
  return Parse(kAppEvents, s, out);
}
std::string_view ToString(PointerAction a) {
  return Name(kActions, a);
}
bool ParsePointerAction(std::string_view s, PointerAction& out) {
  return Parse(kActions, s, out);
}
char KeyFromChar(char c) {
  // Shifts by the letter's place in the alphabet: 'C' is 2 past 'A', giving 'c'.
  if (c >= 'A' && c <= 'Z') return char(c - 'A' + 'a');
  if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return c;
  return 0;
}

}  // namespace engine
