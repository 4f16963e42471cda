#include "frontends/windows/monitor_fit.h"


#include "frame/window_fit.h"

namespace nuukan {

namespace {

constexpr UINT baseDpi = 96;

// What the title bar and borders add to the client area at the dpi. The
// call for a given dpi is looked up, not linked, so that the game starts
// on Windows before 10 too.
SIZE frameOverhead(UINT dpi) {
  RECT rect{0, 0, 0, 0};
  using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = reinterpret_cast<AdjustForDpi>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  if (adjustForDpi) {
    adjustForDpi(&rect, gameWindowStyle, FALSE, 0, dpi);
  } else {
    AdjustWindowRectEx(&rect, gameWindowStyle, FALSE, 0);
  }
  return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

// Windows 10 gives each monitor its own scale; older systems have one for
// the whole desktop, or none.
UINT dpiOf(HWND window) {
  using GetDpiForWindow = UINT(WINAPI*)(HWND);
  static const auto forWindow = reinterpret_cast<GetDpiForWindow>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (forWindow && window) return forWindow(window);
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : baseDpi;
}

WindowPlace placeOnMonitor(const RECT& current, UINT dpi) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromRect(&current, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  const SIZE frame = frameOverhead(dpi);
  const double scale = fittedScale({.screenScale = static_cast<double>(dpi) / baseDpi,
                                    .workWidth = work.right - work.left,
                                    .workHeight = work.bottom - work.top,
                                    .frameWidth = frame.cx,
                                    .frameHeight = frame.cy});
  const DeviceSize canvas = canvasSizeAt(scale);
  const LONG width = canvas.width + frame.cx;
  const LONG height = canvas.height + frame.cy;
  const LONG left = startWithin(current.left, width, work.left, work.right);
  const LONG top = startWithin(current.top, height, work.top, work.bottom);
  return {scale, {left, top, left + width, top + height}};
}

}  // namespace nuukan
