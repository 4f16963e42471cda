#pragma once

#include <windows.h>

namespace nuukan {

// The window's style: a caption, a close and a minimise box; no sizing
// border and no maximise box, since the canvas has one size.
constexpr DWORD gameWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// The game's window on one monitor, in device pixels.
struct WindowPlace {
  double scale = 1;  // device pixels per canvas pixel
  RECT box{};        // the whole window, frame and all
};

// The window's dots per inch, as Windows scales it.
UINT dpiOf(HWND window);

// The window, now at `current`, fitted to the work area of the monitor
// that holds the most of it, whose scale is `dpi`: as large as the game's
// rule allows, and moved no further than it must to lie inside.
WindowPlace placeOnMonitor(const RECT& current, UINT dpi);

}  // namespace nuukan
