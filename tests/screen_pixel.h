// One pixel of the X screen, for the host tools that watch the game on it.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Its colour as 0xRRGGBB, or ~0 when the server would not give it.
inline unsigned long pixelAt(Display* display, int x, int y) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return ~0UL;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}
