#pragma once

#include "shell/canvas.h"
#include "shell/game_state.h"

namespace nuukan {

// Where a tensin picture stands on its elliptic orbit at this clock value;
// the clock runs anticlockwise round the screen, one turn per 60 units.
Point orbitPoint(double timer);

// Strictly less than 50 pixels from the font button's centre (60, 60).
bool overFontButton(int x, int y);

// One title frame: two orbiting pictures, the font button, the texts.
void titleFrame(GameState& state, Canvas& canvas);

}  // namespace nuukan
