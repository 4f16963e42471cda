/*
 * Drives the play screen one frame at a time and checks the keyboard cursor: arrows and keypad
 * arrows move it inside the board, Space marks the cell under it, pointer motion over the board
 * hides it, and a ring is drawn round it. Input is queued with keyDown, mouseMove, press and
 * release, and only the next frame() acts on it, so each case sends all its lines before one final
 * frame. The ring is read back from the canvas as whatever follows the board's items. Cell marks
 * are compared over the whole board. A last fixture starts from a fresh game and scores a word
 * with keys alone.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board_fixture.h"
#include "frame/frame.h"
#include "screens/play_screen.h"
#include "shell/latches.h"
#include "temp_folder.h"

namespace nuukan {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// ringDrawn treats every canvas item past this count as the ring. With four leading items and two
// per cell, as OnAMarkedCell indexes them, a 12 × 12 board ends at 4 + 2 × 144 = 292.
constexpr std::size_t boardItems = 292;
// The four bars that ringAround builds.
constexpr std::size_t ringItems = 4;

// The four bars of the ring round a cell, just inside its grey outline.
std::vector<Item> ringAround(Cell cell) {
  const Box box = cellBox(cell);
  const Paint black{"black", "black", 0};
  const auto bar = [&](double x0, double y0, double x1, double y1) {
    return Item{Group::table, Rectangle{{box.x0 + x0, box.y0 + y0, box.x0 + x1, box.y0 + y1}, black}};
  };
  // Offsets are from the cell box's top-left corner. Top and bottom span 1 to 49 across, while the
  // sides run only from 5 to 45 down, so no bar overlaps another and each is 4 pixels thick.
  return {bar(1, 1, 49, 5), bar(1, 45, 49, 49), bar(1, 5, 5, 45), bar(45, 5, 49, 45)};
}

// Frames of the play screen, run by the frame routine, on a board of decoys
// that spells nothing.
class KeyboardPlay : public ::testing::Test {
 protected:
  // The fixture starts directly on the play screen with the timer already set, so the very first
  // frame() is a play frame.
  KeyboardPlay() {
    state.index = playScreen;
    state.timer = 100;
  }
  // Every frame draws into the same canvas, with the random source and the high-score store held
  // below.
  void frame() { main(state, canvas, {random, store}); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }
  void keys(std::initializer_list<const char*> names) {
    for (const char* name : names) keyDown(state, name);
  }
  // The pointer goes to 75 + 50 × the cell index, so cell (3, 3) is reached at (225, 225).
  void pointerOver(int x, int y) { mouseMove(state, 75 + 50 * x, 75 + 50 * y); }
  // Press and release both land before the next frame, and that frame is what marks the cell.
  void clickCell(int x, int y) {
    pointerOver(x, y);
    press(state);
    release(state);
  }
  // What one line of a case's input sends: a key by its X11 name, or
  // "frame", "over X Y" (the pointer moves over a cell), "off" (it moves
  // beside the board), "click X Y".
  void send(const std::string& line) {
    // For "over 3 3" the stream yields the word "over", x 3 and y 3. For a key name the number
    // reads fail, so x and y stay 0 and go unused.
    std::istringstream words(line);
    std::string word;
    int x = 0;
    int y = 0;
    words >> word >> x >> y;
    if (word == "frame") frame();
    else if (word == "over") pointerOver(x, y);
    else if (word == "off") mouseMove(state, 900, 600);
    else if (word == "click") clickCell(x, y);
    else keyDown(state, word);
  }
  // This is empty when the canvas holds no more than the board, so a hidden cursor must add
  // nothing after the board's items.
  std::vector<Item> ringDrawn() const {
    const auto& items = canvas.items();
    if (items.size() <= boardItems) return {};
    return {items.begin() + boardItems, items.end()};
  }

  // The store's file lives in the temporary folder, and its error lines go to errors; members are
  // built in this order.
  testing::TempFolder folder;
  std::ostringstream errors;
  HighScoreStore store{folder.path() / "high.txt", testing::linesInto(errors)};
  Random random{3};
  GameState state = testing::stateWithBoard({});
  Canvas canvas;
};

// One row of the table below: the marks laid first, the input sent line by line, then the expected
// cursor cell, whether the cursor shows, and the full set of marks.
struct CursorCase {
  const char* name;
  Cells marked;  // before the input, besides the scored cell (5, 5) when asked
  bool fiveFiveScored;
  std::vector<std::string> input;  // a frame runs after the last line
  Cell cursor;
  bool shown;
  Cells markedAfter;  // every cell marked 1 afterwards
};

// Lets gtest print each case by its name.
void PrintTo(const CursorCase& c, std::ostream* out) { *out << c.name; }

class Cursor : public KeyboardPlay, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(Cursor, MovesMarksShowsAndHides) {
  const CursorCase& c = GetParam();
  // The marks go straight into the state before any frame, so they count as already made.
  testing::markCells(state, c.marked);
  if (c.fiveFiveScored) state.pressed[5][5] = Mark::scored;

  for (const std::string& line : c.input) send(line);
  // The input only queues, and this frame is what applies it.
  frame();

  EXPECT_EQ((Cell{state.cursorX, state.cursorY}), c.cursor);
  EXPECT_EQ(state.cursorShown, c.shown);
  // The ring must be the last items drawn, and with a hidden cursor nothing may follow the board.
  EXPECT_EQ(ringDrawn(), c.shown ? ringAround(c.cursor) : std::vector<Item>{}) << "drawn last, or not at all";
  for (int x = 0; x < boardSize; ++x) {
    for (int y = 0; y < boardSize; ++y) {
      // A cell is expected unmarked unless it is listed, marked if it is listed, and scored at (5,
      // 5) when the case asks; the scored mark wins over a listing.
      Mark want = Mark::unmarked;
      for (auto [mx, my] : c.markedAfter) {
        if (mx == x && my == y) want = Mark::marked;
      }
      if (c.fiveFiveScored && x == 5 && y == 5) want = Mark::scored;
      EXPECT_EQ(state.pressed[x][y], want) << "cell (" << x << ", " << y << ")";
    }
  }
}

// The cursor starts hidden at (5, 5). Three Rights and a Down before one frame give (8, 6). Seven
// Lefts from x 5 stop at 0, and in ItLeavesAnEdgeWithTheFirstStepBack the eighth Left is not
// stored up, so a single Right reaches x 1. Lower-case "left" and capital "Space" are not cursor
// keys, and neither are the keypad's 5 and Home. A click hides the cursor but still marks its own
// cell alongside the one Space marks.
INSTANTIATE_TEST_SUITE_P(
    KeyboardCursor, Cursor,
    ::testing::Values(
        CursorCase{"HiddenInTheMiddleUntilAKey", {}, false, {}, {5, 5}, false, {}},
        CursorCase{"KeysThatAreNotCursorKeysLeaveItHidden", {}, false,
                   {"a", "Shift_L", "KP_5", "KP_Home", "Tab", "Return", "frame", "left", "Space"}, {5, 5}, false, {}},
        CursorCase{"EveryMoveBeforeOneFrameCounts", {}, false, {"Right", "Right", "Right", "Down"}, {8, 6}, true, {}},
        CursorCase{"TheKeypadsArrowsMoveItToo", {}, false,
                   {"KP_Left", "KP_Left", "KP_Up", "frame", "KP_Down", "KP_Down", "KP_Down", "KP_Right"},
                   {4, 7}, true, {}},
        CursorCase{"TheLeftAndTopEdgesStopIt", {}, false,
                   {"Left", "Left", "Left", "Left", "Left", "Left", "Left", "Up", "Up", "Up", "Up", "Up", "Up", "Up"},
                   {0, 0}, true, {}},
        CursorCase{"TheRightAndBottomEdgesStopIt", {}, false,
                   {"Right", "Right", "Right", "Right", "Right", "Right", "Right", "frame", "Down", "Down", "Down",
                    "Down", "Down", "Down", "Down"},
                   {11, 11}, true, {}},
        CursorCase{"ItLeavesAnEdgeWithTheFirstStepBack", {}, false,
                   {"Left", "Left", "Left", "Left", "Left", "Left", "Left", "Left", "Right"}, {1, 5}, true, {}},
        CursorCase{"SpaceMarksAnUnmarkedCell", {}, false, {"space"}, {5, 5}, true, {{5, 5}}},
        CursorCase{"SpaceLeavesAMarkedCellMarked", {{5, 5}}, false, {"space", "frame", "space"}, {5, 5}, true,
                   {{5, 5}}},
        CursorCase{"SpaceLeavesAScoredCellScored", {}, true, {"space"}, {5, 5}, true, {}},
        CursorCase{"SpaceIsSeenByOneFrame", {}, false, {"space", "frame", "Right", "frame", "Down"}, {6, 6}, true,
                   {{5, 5}}},
        // As a click marks the cell of the pointer's latest motion.
        CursorCase{"SpaceMarksTheCellTheCursorReachedByTheFrame", {}, false, {"space", "Up"}, {5, 4}, true,
                   {{5, 4}}},
        CursorCase{"SpaceAndAClickBeforeOneFrameMarkEachTheirCell", {}, false, {"Up", "space", "click 0 11"},
                   {5, 4}, false, {{5, 4}, {0, 11}}},
        CursorCase{"AClickAloneMarksOnlyItsCell", {}, false, {"Right", "frame", "click 2 2"}, {6, 5}, false,
                   {{2, 2}}},
        CursorCase{"ThePointerMovingOverTheBoardHidesIt", {}, false, {"Right", "frame", "over 0 0"}, {6, 5}, false,
                   {}},
        CursorCase{"ThePointerMovingBesideTheBoardLeavesIt", {}, false, {"Right", "frame", "off"}, {6, 5}, true, {}},
        CursorCase{"AKeyAfterThePointerShowsItAgainAtItsPlace", {}, false,
                   {"Right", "frame", "over 3 3", "frame", "frame", "Left"}, {5, 5}, true, {}},
        CursorCase{"SpaceAfterThePointerShowsItAgainAndMarks", {}, false, {"Down", "frame", "over 9 9", "frame",
                   "space"}, {5, 6}, true, {{5, 6}}},
        CursorCase{"TheLatestOfAKeyAndAMotionBeforeOneFrameCounts", {}, false, {"over 1 1", "Up", "Up", "over 2 2"},
                   {5, 3}, false, {}},
        CursorCase{"AMotionThenAKeyBeforeOneFrameShowsIt", {}, false, {"Up", "frame", "over 1 1", "Up"}, {5, 3},
                   true, {}},
        CursorCase{"APointerThatStaysStillDoesNotHideIt", {}, false, {"over 1 1", "frame", "Left", "frame", "frame"},
                   {4, 5}, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The arrows and Space are latched as every key is, match no transition and
// leave every rule of the latch as it was.
TEST_F(KeyboardPlay, CursorKeysAreLatchedAndStartNothing) {
  // Return then Right before one frame: the latch keeps only the latest key, so the arrow wins and
  // no new board is dealt.
  keys({"Return", "Right"});
  frame();
  EXPECT_EQ(state.key, "Right") << "the arrow replaced Return: no deal";
  EXPECT_EQ(state.index, playScreen);
  // Space after Escape replaces it the same way, so the frame stays on the play screen.
  keys({"Escape", "space"});
  frame();
  EXPECT_EQ(state.key, "space");
  EXPECT_EQ(state.index, playScreen);
  // With Escape latched last, the frame leaves for the title.
  keys({"space", "Escape"});
  frame();
  EXPECT_EQ(state.index, titleScreen);
}

TEST_F(KeyboardPlay, ANewBoardAndANewRoundKeepItsPlace) {
  // From (5, 5), two Lefts and a Down give (3, 6).
  keys({"Left", "Left", "Down"});
  frame();
  // Return on the play screen deals a new board, and the cursor keeps its cell.
  keyDown(state, "Return");
  frame();
  EXPECT_EQ((Cell{state.cursorX, state.cursorY}), (Cell{3, 6}));
  frame();
  EXPECT_EQ(ringDrawn(), ringAround({3, 6}));
  // Escape to the title and Return back begin a new round; the ring must still be drawn at (3, 6).
  keyDown(state, "Escape");
  frames(3);
  keyDown(state, "Return");
  frames(2);
  ASSERT_EQ(state.index, playScreen);
  EXPECT_EQ(ringDrawn(), ringAround({3, 6}));
}

TEST_F(KeyboardPlay, OnAMarkedCellTheRingLiesOverTheRedCellAndItsWhiteLetter) {
  keyDown(state, "space");
  frame();
  const auto& items = canvas.items();
  // Exactly the board plus one ring: the ring is appended after every cell.
  ASSERT_EQ(items.size(), boardItems + ringItems);
  // Cells follow the four leading items as a rectangle then a letter, ordered by x then y, so (5,
  // 5) sits at 4 + 2 × (5 × boardSize + 5).
  const std::size_t cell = 4 + 2 * (5 * boardSize + 5);
  // Space marked (5, 5): its rectangle is red and its letter white. Both come before the ring, so
  // the ring lies over them.
  EXPECT_EQ(std::get<Rectangle>(items[cell].shape).paint.fill, "red");
  EXPECT_EQ(std::get<Text>(items[cell + 1].shape).colour, "white");
  EXPECT_EQ(ringDrawn(), ringAround({5, 5}));
}

// A player who sees only the screen: the copy's cells read off the board,
// the cursor walked there with arrows, Space on each.
class KeysAloneRound : public KeyboardPlay {
 protected:
  // Unlike the fixture above, this starts from a default game state on the title, so Return deals
  // a real board.
  KeysAloneRound() { state = GameState{}; }
  // Only presses are queued, with no frames between them, and x is settled before y. The loops end
  // only because keyDown moves the cursor in the state at once.
  void walkTo(Cell cell) {
    while (state.cursorX < cell.x) keyDown(state, "Right");
    while (state.cursorX > cell.x) keyDown(state, "Left");
    while (state.cursorY < cell.y) keyDown(state, "Down");
    while (state.cursorY > cell.y) keyDown(state, "Up");
  }
  std::vector<Cell> firstCopy() const { return testing::firstCopy(state.table); }
  // The score badge is the canvas's second item.
  std::string badge() const { return std::get<Text>(canvas.items().at(1).shape).string; }
};

TEST_F(KeysAloneRound, ScoresACopyAndLeaves) {
  // Three title frames, then Return and two frames, reach the play screen.
  frames(3);
  keyDown(state, "Return");
  frames(2);
  ASSERT_EQ(state.index, playScreen);
  const std::vector<Cell> copy = firstCopy();
  ASSERT_EQ(copy.size(), 4u);
  // Each letter is walked to, then marked with Space, each step with its own frame.
  for (const Cell cell : copy) {
    walkTo(cell);
    frame();
    keyDown(state, "space");
    frame();
  }
  // The point is counted at once, but the badge drawn in that same frame still shows its 0 text;
  // the next frame draws 1.
  EXPECT_EQ(state.point, 1);
  EXPECT_EQ(badge(), "0ポイント!");
  frame();
  EXPECT_EQ(badge(), "1ポイント!");
  // The copy's cells turn from marked to scored.
  for (const Cell cell : copy) EXPECT_EQ(state.pressed[cell.x][cell.y], Mark::scored);
  // Escape from the play screen returns to the title.
  keyDown(state, "Escape");
  frame();
  EXPECT_EQ(state.index, titleScreen);
}

}  // namespace
}  // namespace nuukan
