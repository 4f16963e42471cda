#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "screens/play_screen.h"
#include "shell/game_state.h"

namespace nuukan::testing {

// A state holding a board drawn as it looks on screen: one string a row, top
// to bottom, one letter a cell; rows left out and short rows are filled with
// the decoy ソ, which spells nothing. Every mark starts unmarked.
inline GameState stateWithBoard(const std::vector<std::u32string_view>& rows) {
  GameState state;
  state.table.assign(boardSize, {});
  state.pressed.assign(boardSize, {});
  for (int x = 0; x < boardSize; ++x) {
    for (int y = 0; y < boardSize; ++y) {
      state.table[x][y] = U'ソ';
      state.pressed[x][y] = Mark::unmarked;
    }
  }
  // Row by row, each as far as it goes: g++ 12 at -O3 sees a row past the
  // vector's end in an index checked inside the loop over the whole board.
  const std::size_t givenRows = std::min(rows.size(), static_cast<std::size_t>(boardSize));
  for (std::size_t y = 0; y < givenRows; ++y) {
    const std::size_t given = std::min(rows[y].size(), static_cast<std::size_t>(boardSize));
    for (std::size_t x = 0; x < given; ++x) state.table[x][y] = rows[y][x];
  }
  return state;
}

inline void markCells(GameState& state, const std::vector<std::pair<int, int>>& cells,
                      Mark mark = Mark::marked) {
  for (auto [x, y] : cells) state.pressed[x][y] = mark;
}

inline std::vector<std::pair<int, int>> across(int x0, int y0) {
  return {{x0, y0}, {x0 + 1, y0}, {x0 + 2, y0}, {x0 + 3, y0}};
}

inline std::vector<std::pair<int, int>> down(int x0, int y0) {
  return {{x0, y0}, {x0, y0 + 1}, {x0, y0 + 2}, {x0, y0 + 3}};
}

// The first copy of the word on the board, as a player's eye finds it:
// across before down, its cells in reading order; none on a board without.
inline std::vector<Cell> firstCopy(const LetterGrid& table) {
  for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
    for (int x = 0; x + dx * (wordLength - 1) < boardSize; ++x) {
      for (int y = 0; y + dy * (wordLength - 1) < boardSize; ++y) {
        std::vector<Cell> cells;
        for (int i = 0; i < wordLength; ++i) {
          if (table[x + i * dx][y + i * dy] == targetWord[i]) cells.push_back({x + i * dx, y + i * dy});
        }
        if (cells.size() == wordLength) return cells;
      }
    }
  }
  return {};
}

}  // namespace nuukan::testing
