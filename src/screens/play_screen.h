#pragma once

#include <optional>

#include "shell/canvas.h"
#include "shell/game_state.h"

namespace nuukan {

struct Cell {
  int x;
  int y;
  bool operator==(const Cell&) const = default;
};

// Canvas pixels a side: a scale that puts cell edges on whole device pixels
// keeps the board sharp.
inline constexpr int cellSize = 50;

// The board covers x 50 to 650 and y 50 to 650 in cells of 50 pixels. A
// pointer on the board's outer edge is off the board.
std::optional<Cell> cellAt(int x, int y);
Box cellBox(Cell cell);

// One play frame: score badge, the click and Space, countdown, board, the
// keyboard's cursor over it, scoring.
void playFrame(GameState& state, Canvas& canvas);

// The whole seconds left, as the countdown shows them.
int countdown(double timer);

}  // namespace nuukan
