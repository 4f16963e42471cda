#pragma once

#include <string>
#include <string_view>

namespace nuukan {

// The game's texts are UTF-8; Windows' wide-character calls want UTF-16.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

}  // namespace nuukan
