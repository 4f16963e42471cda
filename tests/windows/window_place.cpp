// Prints where Windows has put the game's window, for a test under wine:
//
//   window WIDTHxHEIGHT+LEFT+TOP client WIDTHxHEIGHT work WIDTHxHEIGHT+LEFT+TOP dpi DPI
//
// in device pixels, the window with its title bar and borders, the work
// area that of the window's monitor. Exit status 1 when no game window shows.
#include <windows.h>

#include <cstdio>

namespace {

void printBox(const char* name, const RECT& box) {
  std::printf("%s %ldx%ld+%ld+%ld ", name, box.right - box.left, box.bottom - box.top, box.left,
              box.top);
}

}  // namespace

int main() {
  // Aware of the monitor's scale, as the game is, so that sizes are in
  // device pixels and not scaled back to 96 dpi.
  SetProcessDPIAware();
  const HWND window = FindWindowW(L"NuukanGame", nullptr);
  if (window == nullptr) return 1;
  RECT frame{}, client{};
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  printBox("window", frame);
  std::printf("client %ldx%ld ", client.right, client.bottom);
  printBox("work", monitor.rcWork);
  const HDC screen = GetDC(nullptr);
  std::printf("dpi %d\n", GetDeviceCaps(screen, LOGPIXELSX));
  ReleaseDC(nullptr, screen);
  return 0;
}
