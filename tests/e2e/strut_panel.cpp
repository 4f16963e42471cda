// A desktop panel as far as the window manager can tell: a dock window along
// one edge of the screen that reserves its height there, so that the work
// area (_NET_WORKAREA, and a screen's available geometry in Qt) leaves it
// out. It stays until it is killed.
//
//   strut_panel top|bottom HEIGHT
//
// Prints "ready" once the panel is mapped.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void setCardinals(Display* display, Window window, const char* property, const long* values, int count) {
  XChangeProperty(display, window, XInternAtom(display, property, False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values), count);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "top") != 0 && std::strcmp(argv[1], "bottom") != 0)) {
    std::fprintf(stderr, "usage: strut_panel top|bottom HEIGHT\n");
    return 2;
  }
  const bool top = std::strcmp(argv[1], "top") == 0;
  const int height = std::atoi(argv[2]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr || height <= 0) {
    std::fprintf(stderr, "strut_panel: cannot open the display, or no height\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  const int width = DisplayWidth(display, screen);
  const int y = top ? 0 : DisplayHeight(display, screen) - height;
  const Window panel = XCreateSimpleWindow(display, RootWindow(display, screen), 0, y, width, height, 0, 0,
                                           0x404040);
  const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
  XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
  // left, right, top, bottom, then the start and end of each along its edge.
  long strut[12] = {};
  strut[top ? 2 : 3] = height;
  strut[top ? 9 : 11] = width - 1;
  setCardinals(display, panel, "_NET_WM_STRUT_PARTIAL", strut, 12);
  setCardinals(display, panel, "_NET_WM_STRUT", strut, 4);
  // Where it was put, not where the window manager would place it.
  XSizeHints hints{};
  hints.flags = USPosition | PPosition | PMinSize | PMaxSize;
  hints.x = 0;
  hints.y = y;
  hints.min_width = hints.max_width = width;
  hints.min_height = hints.max_height = height;
  XSetWMNormalHints(display, panel, &hints);
  XSelectInput(display, panel, StructureNotifyMask);
  XMapWindow(display, panel);
  for (XEvent event;;) {
    XNextEvent(display, &event);
    if (event.type == MapNotify) break;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  for (XEvent event;;) XNextEvent(display, &event);
}
