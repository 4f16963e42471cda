/*
 * Tests the frame routine main: screen changes on latched keys, a clock that gains 0.14 per frame,
 * the length of a round, and how presses become marks. The Frames fixture keeps one state, canvas,
 * seeded engine and temporary high-score store for the whole test. Each test latches input with
 * keyDown, press, release or mouseMove before it calls frame.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "screens/play_screen.h"
#include "frame/frame.h"
#include "shell/latches.h"
#include "test_support.h"

namespace nuukan {
namespace {

// Runs frames through the game's frame routine, with a store in a folder of
// its own and a seeded random engine.
class Frames : public ::testing::Test {
 protected:
  void frame() { main(state, canvas, {random, high.store}); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Return latched on the title starts a round in the next frame, and the assertion fails the test
  // if it did not.
  void startRound() {
    keyDown(state, "Return");
    frame();
    ASSERT_EQ(state.index, playScreen);
  }

  testing::TemporaryStore high;
  Random random{1};
  GameState state;
  Canvas canvas;
};

TEST_F(Frames, FirstFrameIsTheTitleAndAdvancesTheClock) {
  frame();
  EXPECT_EQ(state.index, titleScreen);
  // 0.14 is one frame's step of the clock.
  EXPECT_DOUBLE_EQ(state.timer, 0.14);
  EXPECT_FALSE(canvas.items().empty());
}

// One transition: the screen, clock and latched key before a frame; the screen and clock after it;
// the key still latched; and whether a deal took place.
struct TransitionCase {
  const char* name;
  int screen;
  double timer;
  const char* key;
  int nextScreen;
  double timerAfter;  // after the frame tail
  const char* keyAfter;
  bool dealt;
};

void PrintTo(const TransitionCase& c, std::ostream* out) { *out << c.name; }

class Transition : public Frames, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(Transition, FollowsTheScreenTable) {
  const TransitionCase& c = GetParam();
  // The board is dealt with (0, 0) marked, so a deal during the frame shows up as that mark being
  // cleared.
  makeTable(state.table, state.pressed, random);
  state.pressed[0][0] = Mark::marked;
  state.index = c.screen;
  state.timer = c.timer;
  state.point = 3;
  state.key = c.key;

  frame();

  EXPECT_EQ(state.index, c.nextScreen);
  EXPECT_NEAR(state.timer, c.timerAfter, 1e-9);
  EXPECT_EQ(state.key, c.keyAfter);
  EXPECT_EQ(state.pressed[0][0] == Mark::unmarked, c.dealt) << "a deal clears every mark";
  // The score goes back to 0 only when the title starts a round; a deal on the play screen keeps
  // it.
  EXPECT_EQ(state.point, c.screen == titleScreen && c.nextScreen == playScreen ? 0 : 3);
}

// Return and Escape are used up when they act. Other keys stay latched, as does Escape on the
// title or result screen. Starting a round sets the clock to 0 before the frame adds 0.14, while a
// deal during play leaves it running.
INSTANTIATE_TEST_SUITE_P(
    Shell, Transition,
    ::testing::Values(
        TransitionCase{"TitleEnterStartsARound", titleScreen, 12, "Return", playScreen, 0.14, "", true},
        TransitionCase{"TitleOtherKeyStaysLatched", titleScreen, 12, "a", titleScreen, 12.14, "a", false},
        TransitionCase{"TitleEscapeIsIgnored", titleScreen, 12, "Escape", titleScreen, 12.14, "Escape", false},
        TransitionCase{"PlayEnterDealsAndTheClockGoesOn", playScreen, 300, "Return", playScreen, 300.14, "", true},
        TransitionCase{"PlayEscapeReturnsToTitle", playScreen, 300, "Escape", titleScreen, 0.14, "", false},
        TransitionCase{"PlayEscapeAtTheEndDoesNotEndTheRound", playScreen, 600, "Escape", titleScreen, 0.14, "", false},
        TransitionCase{"PlayClockRunsOut", playScreen, 600.04, "", resultScreen, 600.18, "", false},
        TransitionCase{"PlayDealAndClockRunOutInOneFrame", playScreen, 600.04, "Return", resultScreen, 600.18, "", true},
        TransitionCase{"PlayOtherKeyStaysLatched", playScreen, 300, "Shift_L", playScreen, 300.14, "Shift_L", false},
        TransitionCase{"ResultEnterReturnsToTitle", resultScreen, 700, "Return", titleScreen, 0.14, "", false},
        TransitionCase{"ResultEscapeIsIgnored", resultScreen, 700, "Escape", resultScreen, 700.14, "Escape", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Frames, TheLatestKeyBeforeAFrameIsTheOneThatCounts) {
  keyDown(state, "a");
  keyDown(state, "Return");
  frame();
  EXPECT_EQ(state.index, playScreen);

  keyDown(state, "Escape");
  keyDown(state, "Shift_L");
  frame();
  EXPECT_EQ(state.index, playScreen) << "Shift replaced Escape";
  EXPECT_EQ(state.key, "Shift_L");
}

TEST_F(Frames, EscapeLatchedOnTheTitleHasNoEffectOnTheNextRound) {
  keyDown(state, "Escape");
  frames(3);
  startRound();
  frames(3);
  EXPECT_EQ(state.index, playScreen);
}

// The k-th play frame starts with the clock at 0.14 × k. Frame 4286 starts at 600.04, the first
// reading past 600, and moves on, as in the PlayClockRunsOut case.
TEST_F(Frames, ARoundLasts4286PlayFramesFrom60DownTo0) {
  startRound();
  int playFrames = 0;
  int firstShown = -1;
  int lastShown = -1;
  while (state.index == playScreen) {
    ASSERT_LT(playFrames, 5000);
    const int shown = countdown(state.timer);
    if (firstShown < 0) firstShown = shown;
    lastShown = shown;
    frame();
    ++playFrames;
  }
  EXPECT_EQ(playFrames, 4286);
  EXPECT_EQ(firstShown, 60);
  EXPECT_EQ(lastShown, 0);
  EXPECT_EQ(state.index, resultScreen);
}

// The frame uses up nowPress, so a press is acted on by one frame only, while nowRelease stays set
// after that frame.
TEST_F(Frames, APressIsSeenByExactlyOneFrame) {
  press(state);
  release(state);
  EXPECT_TRUE(state.nowPress);
  EXPECT_TRUE(state.nowRelease);
  frame();
  EXPECT_FALSE(state.nowPress);
  EXPECT_TRUE(state.nowRelease);
}

TEST_F(Frames, AClickMarksOnceAndAHeldDragMarksNothingMore) {
  startRound();
  // Pixel (75, 75) lies in cell (0, 0) and (125, 75) in cell (1, 0). Moving there with the button
  // still down, and no new press, marks nothing.
  mouseMove(state, 75, 75);
  press(state);
  frame();
  EXPECT_EQ(state.pressed[0][0], Mark::marked);
  mouseMove(state, 125, 75);
  frames(5);
  EXPECT_EQ(state.pressed[1][0], Mark::unmarked);
}

TEST_F(Frames, EscapeAbandonsTheRoundAndTheNextRoundStartsFromZero) {
  startRound();
  state.point = 4;
  keyDown(state, "Escape");
  frame();
  EXPECT_EQ(state.index, titleScreen);
  EXPECT_EQ(state.point, 4);
  startRound();
  EXPECT_EQ(state.point, 0);
  EXPECT_NEAR(state.timer, 0.14, 1e-9);
}

}  // namespace
}  // namespace nuukan
