#pragma once

#include <string>
#include <string_view>

namespace nuukan {

// The CSS font for a text item: the game's family first, as a Windows player
// has it, then the families that stand in for it on the desktop, then the
// faces the page ships, which every browser can use.
std::string cssFont(std::string_view family, int points);

}  // namespace nuukan
