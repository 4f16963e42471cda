// Runs a command while watching the X screen, and tells every window that
// was mapped on it while the command ran, however briefly:
//
//   window_watch REPORT COMMAND [ARGUMENT...]
//
// REPORT gets one line for each window mapped ("mapped 0x…"), and stays
// empty when none was. The watch starts before the command does and ends
// after it has exited, once the X server has sent everything it had to say:
// a window shown and closed again in between is seen all the same. Exit
// status: the command's (128 + the signal that ended it); 125 when the
// watch cannot be kept, 127 when the command cannot be started.
#include <X11/Xlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

// A window gone by the time it is asked about is no error here.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_watch REPORT COMMAND [ARGUMENT...]\n");
    return 125;
  }
  std::FILE* report = std::fopen(argv[1], "w");
  if (report == nullptr) {
    std::perror("window_watch: the report");
    return 125;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "window_watch: cannot open the display\n");
    return 125;
  }
  XSetErrorHandler(ignoreErrors);
  // Without a window manager every top-level window is a child of the root:
  // its map is told to whoever listens to the root's substructure.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const pid_t child = fork();
  if (child < 0) {
    std::perror("window_watch: fork");
    return 125;
  }
  if (child == 0) {
    close(ConnectionNumber(display));
    std::fclose(report);
    execvp(argv[2], argv + 2);
    std::perror("window_watch: cannot start the command");
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  // Every event the server made before this round trip is in the queue now.
  XSync(display, False);
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify) std::fprintf(report, "mapped 0x%lx\n", event.xmap.window);
  }
  std::fclose(report);
  XCloseDisplay(display);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
