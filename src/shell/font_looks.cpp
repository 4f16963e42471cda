#include "shell/font_looks.h"

#include <cmath>

namespace nuukan {

// Every stand-in has a glyph for every character the game draws, and the
// five still look different from one another. Noto Sans CJK JP comes in a
// light and a bold weight for the two Yu Gothic UI families; IPAMincho is
// drawn to MS Mincho's metrics; IPAPGothic is a Gothic of another design for
// Meiryo; the Times-like family takes its Latin letters from Liberation Serif
// and its kana from Noto Serif CJK JP, a serif unlike IPAMincho, so that even
// all-kana texts differ.
//
// On Windows, "ＭＳ 明朝" with full-width letters is the face's own Japanese
// name; Windows writes "MS 明朝" only as a substitute for it. Times New Roman
// has no kana, which then come from Yu Mincho, the serif Windows 10 always
// has. The page's faces are subsets of the Linux stand-ins.
const std::vector<FamilyLook>& familyLooks() {
  static const std::vector<FamilyLook> looks = {
      {"Yu Gothic UI Semilight",
       FontWeight::light,
       {"Noto Sans CJK JP"},
       {"Yu Gothic UI", "Yu Gothic"},
       {"Nuukan Sans"}},
      {"Yu Gothic UI Semibold",
       FontWeight::demiBold,
       {"Noto Sans CJK JP"},
       {"Yu Gothic UI", "Yu Gothic"},
       {"Nuukan Sans"}},
      {"MS 明朝",
       FontWeight::normal,
       {"IPAMincho"},
       {"ＭＳ 明朝", "MS Mincho", "Yu Mincho"},
       {"Nuukan Mincho"}},
      {"メイリオ", FontWeight::normal, {"IPAPGothic"}, {"Meiryo", "Meiryo UI"}, {"Nuukan Gothic"}},
      {"New Times Roman",
       FontWeight::normal,
       {"Liberation Serif", "Noto Serif CJK JP"},
       {"Times New Roman", "Yu Mincho"},
       {"Nuukan Serif Latin", "Nuukan Serif"}},
  };
  return looks;
}

const FamilyLook& lookOf(std::string_view family) {
  for (const FamilyLook& look : familyLooks()) {
    if (look.family == family) return look;
  }
  static const FamilyLook unknown{"", FontWeight::normal, {"Noto Sans CJK JP"}, {}, {"Nuukan Sans"}};
  return unknown;
}

std::vector<std::string> otherLooksInRotation() {
  const std::vector<FamilyLook>& looks = familyLooks();
  std::vector<std::string> others;
  for (auto look = looks.rbegin(); look + 1 != looks.rend(); ++look) {
    others.emplace_back(look->family);
  }
  return others;
}

const std::vector<std::string_view>& lastResortWindowsFaces() {
  static const std::vector<std::string_view> faces = {
      "Yu Gothic UI", "Yu Gothic", "MS Gothic", "Meiryo", "Noto Sans CJK JP", "IPAGothic",
  };
  return faces;
}

int pixelSize(int points, double scale) {
  return static_cast<int>(std::lround(points * 96.0 / 72.0 * scale));
}

}  // namespace nuukan
