#pragma once

#include <functional>
#include <string_view>

namespace nuukan {

// Where the high score's failures are told, one line at a time, given
// without its line end. No stream: <iostream> would bring its locales and
// facets into the page's WebAssembly, some 40 % of it.
using ErrorLines = std::function<void(std::string_view line)>;

// The game's default: the line, and a line end, on the standard error stream.
void toStandardError(std::string_view line);

}  // namespace nuukan
