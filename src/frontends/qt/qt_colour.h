#pragma once

#include <QColor>
#include <string_view>

namespace nuukan {

// A colour as the screens write it, read by the core's one reader, so that
// Qt's own names (a far longer list) never decide what a screen shows.
QColor qtColour(std::string_view name);

}  // namespace nuukan
