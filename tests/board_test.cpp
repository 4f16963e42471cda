/*
 * Tests the board rules: how pointCheck scores marked runs, how makeTable deals a board, and how
 * putnu places the hidden word. Scoring boards are built from rows of text, where the row gives y
 * and the character's place in the row gives x, so table[x][y] holds it. across and down give the
 * four cells of a run from a starting cell. Each case checks the points gained, the exact set of
 * cells left scored, and that a second call adds nothing.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "board/board.h"
#include "board_fixture.h"
#include "shell/game_state.h"

namespace nuukan {
namespace {

using testing::across;
using testing::down;
using testing::markCells;
using testing::stateWithBoard;

// One scoring scenario. The marked cells are set to marked and the alreadyScored cells to scored
// before pointCheck runs. pointsGained is the expected return, and scoredAfter lists only the
// newly scored cells.
struct ScoringCase {
  const char* name;
  std::vector<std::u32string_view> rows;
  std::vector<std::pair<int, int>> marked;
  std::vector<std::pair<int, int>> alreadyScored;
  int pointsGained;
  std::vector<std::pair<int, int>> scoredAfter;  // cells that must read scored
};

void PrintTo(const ScoringCase& c, std::ostream* out) { *out << c.name; }

class PointCheck : public ::testing::TestWithParam<ScoringCase> {};

TEST_P(PointCheck, ScoresCompletedCopies) {
  const ScoringCase& c = GetParam();
  GameState state = stateWithBoard(c.rows);
  markCells(state, c.marked);
  markCells(state, c.alreadyScored, Mark::scored);
  // Starting from 5 instead of 0 shows that the call returns just the points gained, which the
  // caller adds to its total.
  state.point = 5;

  state.point += pointCheck(state.table, state.pressed);

  EXPECT_EQ(state.point, 5 + c.pointsGained);
  std::set<std::pair<int, int>> scored(c.scoredAfter.begin(), c.scoredAfter.end());
  scored.insert(c.alreadyScored.begin(), c.alreadyScored.end());
  for (int x = 0; x < boardSize; ++x) {
    for (int y = 0; y < boardSize; ++y) {
      // Every cell is checked both ways, so a marked cell in a run that did not score must not
      // read scored.
      EXPECT_EQ(state.pressed[x][y] == Mark::scored, scored.contains({x, y})) << x << "," << y;
    }
  }

  // Repeats the call over the same marks: the completed cells now read scored rather than marked,
  // and must earn nothing more.
  state.point += pointCheck(state.table, state.pressed);
  EXPECT_EQ(state.point, 5 + c.pointsGained) << "a copy scores only once";
}

const std::u32string_view word = U"ヌーカン";

// a is taken by value, so the caller's list stays as it was while the copy is extended.
std::vector<std::pair<int, int>> both(std::vector<std::pair<int, int>> a,
                                      const std::vector<std::pair<int, int>>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Board, PointCheck,
    ::testing::Values(
        ScoringCase{"AcrossCopyFullyMarked", {U"", U"ソヌーカン"}, across(1, 1), {}, 1, across(1, 1)},
        ScoringCase{"DownCopyFullyMarked", {U"", U"", U"ソソソヌ", U"ソソソー", U"ソソソカ", U"ソソソン"},
                    down(3, 2), {}, 1, down(3, 2)},
        ScoringCase{"CopyAtTheBottomRightCorner",
                    {U"", U"", U"", U"", U"", U"", U"", U"", U"", U"", U"", U"ソソソソソソソソヌーカン"},
                    across(8, 11), {}, 1, across(8, 11)},
        ScoringCase{"ThreeOfFourMarked", {U"ヌーカン"}, {{0, 0}, {1, 0}, {2, 0}}, {}, 0, {}},
        ScoringCase{"MarksInAnyOrderStillScore", {U"ヌーカン"}, {{3, 0}, {1, 0}, {0, 0}, {2, 0}}, {}, 1,
                    across(0, 0)},
        ScoringCase{"BackwardsCopy", {U"ンカーヌ"}, across(0, 0), {}, 0, {}},
        ScoringCase{"UpwardsCopy", {U"ン", U"カ", U"ー", U"ヌ"}, down(0, 0), {}, 0, {}},
        ScoringCase{"DiagonalCopy", {U"ヌ", U"ソー", U"ソソカ", U"ソソソン"},
                    {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {}, 0, {}},
        ScoringCase{"MarkedCellsThatSpellNothing", {U"ヌーカソ"}, across(0, 0), {}, 0, {}},
        ScoringCase{"TwoCopiesSideBySide", {U"ヌーカンヌーカン"},
                    both(across(0, 0), across(4, 0)), {}, 2, both(across(0, 0), across(4, 0))},
        // Column 0 reads ヌーカン down and row 0 reads ヌーカン across; they
        // share cell (0, 0), already scored by a copy that crossed them.
        ScoringCase{"CopySharingAnAlreadyScoredCell", {U"ヌーカン", U"ー", U"カ", U"ン"},
                    {{1, 0}, {2, 0}, {3, 0}}, {{0, 0}}, 0, {}},
        // Both copies are complete in the same call: at i = 0, j = 0 the down
        // run of column 0 comes before the across run of row 0, and takes the
        // shared cell.
        ScoringCase{"CrossingCopiesDownFirstAtTheSamePlace", {U"ヌーカン", U"ー", U"カ", U"ン"},
                    both(across(0, 0), down(0, 0)), {}, 1, down(0, 0)},
        // The across copy in row 1 (i = 1) comes before the down copy in
        // column 3 (i = 3); they share the cell (3, 1).
        ScoringCase{"CrossingCopiesSmallerRowOrColumnFirst",
                    {U"ソソソヌ", U"ソソヌーカン", U"ソソソカ", U"ソソソン"},
                    both(across(2, 1), down(3, 0)), {}, 1, across(2, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// The first call scores the down copy, which takes the shared cell (0, 0) as scored. The second
// marking sets the other cells of both copies to marked again. (0, 0) still reads scored, so
// neither run is wholly marked and the score stays at 1.
TEST(PointCheck, CrossingWordThatLostItsCellNeverScores) {
  GameState state = stateWithBoard({U"ヌーカン", U"ー", U"カ", U"ン"});
  markCells(state, across(0, 0));
  markCells(state, down(0, 0));
  state.point += pointCheck(state.table, state.pressed);
  ASSERT_EQ(state.point, 1);
  markCells(state, {{0, 1}, {0, 2}, {0, 3}, {1, 0}, {2, 0}, {3, 0}});
  state.point += pointCheck(state.table, state.pressed);
  EXPECT_EQ(state.point, 1);
}

TEST(MakeTable, DealsFreshBoardsOfPoolLettersWithTheWordHidden) {
  const std::set<Letter> pool(letterPool.begin(), letterPool.end());
  Random random(2024);
  GameState state;
  for (int deal = 0; deal < 500; ++deal) {
    makeTable(state.table, state.pressed, random);
    ASSERT_EQ(state.table.size(), static_cast<std::size_t>(boardSize));
    ASSERT_EQ(state.pressed.size(), static_cast<std::size_t>(boardSize));
    bool found = false;
    for (int x = 0; x < boardSize; ++x) {
      for (int y = 0; y < boardSize; ++y) {
        ASSERT_TRUE(pool.contains(state.table[x][y]));
        ASSERT_EQ(state.pressed[x][y], Mark::unmarked);
        // Each flag starts false when a run from this cell would pass the edge, and && then skips
        // the table reads, so no index reaches boardSize.
        bool acrossHere = x + wordLength <= boardSize, downHere = y + wordLength <= boardSize;
        for (int i = 0; i < wordLength; ++i) {
          acrossHere = acrossHere && state.table[x + i][y] == word[i];
          downHere = downHere && state.table[x][y + i] == word[i];
        }
        found = found || acrossHere || downHere;
      }
    }
    ASSERT_TRUE(found) << "deal " << deal;
    // Marks made on this board must be gone after the next deal.
    state.pressed[deal % boardSize][(deal / boardSize) % boardSize] = Mark::marked;
  }
}

TEST(Putnu, ReachesEveryPlacementInBothDirectionsAboutEqually) {
  Random random(99);
  std::set<std::tuple<bool, int, int>> placements;
  int downs = 0;
  const int draws = 20000;
  for (int n = 0; n < draws; ++n) {
    GameState state = stateWithBoard({});
    putnu(state.table, random);
    int found = 0;
    for (int x = 0; x < boardSize; ++x) {
      for (int y = 0; y < boardSize; ++y) {
        // Only cells holding the word's first letter are looked at. found must end at 1, so there
        // is one such cell per draw, and whether the cell below holds the second letter gives the
        // direction.
        if (state.table[x][y] != word[0]) continue;
        const bool isDown = y + 1 < boardSize && state.table[x][y + 1] == word[1];
        placements.emplace(isDown, x, y);
        downs += isDown;
        ++found;
      }
    }
    ASSERT_EQ(found, 1);
  }
  // For a four-letter word on a board twelve cells wide, there are nine starting places on each of
  // twelve lines in each direction: 2 × 9 × 12 = 216.
  EXPECT_EQ(placements.size(), 216u);
  // The down placements must be within 1,000 of 10,000, half of the 20,000 draws.
  EXPECT_NEAR(downs, draws / 2, draws / 20);
}

}  // namespace
}  // namespace nuukan
