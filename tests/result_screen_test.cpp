#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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
  HighScoreStore store{file, errors};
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

}  // namespace
}  // namespace nuukan
