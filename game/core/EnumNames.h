#pragma once

#include <optional>
#include <string_view>

namespace game {

// Names of an enumeration's values, listed once as a table: {{eX::A, "A"}, ...}.
template <class E>
struct NamedValue {
  E value;
  std::string_view name;
};

// The value's name, or the fallback for a value the table does not list.
template <class E, std::size_t N>
constexpr std::string_view NameIn(const NamedValue<E> (&names)[N], E value,
                                  std::string_view fallback) {
  for (const auto& n : names)
    if (n.value == value) return n.name;
  return fallback;
}

// The value of that name, if the table lists it.
template <class E, std::size_t N>
constexpr std::optional<E> ValueIn(const NamedValue<E> (&names)[N], std::string_view name) {
  for (const auto& n : names)
    if (n.name == name) return n.value;
  return std::nullopt;
}

}  // namespace game
