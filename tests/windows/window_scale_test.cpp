/*
 * Checks fittedScale against monitors given as a MonitorSpace of the monitor's scale, the work
 * area's width and height, and the window frame's width and height. For 1920 × 1032 at 150 % with
 * a 59-row frame, (1032 − 59) / 700 ≈ 1.39 and the expected scale is 1.38. A work area of 1036
 * rows plus the frame holds exactly 74/50.
 */
#include "frontends/windows/window_scale.h"

#include <gtest/gtest.h>

namespace nuukan {
namespace {

struct ScaleCase {
  const char* monitor;
  MonitorSpace space;
  // The scale fittedScale must return for that monitor.
  double scale;
};

// Frames of 16 × 39 at 100 %, 24 × 59 at 150 %, as Windows 10's are.
const ScaleCase scaleCases[] = {
    {"1920 × 1080 at 100 %", {1.0, 1920, 1040, 16, 39}, 1.0},
    {"2560 × 1440 at 125 %: room for it", {1.25, 2560, 1392, 20, 49}, 1.25},
    {"1920 × 1080 at 150 %: 1050 rows would not fit", {1.5, 1920, 1032, 24, 59}, 1.38},
    {"1920 × 1080 at 150 % with no taskbar", {1.5, 1920, 1080, 24, 59}, 1.44},
    {"exactly the height of 74/50", {1.5, 4000, 1036 + 59, 24, 59}, 1.48},
    {"3840 × 2160 at 200 %", {2.0, 3840, 2112, 32, 78}, 2.0},
    {"work area of 1100 × 700: 100 %, the frame overhangs", {1.0, 1100, 700, 16, 39}, 1.0},
    {"work area of 1100 × 700 at 150 %: 100 %", {1.5, 1100, 700, 24, 59}, 1.0},
    {"1024 × 768: smaller than the canvas", {1.0, 1024, 728, 16, 39}, 0.9},
    {"800 × 600: smaller than the canvas", {1.0, 800, 560, 16, 39}, 0.7},
};

TEST(WindowsWindowScale, TakesTheLargestScaleAtWhichTheWindowFits) {
  for (const auto& [monitor, space, scale] : scaleCases) {
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so 1.38 must come out as that
    // very double.
    EXPECT_DOUBLE_EQ(fittedScale(space), scale) << monitor;
  }
}

}  // namespace
}  // namespace nuukan
