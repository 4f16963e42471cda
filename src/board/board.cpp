#include "board/board.h"

#include <algorithm>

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

bool allMarked(const MarkGrid& pressed, Run run) {
  for (int i = 0; i < wordLength; ++i) {
    if (pressed[run.x + i * run.dx][run.y + i * run.dy] != Mark::marked) return false;
  }
  return true;
}

bool spellsWord(const LetterGrid& table, Run run) {
  for (int i = 0; i < wordLength; ++i) {
    if (table[run.x + i * run.dx][run.y + i * run.dy] != targetWord[i]) return false;
  }
  return true;
}

// Marks are compared first: most runs fail there, before any letter is read.
bool scoreRun(const LetterGrid& table, MarkGrid& pressed, Run run) {
  if (!allMarked(pressed, run) || !spellsWord(table, run)) return false;
  for (int i = 0; i < wordLength; ++i) {
    pressed[run.x + i * run.dx][run.y + i * run.dy] = Mark::scored;
  }
  return true;
}

}  // namespace

void makeTable(LetterGrid& table, MarkGrid& pressed, Random& random) {
  LetterGrid letters(boardSize);
  MarkGrid marks(boardSize);
  for (int x = 0; x < boardSize; ++x) {
    for (int y = 0; y < boardSize; ++y) {
      letters[x][y] = drawLetter(random);
      marks[x][y] = Mark::unmarked;
    }
  }
  table = std::move(letters);
  pressed = std::move(marks);
  putnu(table, random);
  putnu(table, random);
}

void putnu(LetterGrid& table, Random& random) {
  const bool down = drawBetween(random, 0, 1) == 1;
  const int lastStart = boardSize - wordLength;
  if (down) {
    const int x0 = drawBetween(random, 0, boardSize - 1);
    const int y0 = drawBetween(random, 0, lastStart);
    for (int i = 0; i < wordLength; ++i) table[x0][y0 + i] = targetWord[i];
  } else {
    const int x0 = drawBetween(random, 0, lastStart);
    const int y0 = drawBetween(random, 0, boardSize - 1);
    for (int i = 0; i < wordLength; ++i) table[x0 + i][y0] = targetWord[i];
  }
}

// The scan order decides which of two crossing copies scores when both are
// completed at once: smaller i first, then smaller j, down before across.
int pointCheck(const LetterGrid& table, MarkGrid& pressed) {
  const int lastStart = boardSize - wordLength;
  int scored = 0;
  for (int i = 0; i < boardSize; ++i) {
    for (int j = 0; j <= lastStart; ++j) {
      scored += scoreRun(table, pressed, Run{i, j, 0, 1});
      scored += scoreRun(table, pressed, Run{j, i, 1, 0});
    }
  }
  return scored;
}

}  // namespace nuukan
