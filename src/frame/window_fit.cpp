#include "frame/window_fit.h"

#include <algorithm>
#include <cmath>

#include "screens/play_screen.h"
#include "shell/canvas.h"

namespace nuukan {

namespace {

// A scale in whole steps of one cell's side puts every cell's edge on a
// whole device pixel, so that a shrunk board stays sharp.
constexpr double scaleSteps = cellSize;

bool fits(const ScreenSpace& space, double scale) {
  const DeviceSize canvas = canvasSizeAt(scale);
  return canvas.width + space.frameWidth <= space.workWidth &&
         canvas.height + space.frameHeight <= space.workHeight;
}

}  // namespace

double fittedScale(const ScreenSpace& space) {
  if (fits(space, space.screenScale)) return space.screenScale;
  const double widest = static_cast<double>(space.workWidth - space.frameWidth) / canvasWidth;
  const double tallest = static_cast<double>(space.workHeight - space.frameHeight) / canvasHeight;
  // A hair added, so that a ratio of exactly 74/50 is not floored to 73/50.
  const double scale = std::floor(std::min(widest, tallest) * scaleSteps + 1e-9) / scaleSteps;
  return std::min(std::max(scale, 1 / scaleSteps), space.screenScale);
}

DeviceSize canvasSizeAt(double scale) {
  return {static_cast<int>(std::lround(canvasWidth * scale)),
          static_cast<int>(std::lround(canvasHeight * scale))};
}

int startWithin(int start, int length, int low, int high) {
  return std::max(low, std::min(start, high - length));
}

}  // namespace nuukan
