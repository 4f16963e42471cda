#include "screens/play_screen.h"

#include <string>

#include "shell/drawing.h"
#include "shell/utf8.h"

namespace nuukan {

namespace {

constexpr int boardLeft = 50;
constexpr int boardTop = 50;
constexpr int boardRight = boardLeft + boardSize * cellSize;
constexpr int boardBottom = boardTop + boardSize * cellSize;

void drawScoreBadge(const GameState& state, Canvas& canvas) {
  oval(canvas, {700, 50, 1050, 150}, {"white", "black", 3});
  text(state, canvas, 875, 100, std::to_string(state.point) + "ポイント!", "black", 30);
}

// Only the press matters, not where the button went down: the cell is the one
// under the latest pointer motion.
void markClickedCell(GameState& state) {
  if (!state.nowPress) return;
  const auto cell = cellAt(state.mouseX, state.mouseY);
  if (!cell) return;
  Mark& mark = state.pressed[cell->x][cell->y];
  if (mark != Mark::scored) mark = Mark::marked;
}

void drawCountdown(const GameState& state, Canvas& canvas) {
  picture(canvas, 900, 500, PictureName::timer_nu);
  text(state, canvas, 800, 500, std::to_string(countdown(state.timer)), "red", 50);
}

void showTable(const GameState& state, Canvas& canvas) {
  for (int x = 0; x < boardSize; ++x) {
    for (int y = 0; y < boardSize; ++y) {
      const bool marked = state.pressed[x][y] != Mark::unmarked;
      const Box box = cellBox({x, y});
      rectangle(canvas, box, {marked ? "red" : "white", "#888", 2});
      text(state, canvas, (box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2, toUtf8(state.table[x][y]),
           marked ? "white" : "black", 30);
    }
  }
}

}  // namespace

std::optional<Cell> cellAt(int x, int y) {
  const bool onBoard = boardLeft < x && x < boardRight && boardTop < y && y < boardBottom;
  if (!onBoard) return std::nullopt;
  return Cell{(x - boardLeft) / cellSize, (y - boardTop) / cellSize};
}

Box cellBox(Cell cell) {
  const double x0 = boardLeft + cellSize * cell.x;
  const double y0 = boardTop + cellSize * cell.y;
  return {x0, y0, x0 + cellSize, y0 + cellSize};
}

int countdown(double timer) { return static_cast<int>(61 - timer / 10); }

void playFrame(GameState& state, Canvas& canvas) {
  drawScoreBadge(state, canvas);
  markClickedCell(state);
  drawCountdown(state, canvas);
  showTable(state, canvas);
  state.point += pointCheck(state.table, state.pressed);
}

}  // namespace nuukan
