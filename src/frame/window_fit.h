#pragma once

namespace nuukan {

// What decides the canvas's scale on one screen, in device pixels.
struct ScreenSpace {
  double screenScale = 1;  // the screen's own: 1.5 at 144 dpi or at 150 %
  int workWidth = 0;       // the work area: the screen less its panels and taskbar
  int workHeight = 0;
  int frameWidth = 0;  // what the title bar and borders add to the canvas
  int frameHeight = 0;
};

struct DeviceSize {
  int width = 0;
  int height = 0;
  bool operator==(const DeviceSize&) const = default;
};

// Device pixels per canvas pixel: the screen's own scale when the whole
// window, frame and all, fits the work area at it, else the largest that
// fits, in whole fiftieths: below 1 too, since a window whose bottom is
// under the panel cannot be played.
double fittedScale(const ScreenSpace& space);

// The canvas in whole device pixels at the scale: the size its window is
// given and its painter draws.
DeviceSize canvasSizeAt(double scale);

// Where a window `length` long that starts at `start` goes along one axis of
// the work area [low, high): moved no further than it must to lie inside,
// and, where it is longer than the area, with its near edge (the title bar)
// kept on screen.
int startWithin(int start, int length, int low, int high);

}  // namespace nuukan
