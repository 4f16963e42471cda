/*
 * Checks that CanvasPainter turns canvas items into the right pixels on a QImage. paintCanvas
 * paints a whole canvas, and each test samples colours or measures dark pixels to check cell
 * colours, picture centring, stacking order, colour names and left-aligned text lines. inkOf finds
 * where a lone text is painted by comparing against an empty canvas, and the result-screen test
 * uses it to place the line about an unsaved record.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "board_fixture.h"
#include "game_pictures.h"
#include "screens/play_screen.h"
#include "screens/result_screen.h"
#include "shell/drawing.h"
#include "frontends/qt/canvas_painter.h"
#include "test_support.h"
#include "whole_canvas.h"

namespace nuukan {
namespace {

QImage paintCanvas(const Canvas& canvas, const Pictures& pictures) {
  CanvasPainter painter(pictures);
  return testing::paintWhole(painter, canvas.items());
}

// Both QRect right() and bottom() are inclusive. For example, QRect(110, 60, 30, 30) scans x from
// 110 to 139.
bool anyPixelIn(const QImage& image, QRect area, QColor colour) {
  for (int x = area.left(); x <= area.right(); ++x) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
      if (image.pixelColor(x, y) == colour) return true;
    }
  }
  return false;
}

TEST(CanvasPainter, PaintsAPlayFrame) {
  GameState state = testing::stateWithBoard({U"ヌーカン"});
  state.pressed[1][0] = Mark::marked;
  Canvas canvas;
  playFrame(state, canvas);
  const QImage image = paintCanvas(canvas, testing::gamePictures());

  // x = 675 lies between the board's right edge at 650 and the badge's left edge at 700, so only
  // the background shows.
  EXPECT_EQ(image.pixelColor(675, 300), QColor("#FFE1F2")) << "background between board and badge";
  EXPECT_EQ(image.pixelColor(53, 53), QColor("white")) << "an unmarked cell";
  // (103, 53) is three pixels inside cell (1, 0), whose box starts at (100, 50), which clears its
  // 2-pixel outline.
  EXPECT_EQ(image.pixelColor(103, 53), QColor("red")) << "the marked cell (1, 0)";
  EXPECT_TRUE(anyPixelIn(image, QRect(110, 60, 30, 30), QColor("white"))) << "its letter is white";
  EXPECT_TRUE(anyPixelIn(image, QRect(60, 60, 30, 30), QColor("black"))) << "an unmarked cell's letter";
  EXPECT_EQ(image.pixelColor(50, 300), QColor("#888888")) << "a grid line";
  EXPECT_EQ(image.pixelColor(300, 649), QColor("#888888")) << "the board's lower edge";
  EXPECT_EQ(image.pixelColor(875, 50), QColor("black")) << "the badge's outline";
  EXPECT_EQ(image.pixelColor(720, 100), QColor("white")) << "inside the badge";
  EXPECT_TRUE(anyPixelIn(image, QRect(780, 485, 40, 30), QColor("red"))) << "the countdown";
}

TEST(CanvasPainter, CentresPicturesOnTheirPoint) {
  const Pictures pictures = testing::gamePictures();
  Canvas canvas;
  picture(canvas, 550, 350, PictureName::tensin);
  const QImage image = paintCanvas(canvas, pictures);
  const QImage alone = pictures.tensin.toImage();
  // This is the picture's top-left corner when its centre is at (550, 350). Integer halving can
  // move it by one pixel for odd sizes.
  const QPoint corner(550 - alone.width() / 2, 350 - alone.height() / 2);
  // Where the picture is opaque, the canvas shows the picture's own colour.
  int compared = 0;
  for (int x = 0; x < alone.width(); x += 7) {
    for (int y = 0; y < alone.height(); y += 7) {
      const QColor own = alone.pixelColor(x, y);
      // Pixels that are not fully opaque blend with the background, so only opaque ones are
      // compared.
      if (own.alpha() != 255) continue;
      EXPECT_EQ(image.pixelColor(corner + QPoint(x, y)), own) << x << "," << y;
      ++compared;
    }
  }
  // Sampling every seventh pixel must still compare more than 20 opaque pixels, so a nearly
  // transparent picture cannot pass by comparing nothing.
  EXPECT_GT(compared, 20);
}

TEST(CanvasPainter, StacksLaterItemsOverEarlierOnes) {
  Canvas canvas;
  rectangle(canvas, {100, 100, 200, 200}, {"red"});
  oval(canvas, {100, 100, 200, 200}, {"#00F"});
  const QImage image = paintCanvas(canvas, Pictures{});
  EXPECT_EQ(image.pixelColor(150, 150), QColor("blue"));
  // The oval shares the rectangle's box. A point near the corner lies outside the ellipse and
  // keeps the rectangle's red.
  EXPECT_EQ(image.pixelColor(103, 103), QColor("red")) << "the oval leaves the corners";
  EXPECT_LT(image.pixelColor(100, 150).lightness(), 140) << "the default outline is black";
}

// Qt knows "navy"; the screens never write it, and no front end paints it.
TEST(CanvasPainter, ReadsColoursAsTheScreensWriteThem) {
  GameState state;
  Canvas canvas;
  rectangle(canvas, {100, 100, 300, 200}, {"white", "navy", 4});
  oval(canvas, {400, 100, 500, 200}, {"navy"});
  text(state, canvas, 200, 150, "ヌ", "navy", 40);
  const QImage image = paintCanvas(canvas, Pictures{});
  // The expected colour is black, not navy, for both the rectangle's outline and the oval's fill.
  EXPECT_EQ(image.pixelColor(100, 150), QColor(0, 0, 0)) << "the outline";
  EXPECT_EQ(image.pixelColor(450, 150), QColor(0, 0, 0)) << "the oval's fill";
  int inked = 0;
  for (int x = 150; x < 250; ++x) {
    for (int y = 110; y < 190; ++y) {
      const QColor pixel = image.pixelColor(x, y);
      // Equal red and blue channels mean the letter carries no blue tint over white.
      EXPECT_EQ(pixel.blue(), pixel.red()) << "the letter, on white, at " << x << "," << y;
      inked += pixel.lightness() < 128;
    }
  }
  EXPECT_GT(inked, 50);
}

TEST(CanvasPainter, CentresATextBlockWithItsLinesAlignedLeft) {
  GameState state;
  Canvas canvas;
  text(state, canvas, 550, 350, "ーーーーーーーー\nー", "black", 40);
  const QImage image = paintCanvas(canvas, Pictures{});
  // Joining 1 × 1 rectangles gives the bounding box of every dark pixel.
  QRect inked;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (image.pixelColor(x, y).lightness() < 128) inked |= QRect(x, y, 1, 1);
    }
  }
  ASSERT_FALSE(inked.isEmpty());
  EXPECT_NEAR(inked.center().x(), 550, 12);
  EXPECT_NEAR(inked.center().y(), 350, 40);
  // The lowest ink is the short second line's bar: it starts where the long
  // first line starts.
  int secondLineLeft = image.width();
  // The loop stops at the first dark pixel on the lowest inked row, which is the short second
  // line.
  for (int x = 0; x < image.width() && secondLineLeft == image.width(); ++x) {
    if (image.pixelColor(x, inked.bottom()).lightness() < 128) secondLineLeft = x;
  }
  EXPECT_NEAR(secondLineLeft, inked.left(), 6);
  // A second line centred on its own would start near 550. Starting left of 450 shows it shares
  // the block's left edge.
  EXPECT_LT(secondLineLeft, 550 - 100) << "and is not centred on its own";
}

// Where a text's pixels lie when it is painted alone. The painter keeps to
// the canvas, so the text is painted 300 pixels higher up, where the whole of
// it shows, and its box is moved back down: what would fall below the
// canvas is then seen too.
QRect inkOf(const Item& item) {
  // The canvas is 700 pixels high, so lifting by 300 keeps text that would spill below the canvas
  // inside the image.
  constexpr int lift = 300;
  const auto painted = [](const Canvas& canvas) {
    QImage image(1100, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    CanvasPainter painter{Pictures{}};
    testing::paintOver(image, painter, canvas.items(), QRegion(0, 0, canvasWidth, canvasHeight));
    return image;
  };
  // Painting an empty canvas gives the background alone, so any pixel that differs belongs to the
  // text.
  const QImage without = painted(Canvas{});
  Text lifted = std::get<Text>(item.shape);
  lifted.centre.y -= lift;
  Canvas alone;
  alone.create(item.group, lifted);
  const QImage with = painted(alone);
  QRect ink;
  for (int y = 0; y < with.height(); ++y) {
    for (int x = 0; x < with.width(); ++x) {
      if (with.pixel(x, y) != without.pixel(x, y)) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink.translated(0, lift);
}

// The line saying a record could not be saved is drawn small, below
// "Enterで戻る" with room between them, and within the canvas.
TEST(ResultScreenPainted, TheUnsavedLineIsSmallBelowEnterAndOnTheCanvas) {
  // writeContent reports zero bytes for every write. The store holds 1 and the round scored 8, and
  // resultFrame is expected to draw a fifth line saying the record was not saved.
  HighScoreSystem fullDisk;
  fullDisk.writeContent = [](std::FILE*, std::string_view) -> std::size_t { return 0; };
  testing::TemporaryStore high{"high.txt", "1", fullDisk};
  GameState state;
  state.point = 8;
  Canvas canvas;
  resultFrame(state, canvas, high.store);
  ASSERT_EQ(canvas.items().size(), 5u);
  ASSERT_EQ(std::get<Text>(canvas.items()[3].shape).string, "Enterで戻る");
  ASSERT_EQ(std::get<Text>(canvas.items()[4].shape).string, "ハイスコアを保存できませんでした");

  const QRect enter = inkOf(canvas.items()[3]);
  const QRect unsaved = inkOf(canvas.items()[4]);
  ASSERT_FALSE(enter.isEmpty());
  ASSERT_FALSE(unsaved.isEmpty());
  EXPECT_LT(unsaved.height(), enter.height()) << "smaller than Enter's line";
  // The unsaved line's ink must start more than four pixels below the lowest ink of "Enterで戻る".
  EXPECT_GT(unsaved.top(), enter.bottom() + 4) << "below Enter's line, with room between";
  EXPECT_TRUE(QRect(0, 0, 1100, 700).contains(unsaved)) << unsaved.x() << "," << unsaved.y() << " "
                                                         << unsaved.width() << "x" << unsaved.height();
}

}  // namespace
}  // namespace nuukan
