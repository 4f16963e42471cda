#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace nuukan {

// Where the window goes on its screen, in Qt's device-independent pixels.
struct WindowFit {
  double scale = 1;  // device pixels per canvas pixel
  QSize size;        // the canvas, in whole pixels that cover all of it
  QPoint position;   // the canvas's top left, inside the frame
  bool operator==(const WindowFit&) const = default;
};

// The window whose canvas is now at `position`, fitted to the screen's
// available area by the game's rule: the screen's device pixel ratio is its
// scale, and the frame's margins count against the room. The window moves
// no further than it must for its frame to lie inside.
WindowFit fitOnScreen(const QRect& available, qreal ratio, const QMargins& frame, QPoint position);

}  // namespace nuukan
