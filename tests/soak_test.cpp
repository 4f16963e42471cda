// A long run of the game's frames under a seeded stream of everything a mouse
// and a keyboard can send, checking after every frame what must always hold.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "highscore/stored_score.h"
#include "frame/frame.h"
#include "shell/latches.h"
#include "test_support.h"

namespace nuukan {
namespace {

constexpr long defaultFrames = 1'000'000;
constexpr std::size_t playScreenItems = 292;
constexpr std::size_t cursorRingItems = 4;

long framesToRun() {
  const char* value = std::getenv("NUUKAN_SOAK_FRAMES");
  return value != nullptr && *value != '\0' ? std::atol(value) : defaultFrames;
}

// What a player's hands send between two frames. Escape is rare and Return
// uncommon, so that most rounds run the whole minute and reach the result
// screen, and most boards stay long enough for random clicks to complete
// copies of the word.
class PlayerInput {
 public:
  explicit PlayerInput(unsigned seed) : engine_(seed) {}

  void betweenFrames(GameState& state) {
    for (int event = eventsBeforeNextFrame(); event > 0; --event) send(state);
  }

 private:
  int eventsBeforeNextFrame() {
    const int roll = between(0, 99);
    if (roll < 60) return 0;
    if (roll < 90) return 1;
    if (roll < 98) return between(2, 4);
    return between(5, 30);  // a burst: keys mashed, a fast drag with clicks
  }

  void send(GameState& state) {
    const int roll = between(0, 99);
    if (roll < 40) {
      const auto [x, y] = pointerPosition();
      mouseMove(state, x, y);
    } else if (roll < 65) {
      press(state);
    } else if (roll < 85) {
      release(state);
    } else {
      keyDown(state, keyName());
    }
  }

  // Half the motion is over the board, where clicks mark cells; the rest is
  // anywhere on or off the window, now and then absurdly far off.
  std::pair<int, int> pointerPosition() {
    const int roll = between(0, 99);
    if (roll < 60) return {between(40, 660), between(40, 660)};
    if (roll < 98) return {between(-300, 1400), between(-300, 1000)};
    constexpr int extremes[] = {INT_MIN, -100'000, 100'000, INT_MAX};
    return {extremes[between(0, 3)], extremes[between(0, 3)]};
  }

  std::string keyName() {
    const int roll = between(0, 9999);
    if (roll < 8) return "Escape";
    if (roll < 80) return "Return";
    static const std::vector<std::string> others = {
        "KP_Enter", "a", "A", "space", "Tab", "BackSpace", "Shift_L", "F1", "Up",
        "exclam", "5", "Escap", "return", "", "0x12345678", "ISO_Left_Tab", "Control_L",
        "Left", "Right", "Down", "KP_Up", "KP_Left", "space", "Right"};
    return others[static_cast<std::size_t>(between(0, static_cast<int>(others.size()) - 1))];
  }

  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }

  std::mt19937 engine_;
};

int cellsWith(const GameState& state, Mark mark) {
  int count = 0;
  for (const auto& column : state.pressed) {
    for (const Mark cell : column) count += cell == mark;
  }
  return count;
}

bool everyMarkKnown(const GameState& state) {
  for (const auto& column : state.pressed) {
    for (const Mark cell : column) {
      if (static_cast<int>(cell) > 2) return false;
    }
  }
  return true;
}

// The number after "ハイスコア：" on the result screen, when it shows one.
std::optional<int> shownHighScore(const Canvas& canvas) {
  constexpr std::string_view label = "ハイスコア：";
  for (const Item& item : canvas.items()) {
    const auto* text = std::get_if<Text>(&item.shape);
    if (text == nullptr || !std::string_view(text->string).starts_with(label)) continue;
    return std::atoi(text->string.c_str() + label.size());
  }
  return std::nullopt;
}

using testing::contentOf;

struct Coverage {
  long framesOn[3] = {};
  long roundsStarted = 0;
  long roundsEnded = 0;
  long roundsAbandoned = 0;
  long dealsDuringPlay = 0;
  long copiesScored = 0;
  long framesWithCursor = 0;
  int bestRound = 0;
};

class Soak : public ::testing::Test {
 protected:
  void frame() { main(state, canvas, {random, high.store}); }

  // Everything checked once a frame has run, given what held before it.
  void checkAfterFrame(long number, int screenBefore, int pointBefore, bool dealt) {
    const auto where = [&] { return "frame " + std::to_string(number); };
    ASSERT_TRUE(state.index == titleScreen || state.index == playScreen ||
                state.index == resultScreen)
        << where() << ": index " << state.index;
    ASSERT_TRUE(everyMarkKnown(state)) << where();
    ASSERT_TRUE(state.cursorX >= 0 && state.cursorX < boardSize && state.cursorY >= 0 &&
                state.cursorY < boardSize)
        << where() << ": the cursor left the board for (" << state.cursorX << ", " << state.cursorY << ")";
    if (screenBefore == playScreen) {
      ASSERT_EQ(canvas.items().size(), playScreenItems + (state.cursorShown ? cursorRingItems : 0))
          << where();
      ASSERT_GE(state.point, pointBefore) << where() << ": the score fell during a round";
    }
    if (dealt) pointAtDeal = state.point;
    ASSERT_LE(4 * (state.point - pointAtDeal), cellsWith(state, Mark::scored))
        << where() << ": more points than scored cells on this board";
    if (screenBefore == resultScreen) {
      const std::optional<int> high = shownHighScore(canvas);
      ASSERT_TRUE(high) << where() << ": the result screen shows no high score";
      ASSERT_GE(*high, state.point) << where();
    }
    // Only the result screen touches the store; every so often the file is
    // read anyway, so that a write from anywhere else would be seen too.
    if (screenBefore == resultScreen || number % 1024 == 0) {
      const std::optional<std::string> content = contentOf(high.file);
      ASSERT_TRUE(content ? parseStoredScore(*content).has_value() : !exists(high.file))
          << where() << ": the high-score file holds '" << content.value_or("") << "'";
    }
  }

  void count(int screenBefore, int pointBefore, const std::string& keyBefore) {
    ++coverage.framesOn[screenBefore];
    const int gained = state.point - pointBefore;
    if (screenBefore == playScreen && gained > 0) coverage.copiesScored += gained;
    if (screenBefore == playScreen && state.cursorShown) ++coverage.framesWithCursor;
    if (screenBefore == titleScreen && state.index == playScreen) ++coverage.roundsStarted;
    if (screenBefore == playScreen && state.index == resultScreen) {
      ++coverage.roundsEnded;
      coverage.bestRound = std::max(coverage.bestRound, state.point);
    }
    if (screenBefore == playScreen && state.index == titleScreen) ++coverage.roundsAbandoned;
    if (screenBefore == playScreen && keyBefore == "Return") ++coverage.dealsDuringPlay;
  }

  testing::TemporaryStore high;
  Random random{20240601};
  GameState state;
  Canvas canvas;
  PlayerInput input{7};
  int pointAtDeal = 0;
  Coverage coverage;
};

TEST_F(Soak, EveryFrameKeepsTheGameConsistent) {
  const long frames = framesToRun();
  const auto started = std::chrono::steady_clock::now();
  for (long number = 1; number <= frames; ++number) {
    input.betweenFrames(state);
    const int screenBefore = state.index;
    const int pointBefore = state.point;
    const std::string keyBefore = state.key;
    // A latched Return deals a board on the title and the play screen.
    const bool dealt = keyBefore == "Return" && screenBefore != resultScreen;
    frame();
    checkAfterFrame(number, screenBefore, pointBefore, dealt);
    if (HasFatalFailure()) return;
    count(screenBefore, pointBefore, keyBefore);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  std::cout << "soaked " << frames << " frames in " << seconds << " s: "
            << coverage.framesOn[titleScreen] << " title, " << coverage.framesOn[playScreen]
            << " play, " << coverage.framesOn[resultScreen] << " result; "
            << coverage.roundsStarted << " rounds started, " << coverage.roundsEnded
            << " ended, " << coverage.roundsAbandoned << " abandoned; "
            << coverage.dealsDuringPlay << " deals during play; " << coverage.copiesScored
            << " copies scored, best round " << coverage.bestRound << "; the cursor shown in "
            << coverage.framesWithCursor << " play frames; high score file '"
            << contentOf(high.file).value_or("") << "'\n";
  EXPECT_EQ(high.errors.str(), "");
  // The stream must have reached what the checks are about.
  EXPECT_GT(coverage.roundsEnded, 0);
  EXPECT_GT(coverage.roundsAbandoned, 0);
  EXPECT_GT(coverage.dealsDuringPlay, 0);
  EXPECT_GT(coverage.copiesScored, 0);
  EXPECT_GT(coverage.framesWithCursor, 0);
  EXPECT_EQ(parseStoredScore(contentOf(high.file).value_or("")), coverage.bestRound);
}

}  // namespace
}  // namespace nuukan
