// Changes what the screen offers the game's window, as Windows does when a
// taskbar grows or the resolution changes, for a test under wine:
//
//   change_screen work LEFT TOP RIGHT BOTTOM   the work area, announced to every window
//   change_screen display WIDTH HEIGHT         the screen's resolution
//
// Exit status 1 when Windows refuses, 2 for a wrong command line.
#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

bool setWorkArea(char** corners) {
  RECT area{std::atoi(corners[0]), std::atoi(corners[1]), std::atoi(corners[2]),
            std::atoi(corners[3])};
  return SystemParametersInfoW(SPI_SETWORKAREA, 0, &area, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
}

bool setResolution(char** size) {
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  mode.dmPelsWidth = std::atoi(size[0]);
  mode.dmPelsHeight = std::atoi(size[1]);
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  return ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr) == DISP_CHANGE_SUCCESSFUL;
}

}  // namespace

int main(int argc, char** argv) {
  // Aware of the monitor's scale, as the game is, so that the work area is
  // in device pixels.
  SetProcessDPIAware();
  if (argc == 6 && std::strcmp(argv[1], "work") == 0) return setWorkArea(argv + 2) ? 0 : 1;
  if (argc == 4 && std::strcmp(argv[1], "display") == 0) return setResolution(argv + 2) ? 0 : 1;
  return 2;
}
