// Waits until one pixel of the X screen has a given colour and prints when,
// in milliseconds since the epoch (as `date +%s%3N` does), so that a test can
// time what the game under wine shows.
//
//   x11_pixel_watch X Y RRGGBB TIMEOUT_SECONDS
//
// Exit status 0 when the colour showed, 1 on time-out, 2 on bad arguments or
// no display.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "../screen_pixel.h"

namespace {

long long nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: x11_pixel_watch X Y RRGGBB TIMEOUT_SECONDS\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x11_pixel_watch: cannot open the display\n");
    return 2;
  }
  const int x = std::atoi(argv[1]);
  const int y = std::atoi(argv[2]);
  const unsigned long wanted = std::strtoul(argv[3], nullptr, 16);
  const long long deadline = nowMs() + static_cast<long long>(std::atof(argv[4]) * 1000);
  while (nowMs() < deadline) {
    if (pixelAt(display, x, y) == wanted) {
      std::printf("%lld\n", nowMs());
      XCloseDisplay(display);
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  XCloseDisplay(display);
  return 1;
}
