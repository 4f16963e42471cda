/*
 * Tests resultFrame, which draws the round's score, the high score and a prompt onto a fresh
 * Canvas each frame. It also saves a beaten score through a high-score store. The fixture replaces
 * the store's system hooks so that writes can fail like a full disk, and the clock moves only when
 * the test steps it. The cases cover creating the file, writing only once, a folder in the file's
 * place, and a failed save shown as a fifth red line. They also cover the growing waits between
 * retries.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <variant>
#include <sstream>

#include "frame/frame.h"
#include "screens/result_screen.h"
#include "test_support.h"

namespace nuukan {
namespace {

using testing::contentOf;
using testing::lineCount;
using testing::writeContent;

class ResultFrame : public ::testing::Test {
 protected:
  // A new Canvas each call means the items checked come from this frame only.
  void frame() {
    canvas = Canvas{};
    resultFrame(state, canvas, high.store);
  }
  std::optional<std::string> fileContent() const { return contentOf(high.file); }
  void writeFile(const std::string& content) { writeContent(high.file, content); }

  // A full disk takes every byte and then fails to keep them.
  bool diskFull = false;
  // Stepped by the test, past the wait after a failed save.
  std::chrono::steady_clock::time_point now{};
  // diskFull and now are declared above high, so they are already set when high's constructor
  // receives the hooks that read them.
  testing::TemporaryStore high{"dorozeroda/high.txt", std::nullopt, fullDiskAndSteppedClock()};
  const std::filesystem::path& file = high.file;
  std::ostringstream& errors = high.errors;

 private:
  HighScoreSystem fullDiskAndSteppedClock() {
    HighScoreSystem system;
    system.writeContent = [this](std::FILE* out, std::string_view bytes) {
      // Returning 0 bytes for a non-empty write is the short write that stands for a full disk.
      return diskFull ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), out);
    };
    system.now = [this] { return now; };
    return system;
  }

 protected:
  GameState state;
  Canvas canvas;
};

TEST_F(ResultFrame, ShowsScoreAndHighScore) {
  state.point = 4;
  frame();
  const std::string family = state.font;
  ASSERT_EQ(canvas.items().size(), 4u);
  EXPECT_EQ(canvas.items()[0], (Item{Group::texts, Text{{550, 150}, "Time is up!", "black", family, 80}}));
  EXPECT_EQ(canvas.items()[1], (Item{Group::texts, Text{{550, 350}, "4ポイント", "red", family, 50}}));
  EXPECT_EQ(canvas.items()[2], (Item{Group::texts, Text{{550, 450}, "ハイスコア：4ポイント", "red", family, 40}}));
  EXPECT_EQ(canvas.items()[3], (Item{Group::texts, Text{{550, 600}, "Enterで戻る", "#777777", family, 40}}));
}

TEST_F(ResultFrame, FirstRoundEverScoringZeroCreatesTheFile) {
  frame();
  // With no file and a score of 0, the frame creates the file holding "0".
  EXPECT_EQ(fileContent(), "0");
  EXPECT_EQ(std::get<Text>(canvas.items()[1].shape).string, "0ポイント");
  EXPECT_EQ(std::get<Text>(canvas.items()[2].shape).string, "ハイスコア：0ポイント");
}

TEST_F(ResultFrame, ABeatenScoreIsWrittenByTheFirstFrameOnly) {
  frame();
  state.point = 9;
  frame();
  EXPECT_EQ(fileContent(), "9");
  const auto written = std::filesystem::last_write_time(file);
  // The file's time is moved back an hour. If it is unchanged after 20 more frames, none of them
  // rewrote the file.
  std::filesystem::last_write_time(file, written - std::chrono::hours(1));
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(std::filesystem::last_write_time(file), written - std::chrono::hours(1));
  EXPECT_EQ(std::get<Text>(canvas.items()[2].shape).string, "ハイスコア：9ポイント");
}

TEST_F(ResultFrame, ALowerRoundShowsTheStoredHighScore) {
  writeFile("12");
  state.point = 3;
  frame();
  EXPECT_EQ(std::get<Text>(canvas.items()[1].shape).string, "3ポイント");
  EXPECT_EQ(std::get<Text>(canvas.items()[2].shape).string, "ハイスコア：12ポイント");
  EXPECT_EQ(fileContent(), "12");
}

TEST_F(ResultFrame, AnUnusableFileStillShowsTheRoundsScore) {
  // With a folder at the file's path, reading and saving fail. Over 30 frames, only one error line
  // is written, and the round's 5 is still shown as the high score.
  std::filesystem::create_directories(file);  // a folder where the file should be
  state.point = 5;
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(std::get<Text>(canvas.items()[1].shape).string, "5ポイント");
  EXPECT_EQ(std::get<Text>(canvas.items()[2].shape).string, "ハイスコア：5ポイント");
  EXPECT_EQ(lineCount(errors), 1) << errors.str();
}

TEST_F(ResultFrame, AnUnsavedRecordIsSaidSoUnderTheFourTextsUntilItIsSaved) {
  writeFile("1");
  diskFull = true;
  state.point = 8;
  for (int i = 0; i < 10; ++i) frame();

  const std::string family = state.font;
  ASSERT_EQ(canvas.items().size(), 5u);
  EXPECT_EQ(canvas.items()[0], (Item{Group::texts, Text{{550, 150}, "Time is up!", "black", family, 80}}));
  EXPECT_EQ(canvas.items()[1], (Item{Group::texts, Text{{550, 350}, "8ポイント", "red", family, 50}}));
  EXPECT_EQ(canvas.items()[2], (Item{Group::texts, Text{{550, 450}, "ハイスコア：8ポイント", "red", family, 40}}));
  EXPECT_EQ(canvas.items()[3], (Item{Group::texts, Text{{550, 600}, "Enterで戻る", "#777777", family, 40}}));
  EXPECT_EQ(canvas.items()[4], (Item{Group::texts, Text{{550, unsavedLineY}, "ハイスコアを保存できませんでした",
                                                        "red", family, unsavedLineSize}}));
  EXPECT_EQ(fileContent(), "1");

  diskFull = false;
  frame();
  // Freeing the disk does not bring an immediate retry. Only after the clock passes
  // RetryBackOff::longestWait does the next frame save "8" and drop the fifth line.
  EXPECT_EQ(canvas.items().size(), 5u) << "tried again at once";
  now += RetryBackOff::longestWait;
  frame();
  EXPECT_EQ(canvas.items().size(), 4u);
  EXPECT_EQ(fileContent(), "8");
}

// An immutable file, or one another program holds open: every replace fails.
TEST(ResultFrameBackOff, FiveSecondsOfAFailingReplaceMakeSixTriesAtMostAndTheLineStaysUp) {
  testing::FailingReplace failing;
  testing::TemporaryStore high{"high.txt", "1", failing.system()};
  GameState state;
  state.point = 8;

  failing.forFiveSeconds(framePeriod, [&](int frame) {
    // Once an ASSERT has failed in an earlier frame, the remaining frames are skipped.
    if (::testing::Test::HasFatalFailure()) return;
    Canvas canvas;
    resultFrame(state, canvas, high.store);
    ASSERT_EQ(canvas.items().size(), 5u) << "frame " << frame;
    EXPECT_EQ(std::get<Text>(canvas.items()[4].shape).string, "ハイスコアを保存できませんでした");
  });
  std::string tries;
  EXPECT_TRUE(failing.triedLessAndLessOften(tries)) << tries;

  // The file is still read on every frame between the tries.
  writeContent(high.file, "100");
  Canvas canvas;
  resultFrame(state, canvas, high.store);
  ASSERT_EQ(canvas.items().size(), 4u);
  EXPECT_EQ(std::get<Text>(canvas.items()[2].shape).string, "ハイスコア：100ポイント");
}

TEST_F(ResultFrame, ALowerRoundOnAFullDiskSaysNothingIsLost) {
  writeFile("12");
  diskFull = true;
  state.point = 3;
  frame();
  // 3 does not beat the stored 12, so nothing needs saving and the full disk adds no fifth line.
  EXPECT_EQ(canvas.items().size(), 4u);
}

}  // namespace
}  // namespace nuukan
