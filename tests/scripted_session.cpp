// A short session of the game's core as a player would play it, for a memory
// checker to watch: valgrind runs it in make test. Every screen, a font
// change by click and by Space, clicks on and off the board, the keyboard's
// cursor walked and marking, a copy found and scored, a deal, an abandoned
// round, a whole round to the result screen and back.
#include <cstdio>
#include <sstream>
#include <utility>
#include <vector>

#include "screens/play_screen.h"
#include "frame/frame.h"
#include "shell/latches.h"
#include "board_fixture.h"
#include "test_support.h"

namespace nuukan {
namespace {

class Session {
 public:
  void frames(int count) {
    for (int i = 0; i < count; ++i) main(state_, canvas_, {random_, high_.store});
  }
  void key(const char* name) {
    keyDown(state_, name);
    frames(1);
  }
  void clickAt(int x, int y) {
    mouseMove(state_, x, y);
    press(state_);
    frames(1);
    release(state_);
    frames(1);
  }
  void clickCell(Cell cell) {
    const Box box = cellBox(cell);
    clickAt(static_cast<int>(box.x0) + 25, static_cast<int>(box.y0) + 25);
  }
  std::vector<Cell> firstCopy() const { return testing::firstCopy(state_.table); }
  void scoreACopy() {
    for (const Cell cell : firstCopy()) clickCell(cell);
  }
  const GameState& state() const { return state_; }
  std::string errors() const { return high_.errors.str(); }

 private:
  testing::TemporaryStore high_;
  Random random_{11};
  GameState state_;
  Canvas canvas_;
};

int play() {
  Session session;
  session.frames(30);
  session.clickAt(60, 60);  // the font button
  session.key("space");
  session.clickAt(900, 400);
  session.key("Return");
  session.clickAt(75, 75);
  session.clickAt(10, 680);
  for (const char* name : {"Left", "KP_Up", "space", "Right", "Down", "space"}) session.key(name);
  session.scoreACopy();
  session.key("Return");  // a fresh board
  session.scoreACopy();
  session.key("Escape");
  session.frames(30);
  session.key("Return");
  session.scoreACopy();
  session.frames(4400);  // the rest of the minute
  if (session.state().index != resultScreen || session.state().point < 1) {
    std::fprintf(stderr, "scripted session: the round did not end with a copy scored\n");
    return 1;
  }
  session.frames(30);
  session.key("Return");
  session.frames(30);
  if (!session.errors().empty() || session.state().index != titleScreen) {
    std::fprintf(stderr, "scripted session: %s\n", session.errors().c_str());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace nuukan

int main() { return nuukan::play(); }
