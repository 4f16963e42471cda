#pragma once

#include <chrono>

#include "board/board.h"
#include "highscore/high_score_store.h"
#include "shell/canvas.h"
#include "shell/game_state.h"

namespace nuukan {

// What a frame needs besides the state and the canvas, handed in by the
// front end so that the rules own no clock, no file path and no seed.
struct FrameServices {
  Random& random;
  HighScoreStore& store;
};

// One frame: clears the canvas, runs the current screen and its transitions,
// then the frame tail (the press, Space and the pointer's motion are
// consumed, the clock advances). The front end schedules the next call.
void main(GameState& state, Canvas& canvas, FrameServices services);

// Whether two frames of `screen` with no input between them, at the clocks
// `a` and `b`, draw the same scene once the screen stands still: the clock is
// then all that differs. The title's pictures move at every frame, the play
// screen shows its whole seconds, the result screen shows no clock.
bool clockShowsAlike(int screen, double a, double b);

constexpr double frameTick = 0.14;
constexpr double roundLength = 600;
// 0.14 clock units a frame and 10 units a displayed second: one frame every
// 14 ms makes a displayed second a real one.
constexpr std::chrono::milliseconds framePeriod{14};

}  // namespace nuukan
