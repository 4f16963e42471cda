#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include "frontends/qt/font_families.h"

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

TEST(GameFont, SizesArePointsAt96DotsPerInch) {
  EXPECT_EQ(gameFont("メイリオ", 30).pixelSize(), 40);
  EXPECT_EQ(gameFont("メイリオ", 60).pixelSize(), 80);
  EXPECT_EQ(gameFont("メイリオ", 19).pixelSize(), 25);
}

}  // namespace
}  // namespace nuukan
