#include "frame/mid_end.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "screens/play_screen.h"
#include "temp_folder.h"

namespace nuukan {
namespace {

using std::chrono::milliseconds;

// A painter whose texts cover their size in pixels around the centre and
// whose pictures are 40 × 30.
class SquareMeasures : public ItemMeasures {
 public:
  Box textBounds(const Text& text) override {
    const double half = text.size / 2.0;
    return {text.centre.x - half, text.centre.y - half, text.centre.x + half, text.centre.y + half};
  }
  PictureSize pictureSize(PictureName) const override { return {40, 30}; }
};

bool contains(const std::vector<PixelRect>& region, const Box& box) {
  for (const PixelRect& rect : region) {
    if (rect.x0 <= box.x0 && box.x1 <= rect.x1 && rect.y0 <= box.y0 && box.y1 <= rect.y1) {
      return true;
    }
  }
  return false;
}

class MidEndTest : public ::testing::Test {
 protected:
  // The pacer's clock starts at 1 s; each step is a whole number of frames.
  void runFrames(int count) {
    now += count * framePeriod;
    ASSERT_EQ(game.runDueFrames(now), count);
  }
  void startRound() {
    game.keyDown("Return");
    runFrames(1);
    ASSERT_EQ(game.state().index, playScreen);
  }

  testing::TempFolder folder;
  std::ostringstream errors;
  HighScoreStore store{folder.path() / "high.txt", testing::linesInto(errors)};
  Random random{1};
  int offers = 0;
  MidEnd game{{random, store}, [this] { ++offers; }};
  SquareMeasures measures;
  MidEnd::Time now = std::chrono::seconds{1};

  void SetUp() override {
    game.runFirstFrame();
    ASSERT_FALSE(game.runDueFrames(now)) << "the first call only starts the clock";
  }
};

TEST_F(MidEndTest, RunsTheFramesThatAreDue) {
  runFrames(3);
  EXPECT_NEAR(game.state().timer, 4 * frameTick, 1e-9);
  EXPECT_FALSE(game.runDueFrames(now + framePeriod / 2));
  EXPECT_EQ(game.untilNextFrame(now + framePeriod / 2), framePeriod / 2);
}

// A press on the font button before three frames that run together rotates
// the font once: the first frame's tail consumes the press.
TEST_F(MidEndTest, OnlyTheFirstOfTheFramesRunTogetherSeesThePress) {
  const std::string next = game.state().fontList.back();
  game.mouseMove(60, 60);
  game.press();
  runFrames(3);
  EXPECT_FALSE(game.state().nowPress);
  EXPECT_EQ(game.state().font, next) << "one rotation, not three";
}

TEST_F(MidEndTest, AClickBeforeSeveralPlayFramesMarksItsCell) {
  startRound();
  game.mouseMove(75 + cellSize, 75);
  game.press();
  game.release();
  runFrames(4);
  EXPECT_EQ(game.state().pressed[1][0], Mark::marked);
}

TEST_F(MidEndTest, TheFirstChangesAreTheWholeList) {
  const std::vector<PixelRect> first = game.takeChanges(measures);
  for (const Item& item : game.items()) {
    EXPECT_TRUE(contains(first, itemBounds(item, measures))) << "an item left unpainted";
  }
}

// Within a second of the countdown a play frame rebuilds the very scene on
// screen; when the second changes, only the countdown's text is new.
TEST_F(MidEndTest, OnlyTheCountdownChangesOnThePlayScreen) {
  startRound();
  runFrames(1);
  game.takeChanges(measures);
  int secondsChanged = 0;
  for (int frame = 0; frame < 150; ++frame) {
    const int before = countdown(game.state().timer - frameTick);
    runFrames(1);
    const int shown = countdown(game.state().timer - frameTick);
    const std::vector<PixelRect> changed = game.takeChanges(measures);
    if (shown == before) {
      EXPECT_TRUE(changed.empty()) << "frame " << frame << " at " << shown;
      continue;
    }
    ++secondsChanged;
    const Box countdownText = measures.textBounds({{800, 500}, "", "red", "", 50});
    ASSERT_EQ(changed.size(), 2u) << "the old and the new text, at " << shown;
    for (const PixelRect& rect : changed) {
      EXPECT_TRUE(contains({rect}, countdownText)) << "no more than the countdown's box";
      EXPECT_TRUE(contains(changed, countdownText));
    }
  }
  EXPECT_EQ(secondsChanged, 2) << "60 to 59 to 58";
}

// The title's pictures move every frame: where they were painted last is
// repainted too, though the forgotten list no longer says so.
TEST_F(MidEndTest, AForgottenScreenIsPaintedWhole) {
  game.takeChanges(measures);
  const std::vector<Item> paintedLast = game.items();
  runFrames(1);
  game.forgetScreen();
  const std::vector<PixelRect> changed = game.takeChanges(measures);
  for (const Item& item : paintedLast) EXPECT_TRUE(contains(changed, itemBounds(item, measures)));
  for (const Item& item : game.items()) EXPECT_TRUE(contains(changed, itemBounds(item, measures)));
}

TEST_F(MidEndTest, OnlyResultFramesOfferTheScore) {
  startRound();
  while (game.state().index == playScreen) runFrames(1);
  EXPECT_EQ(offers, 0);
  runFrames(3);
  EXPECT_EQ(offers, 3);
  game.keyDown("Return");
  runFrames(2);
  EXPECT_EQ(game.state().index, titleScreen);
  EXPECT_EQ(offers, 4) << "the result frame that leaves offers it too, the title frame not";
}

// The cells of the first copy of the word on the board, across or down.
std::vector<Cell> firstCopy(const LetterGrid& table) {
  for (int x = 0; x < boardSize; ++x) {
    for (int y = 0; y < boardSize; ++y) {
      for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
        std::vector<Cell> cells;
        for (int i = 0; i < wordLength; ++i) {
          const int cx = x + i * dx, cy = y + i * dy;
          if (cx < boardSize && cy < boardSize && table[cx][cy] == targetWord[i]) cells.push_back({cx, cy});
        }
        if (cells.size() == wordLength) return cells;
      }
    }
  }
  return {};
}

// How many frames a front end that sleeps as told finds due when it wakes;
// the steps of the fixture's clock are whole frames.
int framesSlept(const MidEnd& game, MidEnd::Time now) { return game.untilNextChange(now) / framePeriod; }

// Frame by frame through a title frame, a round in which a copy is clicked
// and a new board dealt, and the result: wherever the game says a sleep of n frames, the n - 1
// frames before the last change nothing on screen, and a sleep shorter than
// the longest ends with a change, so that nothing shows late or early.
TEST_F(MidEndTest, ASleepAsLongAsToldMissesNoChange) {
  startRound();
  const std::vector<Cell> copy = firstCopy(game.state().table);
  ASSERT_EQ(copy.size(), 4u);
  int longest = 0, sleeps = 0, round = 0, clicks = 0;
  bool dealt = false;
  while (round < 4300 + 200) {
    game.takeChanges(measures);
    const int slept = framesSlept(game, now);
    longest = std::max(longest, slept);
    for (int frame = 1; frame < slept; ++frame, ++round) {
      runFrames(1);
      ASSERT_TRUE(game.takeChanges(measures).empty()) << "frame " << frame << " of " << slept << " at frame " << round;
    }
    if (slept > 1) ++sleeps;
    runFrames(1);
    ++round;
    if (slept > 1 && slept < longest) {
      EXPECT_FALSE(game.takeChanges(measures).empty()) << "a sleep of " << slept << " ends with no change";
    }
    // A click on each letter of the copy, some hundred frames apart.
    if (clicks < wordLength && round >= 50 + 100 * clicks) {
      const Cell cell = copy[clicks++];
      game.mouseMove(75 + cellSize * cell.x, 75 + cellSize * cell.y);
      game.press();
      EXPECT_EQ(game.untilNextChange(now), framePeriod) << "an input waits for the next frame";
    }
    // A new board, dealt after the frame that sees Enter has drawn the old,
    // halfway between two seconds.
    if (!dealt && round >= 1030) {
      game.keyDown("Return");
      dealt = true;
    }
  }
  EXPECT_EQ(game.state().index, resultScreen);
  EXPECT_EQ(game.state().point, 1);
  EXPECT_GT(sleeps, 60) << "the play screen sleeps between its seconds";
  EXPECT_LE(longest * framePeriod, FramePacer::mostOwed / 2) << "the pacer drops what is owed past a second";
}

TEST_F(MidEndTest, TheTitleScreenNeverSleeps) {
  for (int frame = 0; frame < 500; ++frame) {
    game.takeChanges(measures);
    ASSERT_EQ(game.untilNextChange(now), framePeriod) << "frame " << frame;
    runFrames(1);
  }
}

// A front end that sleeps as told, woken late by its timer each time, plays
// a round of 4,286 frames in its real minute: no sleep loses frames owed.
TEST_F(MidEndTest, ARoundSleptAsToldKeepsItsLength) {
  startRound();
  const MidEnd::Time started = now;
  int frames = 0;
  while (game.state().index == playScreen) {
    game.takeChanges(measures);
    now += game.untilNextChange(now) + milliseconds{9};
    frames += game.runDueFrames(now);
  }
  EXPECT_EQ(frames, 4286);
  EXPECT_NEAR(std::chrono::duration<double>(now - started).count(), 60.0, 0.05);
}

TEST_F(MidEndTest, ARestartedPacerOwesNothingForThePause) {
  game.restartPacing();
  EXPECT_FALSE(game.runDueFrames(now + std::chrono::seconds{30}));
  EXPECT_TRUE(game.runDueFrames(now + std::chrono::seconds{30} + framePeriod));
}

}  // namespace
}  // namespace nuukan
