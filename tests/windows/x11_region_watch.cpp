// Prints when a rectangle of the X screen changes, in milliseconds since the
// epoch (as `date +%s%3N` does), one line a change, so that a test can time
// what the game under wine shows: how long each displayed second lasts.
//
//   x11_region_watch X Y WIDTH HEIGHT SECONDS
//
// Runs for SECONDS. Exit status 0, or 2 on bad arguments or no display.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

long long nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::vector<unsigned long> pixels(Display* display, int x, int y, int width, int height) {
  std::vector<unsigned long> seen;
  XImage* image =
      XGetImage(display, DefaultRootWindow(display), x, y, width, height, AllPlanes, ZPixmap);
  if (image == nullptr) return seen;
  seen.reserve(static_cast<std::size_t>(width) * height);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) seen.push_back(XGetPixel(image, column, row));
  }
  XDestroyImage(image);
  return seen;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: x11_region_watch X Y WIDTH HEIGHT SECONDS\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x11_region_watch: cannot open the display\n");
    return 2;
  }
  const int x = std::atoi(argv[1]);
  const int y = std::atoi(argv[2]);
  const int width = std::atoi(argv[3]);
  const int height = std::atoi(argv[4]);
  const long long deadline = nowMs() + static_cast<long long>(std::atof(argv[5]) * 1000);
  std::vector<unsigned long> last = pixels(display, x, y, width, height);
  while (nowMs() < deadline) {
    std::vector<unsigned long> seen = pixels(display, x, y, width, height);
    if (seen != last) {
      std::printf("%lld\n", nowMs());
      std::fflush(stdout);
      last = std::move(seen);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  XCloseDisplay(display);
  return 0;
}
