#pragma once

#include <string>

namespace nuukan {

// The board keeps letters as code points; the canvas wants UTF-8 text.
std::string toUtf8(char32_t letter);

}  // namespace nuukan
