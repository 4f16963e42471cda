/*
 * Turns a colour name into lowercase CSS "#rrggbb" through the core's colour reader.
 */
#include "frontends/web/css_colour.h"

#include <cstdio>

#include "shell/colour.h"

namespace nuukan {

std::string cssColour(std::string_view name) {
  const Rgb rgb = colourOf(name);
  // Seven characters plus NUL.
  char css[8];
  std::snprintf(css, sizeof css, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
  return css;
}

}  // namespace nuukan
