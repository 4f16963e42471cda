#include "board/board.h"

#include <algorithm>

#include "shell/game_state.h"

namespace nuukan {

namespace {

int drawBetween(Random& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

Letter drawLetter(Random& random) {
  return letterPool[static_cast<std::size_t>(drawBetween(random, 0, static_cast<int>(letterPool.size()) - 1))];
}

// A run is the four cells starting at (x, y) and stepping by (dx, dy).
struct Run {
  int x;
  int y;
  int dx;
  int dy;
};

bool allMarked(const GameState& state, Run run) {
  for (int i = 0; i < wordLength; ++i) {
    if (state.pressed[run.x + i * run.dx][run.y + i * run.dy] != Mark::marked) return false;
  }
  return true;
}

bool spellsWord(const GameState& state, Run run) {
  for (int i = 0; i < wordLength; ++i) {
    if (state.table[run.x + i * run.dx][run.y + i * run.dy] != targetWord[i]) return false;
  }
  return true;
}

// Marks are compared first: most runs fail there, before any letter is read.
void scoreRun(GameState& state, Run run) {
  if (!allMarked(state, run) || !spellsWord(state, run)) return;
  state.point += 1;
  for (int i = 0; i < wordLength; ++i) {
    state.pressed[run.x + i * run.dx][run.y + i * run.dy] = Mark::scored;
  }
}

}  // namespace

void makeTable(GameState& state, Random& random) {
  LetterGrid table(boardSize);
  MarkGrid pressed(boardSize);
  for (int x = 0; x < boardSize; ++x) {
    for (int y = 0; y < boardSize; ++y) {
      table[x][y] = drawLetter(random);
      pressed[x][y] = Mark::unmarked;
    }
  }
  state.table = std::move(table);
  state.pressed = std::move(pressed);
  putnu(state, random);
  putnu(state, random);
}

void putnu(GameState& state, Random& random) {
  const bool down = drawBetween(random, 0, 1) == 1;
  const int lastStart = boardSize - wordLength;
  if (down) {
    const int x0 = drawBetween(random, 0, boardSize - 1);
    const int y0 = drawBetween(random, 0, lastStart);
    for (int i = 0; i < wordLength; ++i) state.table[x0][y0 + i] = targetWord[i];
  } else {
    const int x0 = drawBetween(random, 0, lastStart);
    const int y0 = drawBetween(random, 0, boardSize - 1);
    for (int i = 0; i < wordLength; ++i) state.table[x0 + i][y0] = targetWord[i];
  }
}

// The scan order decides which of two crossing copies scores when both are
// completed at once: smaller i first, then smaller j, down before across.
void pointCheck(GameState& state) {
  const int lastStart = boardSize - wordLength;
  for (int i = 0; i < boardSize; ++i) {
    for (int j = 0; j <= lastStart; ++j) {
      scoreRun(state, Run{i, j, 0, 1});
      scoreRun(state, Run{j, i, 1, 0});
    }
  }
}

}  // namespace nuukan
