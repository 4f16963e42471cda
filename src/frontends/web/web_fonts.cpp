#include "frontends/web/web_fonts.h"

#include "shell/font_looks.h"

namespace nuukan {

namespace {

void appendQuoted(std::string& to, std::string_view family) {
  to += ", \"";
  to += family;
  to += '"';
}

}  // namespace

std::string cssFont(std::string_view family, int points) {
  const FamilyLook& look = lookOf(family);
  const int pixels = pixelSize(points);
  // Weight 400 at 16 pixels, for example, starts the string as 400 16px followed by the quoted
  // family.
  std::string font = std::to_string(static_cast<int>(look.weight)) + ' ' + std::to_string(pixels) + "px \"";
  font += family;
  font += '"';
  for (const std::string_view standIn : look.standIns) appendQuoted(font, standIn);
  for (const std::string_view face : look.webFaces) appendQuoted(font, face);
  return font;
}

}  // namespace nuukan
