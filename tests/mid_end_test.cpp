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

TEST_F(MidEndTest, ARestartedPacerOwesNothingForThePause) {
  game.restartPacing();
  EXPECT_FALSE(game.runDueFrames(now + std::chrono::seconds{30}));
  EXPECT_TRUE(game.runDueFrames(now + std::chrono::seconds{30} + framePeriod));
}

}  // namespace
}  // namespace nuukan
