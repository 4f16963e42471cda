// Watches a round on the X screen, so that a test can time what the player
// sees without the game reporting anything itself:
//
//   round_watch CELL_X CELL_Y CLOCK_X CLOCK_Y CLOCK_W CLOCK_H TIMEOUT_SECONDS
//
// CELL is a pixel of a board cell that the title and result screens leave
// pink (#FFE1F2) and the board shows white (#FFFFFF); CLOCK is the area of
// the countdown. Prints, in milliseconds on the steady clock:
//   board T    the first time the cell is white,
//   second T   each time after that the countdown's pixels change,
//   result T   the first time the cell is pink again,
// then exits 0. Exit status 1 on time-out, 2 on bad arguments or no display.
// It looks every millisecond.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "screen_pixel.h"

namespace {

long long nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

struct Area {
  int x, y, width, height;
};

// The area's pixels, or empty when the server would not give them.
std::string pixelsOf(Display* display, const Area& area) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), area.x, area.y,
                            static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
                            AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  std::string pixels(image->data, static_cast<std::size_t>(image->bytes_per_line) * image->height);
  XDestroyImage(image);
  return pixels;
}

constexpr unsigned long white = 0xFFFFFF;
constexpr unsigned long pink = 0xFFE1F2;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr, "usage: round_watch CELL_X CELL_Y CLOCK_X CLOCK_Y CLOCK_W CLOCK_H TIMEOUT_SECONDS\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "round_watch: cannot open the display\n");
    return 2;
  }
  const int cellX = std::atoi(argv[1]);
  const int cellY = std::atoi(argv[2]);
  const Area clock{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])};
  const long long deadline = nowMs() + static_cast<long long>(std::atof(argv[7]) * 1000);

  bool boardShown = false;
  std::string clockPixels;
  int status = 1;
  while (nowMs() < deadline) {
    const unsigned long cell = pixelAt(display, cellX, cellY);
    const long long at = nowMs();
    if (!boardShown && cell == white) {
      boardShown = true;
      clockPixels = pixelsOf(display, clock);
      std::printf("board %lld\n", at);
    } else if (boardShown && cell == pink) {
      std::printf("result %lld\n", at);
      status = 0;
      break;
    } else if (boardShown) {
      std::string now = pixelsOf(display, clock);
      if (!now.empty() && now != clockPixels) {
        std::printf("second %lld\n", at);
        clockPixels = std::move(now);
      }
    }
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  XCloseDisplay(display);
  return status;
}
