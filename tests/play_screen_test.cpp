/*
 * Tests the play screen's geometry and drawing. cellAt and cellBox map between pointer pixels and
 * a 12 × 12 board of 50-pixel squares whose corner is at (50, 50). The PlayFrame fixture feeds
 * clicks through GameState's pointer fields, runs playFrame, and reads back the canvas items by
 * index. The countdown cases pin the number shown for given timer values.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "screens/play_screen.h"
#include "shell/canvas.h"
#include "shell/drawing.h"

namespace nuukan {
namespace {

using testing::across;
using testing::markCells;
using testing::stateWithBoard;

// One pointer position and the cell it should hit, or nullopt when it falls off the board.
struct CellCase {
  int x;
  int y;
  std::optional<Cell> cell;
};

void PrintTo(const CellCase& c, std::ostream* out) {
  *out << "(" << c.x << ", " << c.y << ") -> ";
  if (c.cell) {
    *out << "cell (" << c.cell->x << ", " << c.cell->y << ")";
  } else {
    *out << "off the board";
  }
}

class CellAt : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellAt, MapsPointerPixelsToCells) {
  EXPECT_EQ(cellAt(GetParam().x, GetParam().y), GetParam().cell);
}

// The board runs from pixel 50 to 649 on each axis. 50 and 650 both fall off, because a point
// exactly on the outer edge belongs to no cell. 100 starts cell 1.
INSTANTIATE_TEST_SUITE_P(PlayScreen, CellAt,
                         ::testing::Values(CellCase{51, 51, Cell{0, 0}}, CellCase{75, 75, Cell{0, 0}},
                                           CellCase{99, 99, Cell{0, 0}}, CellCase{100, 75, Cell{1, 0}},
                                           CellCase{649, 300, Cell{11, 5}}, CellCase{300, 649, Cell{5, 11}},
                                           CellCase{649, 649, Cell{11, 11}}, CellCase{50, 300, std::nullopt},
                                           CellCase{650, 300, std::nullopt}, CellCase{300, 50, std::nullopt},
                                           CellCase{300, 650, std::nullopt}, CellCase{0, 0, std::nullopt},
                                           CellCase{-75, 75, std::nullopt},
                                           CellCase{1000, 500, std::nullopt}));

// Each box is 50 pixels square at 50 + 50 × index. For example, cell (11, 3) gives x0 = 600 and y0
// = 200. The loop checks that a box's centre maps back to its own cell.
TEST(CellBox, IsTheCellsSquareOnTheBoard) {
  EXPECT_EQ(cellBox({0, 0}), (Box{50, 50, 100, 100}));
  EXPECT_EQ(cellBox({11, 3}), (Box{600, 200, 650, 250}));
  for (int x = 0; x < boardSize; ++x) {
    const Box box = cellBox({x, 4});
    EXPECT_EQ(cellAt(static_cast<int>(box.x0) + 25, static_cast<int>(box.y0) + 25), (Cell{x, 4}));
  }
}

class PlayFrame : public ::testing::Test {
 protected:
  // nowPress is true for exactly one frame and is cleared afterwards, so each call is a single
  // press. Later frames do not press again.
  void click(int x, int y) {
    state.mouseX = x;
    state.mouseY = y;
    state.nowPress = true;
    frame();
    state.nowPress = false;
  }
  // The canvas's text and table items are removed before each playFrame, so the item indexes used
  // below count from this frame's first item.
  void frame() {
    delText(canvas);
    delTable(canvas);
    playFrame(state, canvas);
  }
  const Item& item(std::size_t i) const { return canvas.items().at(i); }
  // Items 0 to 3 are the badge and the countdown; then a rectangle and its
  // letter for each cell, column by column.
  const Rectangle& cellRectangle(int x, int y) const {
    // For example, cell (11, 1) gives 4 + 2 × (11 × 12 + 1) = 270 for its rectangle, and its
    // letter is 271.
    return std::get<Rectangle>(item(4 + 2 * (x * boardSize + y)).shape);
  }
  const Text& cellLetter(int x, int y) const {
    return std::get<Text>(item(5 + 2 * (x * boardSize + y)).shape);
  }

  // The first row spells ヌーカン from cell (0, 0) to (3, 0). The other rows are filled with ソ apart
  // from a few cells.
  GameState state = stateWithBoard({U"ヌーカンソソソソソソソヌ", U"ソソソソソソソソソソソー"});
  Canvas canvas;
};

TEST_F(PlayFrame, DrawsBadgeCountdownAndBoardInOrder) {
  state.point = 7;
  state.timer = 0.14;
  frame();

  // 292 = 4 badge and countdown items + 2 × 144 cells.
  ASSERT_EQ(canvas.items().size(), 292u);
  EXPECT_EQ(item(0), (Item{Group::table, Oval{{700, 50, 1050, 150}, {"white", "black", 3}}}));
  EXPECT_EQ(item(1), (Item{Group::texts, Text{{875, 100}, "7ポイント!", "black", state.font, 30}}));
  EXPECT_EQ(item(2), (Item{Group::table, Picture{{900, 500}, PictureName::timer_nu}}));
  EXPECT_EQ(item(3), (Item{Group::texts, Text{{800, 500}, "60", "red", state.font, 50}}));
  EXPECT_EQ(item(4), (Item{Group::table, Rectangle{{50, 50, 100, 100}, {"white", "#888", 2}}}));
  EXPECT_EQ(item(5), (Item{Group::texts, Text{{75, 75}, "ヌ", "black", state.font, 30}}));
  // Within a column the rows run top to bottom.
  EXPECT_EQ(cellLetter(11, 1).centre, (Point{625, 125}));
  EXPECT_EQ(cellLetter(11, 1).string, "ー");
  EXPECT_EQ(cellRectangle(0, 1).box, (Box{50, 100, 100, 150}));
  EXPECT_EQ(cellLetter(3, 0).string, "ン");
}

TEST_F(PlayFrame, AClickTurnsItsCellRedWithAWhiteLetterInTheSameFrame) {
  click(100, 75);
  // The mark shows in the same frame's rectangle, so playFrame handles the press before it draws
  // the board.
  EXPECT_EQ(state.pressed[1][0], Mark::marked);
  EXPECT_EQ(cellRectangle(1, 0).paint.fill, "red");
  EXPECT_EQ(cellLetter(1, 0).colour, "white");
  EXPECT_EQ(cellRectangle(0, 0).paint.fill, "white");
  click(100, 75);
  EXPECT_EQ(state.pressed[1][0], Mark::marked) << "a second click does not unmark";
}

TEST_F(PlayFrame, ClicksOnTheBoardsEdgeOrOffItMarkNothing) {
  // The points are the board's four outer edges and the countdown area, none of which maps to a
  // cell.
  for (auto [x, y] : {std::pair{50, 300}, {650, 300}, {300, 50}, {300, 650}, {800, 500}}) {
    click(x, y);
  }
  for (const auto& column : state.pressed) {
    for (Mark mark : column) EXPECT_EQ(mark, Mark::unmarked);
  }
}

TEST_F(PlayFrame, PointerWithoutAPressMarksNothing) {
  state.mouseX = 75;
  state.mouseY = 75;
  frame();
  EXPECT_EQ(state.pressed[0][0], Mark::unmarked);
}

TEST_F(PlayFrame, CompletedCopyScoresNowAndShowsInTheBadgeNextFrame) {
  // Three of the four letters are marked first, so the click on (3, 0) at pixel 225 completes the
  // copy.
  markCells(state, {{0, 0}, {1, 0}, {2, 0}});
  click(225, 75);
  EXPECT_EQ(state.point, 1);
  // The badge is item 1, drawn before the board, so in the frame that scored it still shows the
  // old point.
  EXPECT_EQ(std::get<Text>(item(1).shape).string, "0ポイント!");
  frame();
  EXPECT_EQ(std::get<Text>(item(1).shape).string, "1ポイント!");
  EXPECT_EQ(cellRectangle(3, 0).paint.fill, "red") << "scored cells look like marked ones";
}

TEST_F(PlayFrame, AClickOnAScoredCellChangesNothing) {
  // The scored cells are set directly. Clicking one must neither change its mark nor score again.
  markCells(state, across(0, 0), Mark::scored);
  click(75, 75);
  EXPECT_EQ(state.pressed[0][0], Mark::scored);
  EXPECT_EQ(state.point, 0);
}

struct CountdownCase {
  double timer;
  int shown;
};

void PrintTo(const CountdownCase& c, std::ostream* out) {
  *out << "clock " << c.timer << " shows " << c.shown;
}

class Countdown : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(Countdown, ShowsTheWholeSecondsLeft) {
  EXPECT_EQ(countdown(GetParam().timer), GetParam().shown);
}

// The shown number drops just past each multiple of ten. 10 still shows 60 but 10.01 shows 59, and
// 600.04 shows 0.
INSTANTIATE_TEST_SUITE_P(PlayScreen, Countdown,
                         ::testing::Values(CountdownCase{0.14, 60}, CountdownCase{10, 60},
                                           CountdownCase{10.01, 59}, CountdownCase{20, 59}, CountdownCase{590, 2},
                                           CountdownCase{590.1, 1}, CountdownCase{599.9, 1},
                                           CountdownCase{600.04, 0}));

}  // namespace
}  // namespace nuukan
