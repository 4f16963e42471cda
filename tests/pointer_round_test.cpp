// A whole session played with the pointer and the two keys the game names,
// frame by frame, against the display lists it drew when the game had no
// keyboard cursor: whatever is added for keys alone must leave every item of
// every frame of such a session as it was.
//
// The lists are kept as the items that changed from one frame to the next.
// Should the look of a screen change on purpose, NUUKAN_WRITE_LISTS=FILE
// writes the lists of this session to FILE, to be read and checked in again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "frame/frame.h"
#include "screens/play_screen.h"
#include "shell/latches.h"
#include "temp_folder.h"

namespace nuukan {
namespace {

// Two decimals: the orbit's cosines may differ in their last bits from one
// C library to another.
std::string number(double value) {
  char formatted[32];
  std::snprintf(formatted, sizeof formatted, "%.2f", value);
  return formatted;
}

std::string escaped(const std::string& string) {
  std::string out;
  for (const char c : string) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

std::string paintOf(const Paint& paint) {
  return paint.fill + " " + paint.outline + " " + std::to_string(paint.width);
}

std::string boxOf(const Box& box) {
  return number(box.x0) + " " + number(box.y0) + " " + number(box.x1) + " " + number(box.y1);
}

std::string lineOf(const Item& item) {
  const std::string group = item.group == Group::texts ? "texts " : "table ";
  if (const auto* text = std::get_if<Text>(&item.shape)) {
    return group + "text " + number(text->centre.x) + " " + number(text->centre.y) + " \"" +
           escaped(text->string) + "\" " + text->colour + " \"" + text->family + "\" " +
           std::to_string(text->size);
  }
  if (const auto* rectangle = std::get_if<Rectangle>(&item.shape)) {
    return group + "rectangle " + boxOf(rectangle->box) + " " + paintOf(rectangle->paint);
  }
  if (const auto* oval = std::get_if<Oval>(&item.shape)) {
    return group + "oval " + boxOf(oval->box) + " " + paintOf(oval->paint);
  }
  const auto& picture = std::get<Picture>(item.shape);
  return group + "picture " + (picture.name == PictureName::tensin ? "tensin " : "timer_nu ") +
         number(picture.centre.x) + " " + number(picture.centre.y);
}

// Rows of the boards laid down after each deal, top to bottom.
const std::vector<std::u32string_view> firstBoard = {
    U"ヌーカンソソソヌソソソソ", U"ソソソソソソソーソソソソ", U"ソソソソソソソカソソソソ",
    U"ソソンカーヌソンソソソソ", U"ソソソソソソソソソソソソ", U"ソソソソソヌーカンソソソ"};
const std::vector<std::u32string_view> secondBoard = {
    U"ソソソソソソソソソソソヌ", U"ソソソソソソソソソソソー", U"ソヌーカンソソソソソソカ",
    U"ソソソソソソソソソソソン"};

class PointerRound : public ::testing::Test {
 protected:
  void frame() {
    main(state, canvas, {random, store});
    record();
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }
  void moveTo(int x, int y) { mouseMove(state, x, y); }
  void click(int x, int y) {
    moveTo(x, y);
    press(state);
    frame();
    release(state);
    frame();
  }
  void clickCell(int x, int y) { click(75 + 50 * x, 75 + 50 * y); }
  void key(const char* name) {
    keyDown(state, name);
    frame();
  }
  // The board dealt by the frame just run, replaced before any frame draws
  // it: the letters of a deal come from the standard library's random
  // distributions, which differ between the libraries the game is built with.
  void layBoard(const std::vector<std::u32string_view>& rows) {
    state.table = testing::stateWithBoard(rows).table;
  }

  void record() {
    ++frameNumber;
    const std::vector<Item>& items = canvas.items();
    std::string changes;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const std::string line = lineOf(items[i]);
      if (i < previous.size() && previous[i] == line) continue;
      changes += std::to_string(i) + " " + line + "\n";
      if (i < previous.size()) previous[i] = line;
      else previous.push_back(line);
    }
    if (changes.empty() && items.size() == previous.size()) return;
    previous.resize(items.size());
    lists << "frame " << frameNumber << ", " << items.size() << " items\n" << changes;
  }

  void playTheSession() {
    frames(5);
    moveTo(60, 60);  // the font button: pressed, held, released
    press(state);
    frames(3);
    release(state);
    frames(2);
    moveTo(200, 200);  // a press beside the button, dragged onto it
    press(state);
    frame();
    moveTo(62, 58);
    frames(2);
    release(state);
    frame();
    click(700, 400);
    key("a");
    key("Shift_L");
    key("Return");
    layBoard(firstBoard);
    frames(3);

    for (int x = 0; x < 4; ++x) clickCell(x, 0);  // a copy across, scored
    clickCell(5, 3);                              // a wrong letter
    clickCell(1, 0);                              // a scored cell
    for (auto [x, y] : {std::pair{50, 300}, {650, 300}, {300, 50}, {300, 650}, {900, 600}}) {
      click(x, y);
    }
    for (int step = 0; step <= 24; ++step) {  // the pointer sweeps the board
      moveTo(40 + 26 * step, 60 + 24 * step);
      frame();
    }
    press(state);  // held while it moves: marks the first cell only
    moveTo(325, 325);
    frame();
    moveTo(375, 325);
    frames(2);
    release(state);
    frame();
    for (int y = 0; y < 4; ++y) clickCell(7, y);  // a copy down
    key("Tab");
    key("Return");
    layBoard(secondBoard);
    frames(2);
    for (int x = 1; x < 5; ++x) clickCell(x, 2);
    for (int y = 0; y < 4; ++y) clickCell(11, y);
    key("Escape");  // the round abandoned
    frames(4);

    key("Return");
    layBoard(firstBoard);
    for (int y = 0; y < 4; ++y) clickCell(7, y);
    while (state.index == playScreen) frame();
    frames(5);
    key("Escape");  // ignored on the result screen
    key("Return");
    frames(5);
  }

  testing::TempFolder folder;
  std::ostringstream errors;
  HighScoreStore store{folder.path() / "dorozeroda" / "high.txt", testing::linesInto(errors)};
  Random random{5};
  GameState state;
  Canvas canvas;
  std::ostringstream lists;
  std::vector<std::string> previous;
  long frameNumber = 0;
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(PointerRound, DrawsEveryFrameAsTheGameWithoutAKeyboardCursorDid) {
  playTheSession();
  ASSERT_EQ(state.index, titleScreen);
  ASSERT_EQ(errors.str(), "");

  if (const char* file = std::getenv("NUUKAN_WRITE_LISTS")) {
    std::ofstream(file, std::ios::binary) << lists.str();
    GTEST_SKIP() << "wrote the lists to " << file;
  }
  std::ifstream in(NUUKAN_POINTER_ROUND_LISTS, std::ios::binary);
  ASSERT_TRUE(in) << "cannot read " << NUUKAN_POINTER_ROUND_LISTS;
  const std::vector<std::string> expected = linesOf({std::istreambuf_iterator<char>(in), {}});
  const std::vector<std::string> drawn = linesOf(lists.str());

  // Each line is one item of one frame, under the line naming the frame.
  int differences = 0;
  for (std::size_t i = 0; i < std::max(expected.size(), drawn.size()) && differences < 10; ++i) {
    const std::string want = i < expected.size() ? expected[i] : "(nothing)";
    const std::string got = i < drawn.size() ? drawn[i] : "(nothing)";
    if (want == got) continue;
    ADD_FAILURE() << "line " << i + 1 << "\n  kept:  " << want << "\n  drawn: " << got;
    ++differences;
  }
  EXPECT_EQ(drawn.size(), expected.size());
}

}  // namespace
}  // namespace nuukan
