#include "shell/font_looks.h"

namespace nuukan {

// Every stand-in has a glyph for every character the game draws, and the
// five still look different from one another. Noto Sans CJK JP comes in a
// light and a bold weight for the two Yu Gothic UI families; IPAMincho is
// drawn to MS Mincho's metrics; IPAPGothic is a Gothic of another design for
// Meiryo; the Times-like family takes its Latin letters from Liberation Serif
// and its kana from Noto Serif CJK JP, a serif unlike IPAMincho, so that even
// all-kana texts differ.
const std::vector<FamilyLook>& familyLooks() {
  static const std::vector<FamilyLook> looks = {
      {"Yu Gothic UI Semilight", FontWeight::light, {"Noto Sans CJK JP"}},
      {"Yu Gothic UI Semibold", FontWeight::demiBold, {"Noto Sans CJK JP"}},
      {"MS 明朝", FontWeight::normal, {"IPAMincho"}},
      {"メイリオ", FontWeight::normal, {"IPAPGothic"}},
      {"New Times Roman", FontWeight::normal, {"Liberation Serif", "Noto Serif CJK JP"}},
  };
  return looks;
}

const FamilyLook& lookOf(std::string_view family) {
  for (const FamilyLook& look : familyLooks()) {
    if (look.family == family) return look;
  }
  static const FamilyLook unknown{"", FontWeight::normal, {"Noto Sans CJK JP"}};
  return unknown;
}

}  // namespace nuukan
