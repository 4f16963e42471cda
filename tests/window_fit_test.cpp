#include "frame/window_fit.h"

#include <gtest/gtest.h>

namespace nuukan {
namespace {

struct FitCase {
  const char* screen;
  ScreenSpace space;
  double scale;
  DeviceSize window;  // the canvas at the scale, with its frame
};

// Windows 10's frames are 16 × 39 at 100 %, 20 × 49 at 125 %, 24 × 59 at
// 150 % and 32 × 78 at 200 %; openbox's, under X11 at any scale, are 2 × 21
// (a 20 px title bar and 1 px borders).
const FitCase fitCases[] = {
    {"1920 × 1080 at 100 %", {1.0, 1920, 1040, 16, 39}, 1.0, {1116, 739}},
    {"2560 × 1440 at 125 %: room for it", {1.25, 2560, 1392, 20, 49}, 1.25, {1395, 924}},
    {"1920 × 1080 at 150 %: 1050 rows would not fit", {1.5, 1920, 1032, 24, 59}, 1.38, {1542, 1025}},
    {"1920 × 1080 at 150 % with no taskbar", {1.5, 1920, 1080, 24, 59}, 1.44, {1608, 1067}},
    {"exactly the height of 74/50", {1.5, 4000, 1036 + 59, 24, 59}, 1.48, {1652, 1095}},
    {"3840 × 2160 at 200 %", {2.0, 3840, 2112, 32, 78}, 2.0, {2232, 1478}},
    {"1920 × 1080 at 150 %, a 32 px panel on top", {1.5, 1920, 1048, 2, 21}, 1.46, {1608, 1043}},
    {"1920 × 1080 at 200 %, a 48 px panel below", {2.0, 1920, 1032, 2, 21}, 1.44, {1586, 1029}},
    {"1366 × 768 at 100 %, a 32 px panel and a title bar", {1.0, 1366, 736, 2, 21}, 1.0, {1102, 721}},
    {"1366 × 768 at 125 %: neither its own scale nor 1", {1.25, 1366, 728, 20, 49}, 0.96, {1076, 721}},
    // The canvas itself fits these work areas, but its frame does not: at 1
    // the window's bottom would be under the panel.
    {"1366 × 768 at 100 % with Windows' taskbar", {1.0, 1366, 728, 16, 39}, 0.98, {1094, 725}},
    {"a logical 1280 × 720 with a panel and a title bar", {1.0, 1280, 688, 2, 21}, 0.94, {1036, 679}},
    {"a work area of 1100 × 700", {1.0, 1100, 700, 16, 39}, 0.94, {1050, 697}},
    {"a work area of 1100 × 700 at 150 %", {1.5, 1100, 700, 24, 59}, 0.9, {1014, 689}},
    {"1024 × 768: narrower than the canvas", {1.0, 1024, 728, 16, 39}, 0.9, {1006, 669}},
    {"800 × 600: smaller than the canvas", {1.0, 800, 560, 16, 39}, 0.7, {786, 529}},
    {"no room even for the frame: one fiftieth", {1.0, 30, 50, 16, 39}, 0.02, {38, 53}},
};

TEST(WindowFit, TakesTheLargestScaleAtWhichTheWindowFits) {
  for (const auto& [screen, space, scale, window] : fitCases) {
    const double fitted = fittedScale(space);
    EXPECT_DOUBLE_EQ(fitted, scale) << screen;
    const DeviceSize canvas = canvasSizeAt(fitted);
    EXPECT_EQ((DeviceSize{canvas.width + space.frameWidth, canvas.height + space.frameHeight}),
              window)
        << screen;
  }
}

// Along one axis of a work area from 0 to 1000.
TEST(WindowFit, MovesTheWindowNoFurtherThanItMustToLieInside) {
  const struct {
    const char* place;
    int start, length, expected;
  } cases[] = {
      {"inside already", 100, 600, 100},
      {"over the far edge", 700, 600, 400},
      {"over the near edge", -30, 600, 0},
      {"exactly as long as the area", 250, 1000, 0},
      {"longer than the area: its title bar stays on screen", 250, 1200, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(startWithin(c.start, c.length, 0, 1000), c.expected) << c.place;
}

}  // namespace
}  // namespace nuukan
