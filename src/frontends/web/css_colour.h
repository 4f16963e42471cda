#pragma once

#include <string>
#include <string_view>

namespace nuukan {

// What the page paints for a colour the game names: "#rrggbb", as the
// game's colour reader reads the name, so that the browser never reads a
// name its own way.
std::string cssColour(std::string_view name);

}  // namespace nuukan
