#pragma once

#include <string_view>

namespace nuukan {

// Keys are latched by their X11 key-symbol names on every platform; these
// are the ones the game acts on.
inline constexpr std::string_view returnKey = "Return";
inline constexpr std::string_view escapeKey = "Escape";
inline constexpr std::string_view spaceKey = "space";

// The arrows, on their own keys and on the keypad, and the cursor's step.
struct CursorStep {
  std::string_view key;
  int dx;
  int dy;
};
inline constexpr CursorStep cursorSteps[] = {
    {"Left", -1, 0},    {"Right", 1, 0},    {"Up", 0, -1},    {"Down", 0, 1},
    {"KP_Left", -1, 0}, {"KP_Right", 1, 0}, {"KP_Up", 0, -1}, {"KP_Down", 0, 1},
};

}  // namespace nuukan
