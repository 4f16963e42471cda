#pragma once

namespace nuukan {

// What decides the canvas's scale on one monitor, in device pixels.
struct MonitorSpace {
  double dpiScale = 1;  // the monitor's own scale: 1.5 at 144 dpi
  int workWidth = 0;    // the work area: the monitor less its taskbar
  int workHeight = 0;
  int frameWidth = 0;  // what the title bar and borders add to the client area
  int frameHeight = 0;
};

// Device pixels per canvas pixel: the monitor's own scale when the whole
// window fits its work area at it, else the largest that fits. Never below
// 1 while the work area itself holds 1100 × 700.
double fittedScale(const MonitorSpace& space);

}  // namespace nuukan
