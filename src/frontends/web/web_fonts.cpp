#include "frontends/web/web_fonts.h"

#include <cmath>
#include <utility>
#include <vector>

#include "shell/font_looks.h"

namespace nuukan {

namespace {

// The faces the page ships (index.html declares them), each a subset of one
// of the desktop's stand-ins under a name of its own.
const std::vector<std::string_view>& shippedFaces(std::string_view family) {
  static const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> faces = {
      {"Yu Gothic UI Semilight", {"Nuukan Sans"}},
      {"Yu Gothic UI Semibold", {"Nuukan Sans"}},
      {"MS 明朝", {"Nuukan Mincho"}},
      {"メイリオ", {"Nuukan Gothic"}},
      {"New Times Roman", {"Nuukan Serif Latin", "Nuukan Serif"}},
  };
  for (const auto& [name, list] : faces) {
    if (name == family) return list;
  }
  static const std::vector<std::string_view> otherwise = {"Nuukan Sans"};
  return otherwise;
}

void appendQuoted(std::string& to, std::string_view family) {
  to += ", \"";
  to += family;
  to += '"';
}

}  // namespace

std::string cssFont(std::string_view family, int points) {
  const FamilyLook& look = lookOf(family);
  const long pixels = std::lround(points * 96.0 / 72.0);
  std::string font = std::to_string(static_cast<int>(look.weight)) + ' ' + std::to_string(pixels) + "px \"";
  font += family;
  font += '"';
  for (const std::string_view standIn : look.standIns) appendQuoted(font, standIn);
  for (const std::string_view face : shippedFaces(family)) appendQuoted(font, face);
  return font;
}

}  // namespace nuukan
