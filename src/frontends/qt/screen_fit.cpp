#include "frontends/qt/screen_fit.h"

#include <cmath>

#include "frame/window_fit.h"

namespace nuukan {

namespace {

// Qt gives every figure in whole device-independent pixels, rounded from
// the screen's own: at a ratio such as 1.5 each is off by up to a device
// pixel. The room is taken short and the frame long, and the canvas is
// given a pixel or two to spare, so that the rounding never pushes the
// frame over the screen's edge or a panel.
int deviceFloor(int pixels, qreal ratio) { return static_cast<int>(std::floor(pixels * ratio + 1e-6)); }
int deviceCeil(int pixels, qreal ratio) { return static_cast<int>(std::ceil(pixels * ratio - 1e-6)); }
int logicalCeil(int devicePixels, qreal ratio) { return static_cast<int>(std::ceil(devicePixels / ratio - 1e-6)); }
int roundingSpare(qreal ratio) { return ratio == std::floor(ratio) ? 0 : 2 * static_cast<int>(std::ceil(ratio)); }

}  // namespace

WindowFit fitOnScreen(const QRect& available, qreal ratio, const QMargins& frame, QPoint position) {
  const int left = deviceCeil(available.left(), ratio);
  const int top = deviceCeil(available.top(), ratio);
  const int right = deviceFloor(available.left() + available.width(), ratio);
  const int bottom = deviceFloor(available.top() + available.height(), ratio);
  const QMargins margins(deviceCeil(frame.left(), ratio), deviceCeil(frame.top(), ratio),
                         deviceCeil(frame.right(), ratio), deviceCeil(frame.bottom(), ratio));
  const int spare = roundingSpare(ratio);
  const double scale = fittedScale({.screenScale = ratio,
                                    .workWidth = right - left - spare,
                                    .workHeight = bottom - top - spare,
                                    .frameWidth = margins.left() + margins.right(),
                                    .frameHeight = margins.top() + margins.bottom()});
  const DeviceSize canvas = canvasSizeAt(scale);
  const int frameLeft = startWithin(deviceFloor(position.x(), ratio) - margins.left(),
                                    canvas.width + margins.left() + margins.right() + spare, left, right);
  const int frameTop = startWithin(deviceFloor(position.y(), ratio) - margins.top(),
                                   canvas.height + margins.top() + margins.bottom() + spare, top, bottom);
  return {scale, QSize(logicalCeil(canvas.width, ratio), logicalCeil(canvas.height, ratio)),
          QPoint(logicalCeil(frameLeft + margins.left(), ratio), logicalCeil(frameTop + margins.top(), ratio))};
}

}  // namespace nuukan
