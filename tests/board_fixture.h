#pragma once

#include <string_view>
#include <vector>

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
      const bool given = y < static_cast<int>(rows.size()) && x < static_cast<int>(rows[y].size());
      state.table[x][y] = given ? rows[y][x] : U'ソ';
      state.pressed[x][y] = Mark::unmarked;
    }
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

}  // namespace nuukan::testing
