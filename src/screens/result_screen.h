#pragma once

#include "highscore/high_score_store.h"
#include "shell/canvas.h"
#include "shell/game_state.h"

namespace nuukan {

// The small line under "Enterで戻る" while the high score cannot be saved:
// clear of that text's 40 pt glyphs and inside the canvas.
inline constexpr double unsavedLineY = 662;
inline constexpr int unsavedLineSize = 16;

// One result frame: offers the round's score to the store, then shows the
// score and the high score, and says so when a better score is not saved.
void resultFrame(GameState& state, Canvas& canvas, HighScoreStore& store);

}  // namespace nuukan
