#pragma once

#include <string>

#include "shell/cursor_keys.h"
#include "shell/game_state.h"

namespace nuukan {

// The input handlers do nothing but leave word for the next frame.

inline void press(GameState& state) {
  state.nowRelease = false;
  state.nowPress = true;
}

inline void release(GameState& state) { state.nowRelease = true; }

inline void mouseMove(GameState& state, int x, int y) {
  state.mouseX = x;
  state.mouseY = y;
  state.nowMotion = true;
}

// Only the latest key survives until a frame acts on it; the arrows and
// Space are latched too, and besides work the keyboard's cursor.
inline void keyDown(GameState& state, std::string keySymbol) {
  cursorKey(state, keySymbol);
  state.key = std::move(keySymbol);
}

}  // namespace nuukan
