/*
 * Reads a colour name with the core's colourOf and builds the matching QColor.
 */
#include "frontends/qt/qt_colour.h"

#include "shell/colour.h"

namespace nuukan {

QColor qtColour(std::string_view name) {
  const Rgb rgb = colourOf(name);
  return QColor(rgb.red, rgb.green, rgb.blue);
}

}  // namespace nuukan
