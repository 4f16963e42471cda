/*
 * Checks, before Qt starts, whether some display server that QT_QPA_PLATFORM allows will take a
 * connection, and if none will, builds a message naming each one that failed. missingDesktop reads
 * the platform list and uses namesPlatform to pick Wayland, X or both; an empty list picks both.
 * It then probes the picked ones with waylandAnswers, which connects to a Unix socket, and
 * xAnswers, which opens an xcb connection.
 */
#include "frontends/qt/desktop_reach.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace nuukan {

namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// The platforms Qt is told to try, without their options: "wayland;xcb",
// "offscreen:fontengine=freetype". Empty when it chooses for itself.
bool namesPlatform(const std::string& platforms, const std::string& name) {
  std::istringstream list(platforms);
  for (std::string platform; std::getline(list, platform, ';');) {
    // Only the part before ':' is compared, as a prefix: "wayland-egl:opt" counts as Wayland, and
    // "xcb" counts as X.
    if (platform.substr(0, platform.find(':')).rfind(name, 0) == 0) return true;
  }
  return false;
}

// The compositor's socket, as libwayland finds it, accepts a connection.
bool waylandAnswers() {
  const std::string display = variable("WAYLAND_DISPLAY");
  if (display.empty()) return false;
  // A relative name is looked for in the runtime folder: "wayland-0" becomes
  // "$XDG_RUNTIME_DIR/wayland-0".
  const std::string path = display.front() == '/' ? display : variable("XDG_RUNTIME_DIR") + '/' + display;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path and its terminating NUL must fit sun_path; a longer one counts as no compositor
  // rather than being cut short.
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return false;
  // The socket is only a probe: the result is kept and the socket closed at once.
  const bool answers = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(socket);
  return answers;
}

// The X server takes a client, with the same authority Qt will show it.
bool xAnswers() {
  if (variable("DISPLAY").empty()) return false;
  xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  // xcb_connect returns a connection object even when it fails, so it is disconnected either way.
  xcb_disconnect(connection);
  return answers;
}

}  // namespace

std::optional<std::string> missingDesktop() {
  const std::string platforms = variable("QT_QPA_PLATFORM");
  const bool wayland = platforms.empty() || namesPlatform(platforms, "wayland");
  const bool x = platforms.empty() || namesPlatform(platforms, "xcb");
  // Neither Wayland nor X is named, as with offscreen, so there is nothing to probe.
  if (!wayland && !x) return std::nullopt;
  if ((wayland && waylandAnswers()) || (x && xAnswers())) return std::nullopt;
  std::string why = "no desktop to open the window on:";
  if (wayland) {
    why += variable("WAYLAND_DISPLAY").empty() ? " WAYLAND_DISPLAY is not set"
                                               : " no Wayland compositor at " + variable("WAYLAND_DISPLAY");
  }
  // The comma appears only when both parts are written.
  if (wayland && x) why += ",";
  if (x) why += variable("DISPLAY").empty() ? " DISPLAY is not set" : " no X server at " + variable("DISPLAY");
  return why;
}

}  // namespace nuukan
