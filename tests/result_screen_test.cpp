#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <variant>
#include <sstream>

#include "frame/frame.h"
#include "screens/result_screen.h"
#include "temp_folder.h"

namespace nuukan {
namespace {

class ResultFrame : public ::testing::Test {
 protected:
  void frame() {
    canvas = Canvas{};
    resultFrame(state, canvas, store);
  }
  std::string fileContent() const {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void writeFile(const std::string& content) { std::ofstream(file) << content; }

  testing::TempFolder folder;
  std::filesystem::path file = folder.path() / "dorozeroda" / "high.txt";
  std::ostringstream errors;
  // A full disk takes every byte and then fails to keep them.
  bool diskFull = false;
  // Stepped by the test, past the wait after a failed save.
  std::chrono::steady_clock::time_point now{};
  HighScoreStore store{file, errors, fullDiskAndSteppedClock()};

 private:
  HighScoreSystem fullDiskAndSteppedClock() {
    HighScoreSystem system;
    system.writeContent = [this](std::FILE* out, std::string_view bytes) {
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
  std::filesystem::last_write_time(file, written - std::chrono::hours(1));
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(std::filesystem::last_write_time(file), written - std::chrono::hours(1));
  EXPECT_EQ(std::get<Text>(canvas.items()[2].shape).string, "ハイスコア：9ポイント");
}

TEST_F(ResultFrame, ALowerRoundShowsTheStoredHighScore) {
  std::filesystem::create_directories(file.parent_path());
  writeFile("12");
  state.point = 3;
  frame();
  EXPECT_EQ(std::get<Text>(canvas.items()[1].shape).string, "3ポイント");
  EXPECT_EQ(std::get<Text>(canvas.items()[2].shape).string, "ハイスコア：12ポイント");
  EXPECT_EQ(fileContent(), "12");
}

TEST_F(ResultFrame, AnUnusableFileStillShowsTheRoundsScore) {
  std::filesystem::create_directories(file);  // a folder where the file should be
  state.point = 5;
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(std::get<Text>(canvas.items()[1].shape).string, "5ポイント");
  EXPECT_EQ(std::get<Text>(canvas.items()[2].shape).string, "ハイスコア：5ポイント");
  const std::string said = errors.str();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(ResultFrame, AnUnsavedRecordIsSaidSoUnderTheFourTextsUntilItIsSaved) {
  std::filesystem::create_directories(file.parent_path());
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
  EXPECT_EQ(canvas.items().size(), 5u) << "tried again at once";
  now += RetryBackOff::longestWait;
  frame();
  EXPECT_EQ(canvas.items().size(), 4u);
  EXPECT_EQ(fileContent(), "8");
}

// An immutable file, or one another program holds open: every replace fails.
TEST(ResultFrameBackOff, FiveSecondsOfAFailingReplaceMakeSixTriesAtMostAndTheLineStaysUp) {
  testing::TempFolder folder;
  const std::filesystem::path file = folder.path() / "high.txt";
  std::ofstream(file) << "1";
  std::chrono::steady_clock::time_point now{};
  int tries = 0;
  HighScoreSystem system;
  system.now = [&now] { return now; };
  system.replace = [&tries](const std::filesystem::path&, const std::filesystem::path&) {
    ++tries;
    return std::string("Operation not permitted");
  };
  std::ostringstream errors;
  HighScoreStore store(file, errors, system);
  GameState state;
  state.point = 8;

  int frames = 0;
  for (; now.time_since_epoch() < std::chrono::seconds(5); now += framePeriod, ++frames) {
    Canvas canvas;
    resultFrame(state, canvas, store);
    ASSERT_EQ(canvas.items().size(), 5u) << "frame " << frames;
    EXPECT_EQ(std::get<Text>(canvas.items()[4].shape).string, "ハイスコアを保存できませんでした");
  }
  EXPECT_LE(tries, 6);
  EXPECT_GE(frames, 350);

  // The file is still read on every frame between the tries.
  std::ofstream(file) << "100";
  Canvas canvas;
  resultFrame(state, canvas, store);
  ASSERT_EQ(canvas.items().size(), 4u);
  EXPECT_EQ(std::get<Text>(canvas.items()[2].shape).string, "ハイスコア：100ポイント");
}

// 40 points at 96 dpi are 53 pixels, so "Enterで戻る" reaches about 27 pixels
// below its centre, ascent and descent of a Japanese font included.
TEST(ResultFrameLayout, TheUnsavedLineIsSmallBelowEnterAndOnTheCanvas) {
  const double pixels = unsavedLineSize * 96.0 / 72.0;
  EXPECT_LT(unsavedLineSize, 40);
  EXPECT_GT(unsavedLineY - pixels / 2, 600 + 40 * 96.0 / 72.0 / 2 + 4);
  EXPECT_LT(unsavedLineY + pixels / 2, canvasHeight);
}

TEST_F(ResultFrame, ALowerRoundOnAFullDiskSaysNothingIsLost) {
  std::filesystem::create_directories(file.parent_path());
  writeFile("12");
  diskFull = true;
  state.point = 3;
  frame();
  EXPECT_EQ(canvas.items().size(), 4u);
}

}  // namespace
}  // namespace nuukan
