#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <QFontDatabase>
#include <set>
#include <string>

#include "frontends/qt/font_families.h"
#include "shell/font_looks.h"

namespace nuukan {
namespace {

const char* const families[] = {"Yu Gothic UI Semilight", "Yu Gothic UI Semibold", "MS 明朝", "メイリオ",
                                "New Times Roman"};

// Every character any screen draws.
const char* const gameTexts[] = {
    "ヌーカンを探せ",
    "1分以内にできるだけ多くのヌーカンを見つけよ",
    "左から右または上から下に読んでヌーカンになるものを見つけその各文字をクリック",
    "Enterでランダムに文字列を作り直す",
    "Escapeでタイトル画面に戻る間違えたものをクリックしていても正解があれば点数は貰える",
    "Enterでスタート",
    "font",
    "0123456789ポイント!",
    "Time is up!",
    "ハイスコア：ポイント",
    "Enterで戻る",
    "ヌーカンソ",
};

QList<QGlyphRun> laidOut(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  return layout.glyphRuns();
}

class FontFamily : public ::testing::TestWithParam<const char*> {};

// Glyph 0 is the missing-glyph box in every font.
TEST_P(FontFamily, HasAGlyphForEveryCharacterTheGameDraws) {
  const QFont font = gameFont(GetParam(), 30);
  for (const char* text : gameTexts) {
    for (const QGlyphRun& run : laidOut(QString::fromUtf8(text), font)) {
      for (quint32 glyph : run.glyphIndexes()) {
        EXPECT_NE(glyph, 0u) << text << " in " << GetParam() << " drawn with "
                             << run.rawFont().familyName().toStdString();
      }
    }
  }
}

// The look's stand-ins, and only they, draw its texts where the family itself
// is not installed: the faces Qt drew with, not the table, say so.
TEST_P(FontFamily, IsDrawnWithTheStandInsOfItsLook) {
  const FamilyLook& look = lookOf(GetParam());
  if (QFontDatabase::hasFamily(QString::fromUtf8(GetParam()))) GTEST_SKIP() << "installed here itself";
  // Qt gives the names as fontconfig has them, in lower case.
  const auto folded = [](std::string_view name) { return QString::fromUtf8(name.data(), name.size()).toLower().toStdString(); };
  std::set<std::string> named;
  for (const std::string_view standIn : look.standIns) named.insert(folded(standIn));
  std::set<std::string> drawnWith;
  for (const char* text : gameTexts) {
    for (const QGlyphRun& run : laidOut(QString::fromUtf8(text), gameFont(GetParam(), 30))) {
      const std::string face = folded(run.rawFont().familyName().toStdString());
      drawnWith.insert(face);
      EXPECT_TRUE(named.contains(face)) << text << " in " << GetParam() << " drawn with " << face;
    }
  }
  EXPECT_EQ(drawnWith, named) << "every stand-in draws some of the texts";
}

INSTANTIATE_TEST_SUITE_P(FrontEnd, FontFamily, ::testing::ValuesIn(families));

QImage heading(const char* family) {
  QImage image(600, 120, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(gameFont(family, 60));
  painter.setPen(Qt::black);
  painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("ヌーカンを探せ"));
  return image;
}

TEST(FontFamilies, EachDrawsTheHeadingDifferently) {
  for (std::size_t a = 0; a < std::size(families); ++a) {
    for (std::size_t b = a + 1; b < std::size(families); ++b) {
      EXPECT_NE(heading(families[a]), heading(families[b])) << families[a] << " and " << families[b];
    }
  }
}

// How much ink a picture of black text on white holds.
long inkIn(const QImage& image) {
  long ink = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ink += 255 - qGray(image.pixel(x, y));
  }
  return ink;
}

// Of two looks with the same stand-ins, the one the table makes heavier
// draws the heading with more ink.
TEST(FontFamilies, AHeavierLookDrawsWithMoreInk) {
  int compared = 0;
  for (const char* a : families) {
    for (const char* b : families) {
      const FamilyLook& lighter = lookOf(a);
      const FamilyLook& heavier = lookOf(b);
      if (lighter.standIns != heavier.standIns || lighter.weight >= heavier.weight) continue;
      EXPECT_LT(inkIn(heading(a)), inkIn(heading(b))) << a << " against " << b;
      ++compared;
    }
  }
  EXPECT_GT(compared, 0);
}

TEST(GameFont, SizesArePointsAt96DotsPerInch) {
  EXPECT_EQ(gameFont("メイリオ", 30).pixelSize(), 40);
  EXPECT_EQ(gameFont("メイリオ", 60).pixelSize(), 80);
  EXPECT_EQ(gameFont("メイリオ", 19).pixelSize(), 25);
}

}  // namespace
}  // namespace nuukan
