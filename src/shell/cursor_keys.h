#pragma once

#include <string_view>

#include "shell/game_state.h"

namespace nuukan {

// An arrow moves the keyboard's cursor one cell at once, so that every press
// counts however many come before a frame, and the board's edges stop it.
// Space is left for the next frame. Either brings the cursor back into view,
// over any pointer motion before it. Every other key does nothing here.
void cursorKey(GameState& state, std::string_view keySymbol);

}  // namespace nuukan
