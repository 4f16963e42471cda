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
// Wide enough to be seen at a glance, narrow enough to clear the letter.
constexpr int cursorRingWidth = 4;

void drawScoreBadge(const GameState& state, Canvas& canvas) {
  oval(canvas, {700, 50, 1050, 150}, {"white", "black", 3});
  text(state, canvas, 875, 100, std::to_string(state.point) + "ポイント!", "black", 30);
}

void markCell(GameState& state, Cell cell) {
  Mark& mark = state.pressed[cell.x][cell.y];
  if (mark != Mark::scored) mark = Mark::marked;
}

// Only the press matters, not where the button went down: the cell is the one
// under the latest pointer motion.
void markClickedCell(GameState& state) {
  if (!state.nowPress) return;
  if (const auto cell = cellAt(state.mouseX, state.mouseY)) markCell(state, *cell);
}

// Space is a click on the cursor's cell; with a click in the same frame, each
// marks its own cell.
void markCursorCell(GameState& state) {
  if (state.nowSpace) markCell(state, {state.cursorX, state.cursorY});
}

// A player who takes up the pointer over the board is looking where it is.
void hideCursorUnderPointer(GameState& state) {
  if (state.nowMotion && cellAt(state.mouseX, state.mouseY)) state.cursorShown = false;
}

// A black ring just inside the cell's grey outline, which reaches one pixel
// into the cell, and clear of the letter: black stands out on the white cell
// and on the red one. The canvas's rectangles are filled, so the ring is four
// bars.
void drawCursor(const GameState& state, Canvas& canvas) {
  if (!state.cursorShown) return;
  constexpr double outside = 1;
  constexpr double inside = outside + cursorRingWidth;
  const Box cell = cellBox({state.cursorX, state.cursorY});
  const Paint black{"black", "black", 0};
  rectangle(canvas, {cell.x0 + outside, cell.y0 + outside, cell.x1 - outside, cell.y0 + inside}, black);
  rectangle(canvas, {cell.x0 + outside, cell.y1 - inside, cell.x1 - outside, cell.y1 - outside}, black);
  rectangle(canvas, {cell.x0 + outside, cell.y0 + inside, cell.x0 + inside, cell.y1 - inside}, black);
  rectangle(canvas, {cell.x1 - inside, cell.y0 + inside, cell.x1 - outside, cell.y1 - inside}, black);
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
  markCursorCell(state);
  drawCountdown(state, canvas);
  showTable(state, canvas);
  hideCursorUnderPointer(state);
  drawCursor(state, canvas);
  state.point += pointCheck(state.table, state.pressed);
}

}  // namespace nuukan
