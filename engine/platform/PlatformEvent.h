#pragma once

#include <string_view>
#include <variant>

#include "engine/math/Vec.h"

namespace engine {

// What the operating system tells the app about its life.
enum class AppEvent { Pause, Resume, FocusGained, FocusLost, QuitRequested, Back };

std::string_view ToString(AppEvent e);
bool ParseAppEvent(std::string_view s, AppEvent& out);

enum class PointerAction { Down, Move, Up };

std::string_view ToString(PointerAction a);
bool ParsePointerAction(std::string_view s, PointerAction& out);

// A raw pointer sample in screen pixels (origin top left, y down). The mouse is pointer 0;
// touches carry their finger index + 1.
struct PointerInput {
  PointerAction action;
  int pointerId = 0;
  Vec2 screen;
};

// A key typed on a keyboard: a lower-case letter or a digit. Only the development conveniences
// listen (a phone has no keyboard); the back key is an AppEvent.
struct KeyInput {
  char key = 0;
};

// A letter or a digit (upper-case letters as lower-case); 0 for any other character.
char KeyFromChar(char c);

// A turn of the mouse wheel over a screen position (pixels, like PointerInput). Notches are
// positive away from the player (scrolling up), and may be fractions (touchpads, smooth wheels).
struct WheelInput {
  Vec2 screen;
  float notches = 0;
};

using PlatformEvent = std::variant<AppEvent, PointerInput, KeyInput, WheelInput>;

}  // namespace engine
