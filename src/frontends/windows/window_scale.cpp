#include "frontends/windows/window_scale.h"

#include <algorithm>
#include <cmath>

#include "screens/play_screen.h"
#include "shell/canvas.h"

namespace nuukan {

namespace {

// A scale in whole steps of one cell's side puts every cell's edge on a
// whole device pixel, so that a shrunk board stays sharp.
constexpr double scaleSteps = cellSize;

bool fits(const MonitorSpace& space, double scale) {
  return std::lround(canvasWidth * scale) + space.frameWidth <= space.workWidth &&
         std::lround(canvasHeight * scale) + space.frameHeight <= space.workHeight;
}

}  // namespace

double fittedScale(const MonitorSpace& space) {
  if (fits(space, space.dpiScale)) return space.dpiScale;
  const double widest = static_cast<double>(space.workWidth - space.frameWidth) / canvasWidth;
  const double tallest = static_cast<double>(space.workHeight - space.frameHeight) / canvasHeight;
  // A hair added, so that a ratio of exactly 74/50 is not floored to 73/50.
  double scale = std::floor(std::min(widest, tallest) * scaleSteps + 1e-9) / scaleSteps;
  const bool roomForCanvas = space.workWidth >= canvasWidth && space.workHeight >= canvasHeight;
  if (roomForCanvas) scale = std::max(scale, std::min(1.0, space.dpiScale));
  return std::min(std::max(scale, 1 / scaleSteps), space.dpiScale);
}

}  // namespace nuukan
