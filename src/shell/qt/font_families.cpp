#include "shell/qt/font_families.h"

#include <QFontDatabase>
#include <QStringList>
#include <cmath>

namespace nuukan {

namespace {

struct FamilyLook {
  const char* family;
  QFont::Weight weight;
  QStringList substitutes;  // tried in order, glyph by glyph
};

// The one table of replacements. Noto Sans CJK JP comes in a light and a bold
// weight for the two Yu Gothic UI families; IPAMincho is drawn to MS Mincho's
// metrics; IPAPGothic is a Gothic of another design for Meiryo; the Times-like
// family takes its Latin letters from Liberation Serif and its kana from Noto
// Serif CJK JP, a serif unlike IPAMincho, so that even all-kana texts differ.
const FamilyLook& lookOf(const std::string& family) {
  static const FamilyLook looks[] = {
      {"Yu Gothic UI Semilight", QFont::Light, {"Noto Sans CJK JP"}},
      {"Yu Gothic UI Semibold", QFont::DemiBold, {"Noto Sans CJK JP"}},
      {"MS 明朝", QFont::Normal, {"IPAMincho"}},
      {"メイリオ", QFont::Normal, {"IPAPGothic"}},
      {"New Times Roman", QFont::Normal, {"Liberation Serif", "Noto Serif CJK JP"}},
  };
  for (const auto& look : looks) {
    if (family == look.family) return look;
  }
  static const FamilyLook unknown{"", QFont::Normal, {"Noto Sans CJK JP"}};
  return unknown;
}

}  // namespace

void installFontSubstitutions() {
  for (const char* family : {"Yu Gothic UI Semilight", "Yu Gothic UI Semibold", "MS 明朝",
                             "メイリオ", "New Times Roman"}) {
    const QString name = QString::fromUtf8(family);
    if (!QFontDatabase::hasFamily(name)) {
      QFont::insertSubstitutions(name, lookOf(family).substitutes);
    }
  }
}

QFont gameFont(const std::string& family, int points) {
  QFont font(QString::fromStdString(family));
  font.setWeight(lookOf(family).weight);
  font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
  return font;
}

}  // namespace nuukan
