#include "frontends/qt/font_families.h"

#include <QFontDatabase>
#include <QStringList>

#include "shell/font_looks.h"

namespace nuukan {

namespace {

QString qtString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Qt tries a family's substitutes glyph by glyph, which is how a stand-in
// made of a Latin and a Japanese face draws one text.
void installFontSubstitutions() {
  for (const FamilyLook& look : familyLooks()) {
    const QString name = qtString(look.family);
    if (QFontDatabase::hasFamily(name)) continue;
    QStringList standIns;
    for (const std::string_view standIn : look.standIns) standIns << qtString(standIn);
    QFont::insertSubstitutions(name, standIns);
  }
}

QFont gameFont(const std::string& family, int points) {
  QFont font(QString::fromStdString(family));
  font.setWeight(static_cast<QFont::Weight>(lookOf(family).weight));
  font.setPixelSize(pixelSize(points));
  return font;
}

}  // namespace nuukan
