#pragma once

#include <string>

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
}

// Only the latest key survives until a frame acts on it.
inline void keyDown(GameState& state, std::string keySymbol) { state.key = std::move(keySymbol); }

}  // namespace nuukan
