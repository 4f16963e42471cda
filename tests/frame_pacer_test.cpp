#include "frame/frame_pacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuukan {
namespace {

using std::chrono::milliseconds;

struct Wake {
  int at;   // ms on the front end's clock
  int due;  // frames the pacer answers
};

struct PacingCase {
  std::string name;
  std::vector<Wake> wakes;
};

class Pacing : public testing::TestWithParam<PacingCase> {};

TEST_P(Pacing, AnswersTheFramesDueAtEachWakeUp) {
  FramePacer pacer;
  for (const Wake& wake : GetParam().wakes) {
    EXPECT_EQ(pacer.framesDue(milliseconds{wake.at}), wake.due) << "at " << wake.at << " ms";
  }
}

// The first call sets the start; a frame is then owed every 14 ms.
INSTANTIATE_TEST_SUITE_P(
    Wakes, Pacing,
    testing::Values(
        PacingCase{"FirstWakeUpOnlyStarts", {{5000, 0}}},
        PacingCase{"OnTime", {{0, 0}, {14, 1}, {28, 1}, {42, 1}}},
        PacingCase{"EarlyWakeUpsWait", {{0, 0}, {10, 0}, {13, 0}, {14, 1}, {20, 0}, {28, 1}}},
        // Lateness is made up at once, and the remainder keeps the beat.
        PacingCase{"LateByThreePeriods", {{0, 0}, {56, 4}, {70, 1}}},
        PacingCase{"JitterKeepsTheAverage", {{0, 0}, {20, 1}, {30, 1}, {45, 1}, {56, 1}}},
        // A second is the most that is paid back: 1000 ms is 71 frames with
        // 6 ms left over towards the next.
        PacingCase{"FiveSecondStall", {{0, 0}, {5000, 71}, {5008, 1}, {5022, 1}}},
        PacingCase{"StallOfExactlyASecond", {{0, 0}, {1000, 71}}},
        // Time that runs backwards owes nothing, and the beat goes on from
        // the new reading.
        PacingCase{"ClockJumpsBackwards", {{0, 0}, {10, 0}, {3, 0}, {7, 1}, {21, 1}}}),
    [](const auto& info) { return info.param.name; });

// A round's 4,286 frames take 60 s of wake-ups on time.
TEST(Pacing, AMinuteOfPromptWakeUpsRunsARound) {
  FramePacer pacer;
  int frames = pacer.framesDue(milliseconds{0});
  for (int at = 1; at <= 60004; ++at) frames += pacer.framesDue(milliseconds{at});
  EXPECT_EQ(frames, 4286);
}

TEST(Pacing, RestartForgetsWhatWasOwed) {
  FramePacer pacer;
  pacer.framesDue(milliseconds{0});
  EXPECT_EQ(pacer.framesDue(milliseconds{10}), 0);
  pacer.restart();
  EXPECT_EQ(pacer.framesDue(milliseconds{90000}), 0);
  EXPECT_EQ(pacer.framesDue(milliseconds{90013}), 0);
  EXPECT_EQ(pacer.framesDue(milliseconds{90014}), 1);
}

TEST(Pacing, TellsHowLongUntilTheNextFrame) {
  FramePacer pacer;
  EXPECT_EQ(pacer.untilNextFrame(milliseconds{0}), milliseconds{14});
  pacer.framesDue(milliseconds{100});
  EXPECT_EQ(pacer.untilNextFrame(milliseconds{100}), milliseconds{14});
  EXPECT_EQ(pacer.untilNextFrame(milliseconds{110}), milliseconds{4});
  EXPECT_EQ(pacer.untilNextFrame(milliseconds{130}), milliseconds{0});
  pacer.framesDue(milliseconds{120});  // one frame, 6 ms towards the next
  EXPECT_EQ(pacer.untilNextFrame(milliseconds{120}), milliseconds{8});
  EXPECT_EQ(pacer.untilNextFrame(milliseconds{119}), milliseconds{8});
}

}  // namespace
}  // namespace nuukan
