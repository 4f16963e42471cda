#pragma once

#include <string_view>

namespace nuukan {

// Keys are latched by their X11 key-symbol names on every platform; these
// are the two the game acts on.
inline constexpr std::string_view returnKey = "Return";
inline constexpr std::string_view escapeKey = "Escape";

}  // namespace nuukan
