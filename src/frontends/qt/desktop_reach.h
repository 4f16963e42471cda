#pragma once

#include <optional>
#include <string>

namespace nuukan {

// Why the game has no desktop to open its window on, or nothing when it
// has one: a Wayland compositor or an X server that answers, among the
// platforms QT_QPA_PLATFORM allows. A platform that needs neither (Qt's
// offscreen, minimal or VNC ones) is let through. Asked before Qt starts,
// which would otherwise abort with a hint at reinstalling.
std::optional<std::string> missingDesktop();

}  // namespace nuukan
