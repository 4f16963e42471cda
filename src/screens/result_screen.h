#pragma once

#include "highscore/high_score_store.h"
#include "shell/canvas.h"
#include "shell/game_state.h"

namespace nuukan {

// One result frame: offers the round's score to the store, then shows the
// score and the high score.
void resultFrame(GameState& state, Canvas& canvas, HighScoreStore& store);

}  // namespace nuukan
