#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <sstream>

#include "board_fixture.h"
#include "game_pictures.h"
#include "screens/play_screen.h"
#include "frame/frame.h"
#include "shell/latches.h"
#include "frontends/qt/canvas_painter.h"
#include "temp_folder.h"

namespace nuukan {
namespace {


QRect boxPixels(const Box& box) { return QRectF(QPointF(box.x0, box.y0), QPointF(box.x1, box.y1)).toRect(); }

// Frames through the game's own frame routine, on the fixture board, with
// the items of the frame before kept for comparison.
class Repaint : public ::testing::Test {
 public:
  Repaint() {
    state.index = playScreen;
    state.timer = 100.14;
    frame();
  }
  void frame() {
    before = canvas.items();
    main(state, canvas, {random, store});
  }
  QRegion changed() { return painter.changedRegion(before, canvas.items()); }
  void click(int x, int y) {
    mouseMove(state, x, y);
    press(state);
    release(state);
    frame();
  }
  QImage paintWhole(const std::vector<Item>& items) {
    Canvas whole;
    for (const Item& item : items) whole.create(item.group, item.shape);
    QImage image(1100, 700, QImage::Format_RGB32);
    QPainter on(&image);
    painter.paint(on, whole);
    return image;
  }
  // Paints only the changed region over the picture of the frame before.
  QImage paintChangedOverBefore() {
    QImage image = paintWhole(before);
    QPainter on(&image);
    painter.paint(on, canvas, changed());
    return image;
  }

  testing::TempFolder folder;
  std::ostringstream errors;
  HighScoreStore store{folder.path() / "high.txt", errors};
  Random random{5};
  GameState state = testing::stateWithBoard({U"ヌーカン"});
  Canvas canvas;
  std::vector<Item> before;
  Pictures pictures = testing::gamePictures();
  CanvasPainter painter{pictures};
};

TEST_F(Repaint, AnUnchangedFrameAsksForNothing) {
  frame();
  EXPECT_TRUE(changed().isEmpty());
}

TEST_F(Repaint, AClickAsksForItsCellAndNoOther) {
  click(225, 75);
  const QRegion region = changed();
  EXPECT_TRUE(region.contains(boxPixels(cellBox({3, 0}))));
  EXPECT_FALSE(region.intersects(boxPixels(cellBox({6, 6}))));
  EXPECT_FALSE(region.intersects(QRect(760, 80, 20, 20))) << "the badge did not change";
}

TEST_F(Repaint, AScoreAsksForTheBadgeTheFrameAfter) {
  testing::markCells(state, {{0, 0}, {1, 0}, {2, 0}});
  click(225, 75);
  ASSERT_EQ(state.point, 1);
  frame();
  const QRegion region = changed();
  EXPECT_TRUE(region.contains(QRect(830, 85, 90, 30))) << "the score text";
  EXPECT_FALSE(region.intersects(boxPixels(cellBox({3, 0})))) << "the cell is already red";
}

TEST_F(Repaint, TheCountdownAsksForItsTextOnceASecond) {
  int repaints = 0;
  for (int i = 0; i < 220; ++i) {
    frame();
    if (!changed().isEmpty()) {
      ++repaints;
      EXPECT_TRUE(changed().intersects(QRect(790, 490, 20, 20)));
      EXPECT_FALSE(changed().intersects(boxPixels(cellBox({0, 0}))));
    }
  }
  EXPECT_EQ(repaints, 3);
}

struct ChangeCase {
  const char* name;
  std::function<void(Repaint&)> change;
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class RepaintChange : public Repaint, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(RepaintChange, PaintingTheChangedRegionGivesTheWholeFrame) {
  GetParam().change(*this);
  EXPECT_EQ(paintChangedOverBefore(), paintWhole(canvas.items()));
}

INSTANTIATE_TEST_SUITE_P(
    FrontEnd, RepaintChange,
    ::testing::Values(
        ChangeCase{"ClickOnACell", [](Repaint& r) { r.click(225, 75); }},
        ChangeCase{"CopyScoredAndBadgeUpdated",
                   [](Repaint& r) {
                     testing::markCells(r.state, {{0, 0}, {1, 0}, {2, 0}});
                     r.click(225, 75);
                     r.frame();
                   }},
        ChangeCase{"CountdownTick", [](Repaint& r) { r.state.timer = 109.99; r.frame(); }},
        ChangeCase{"NewDeal", [](Repaint& r) { keyDown(r.state, "Return"); r.frame(); }},
        ChangeCase{"BackToTheTitle", [](Repaint& r) { keyDown(r.state, "Escape"); r.frame(); }},
        ChangeCase{"TitlePicturesMove",
                   [](Repaint& r) {
                     keyDown(r.state, "Escape");
                     for (int i = 0; i < 40; ++i) r.frame();
                   }},
        ChangeCase{"FontButtonPressed",
                   [](Repaint& r) {
                     keyDown(r.state, "Escape");
                     r.frame();
                     r.click(60, 60);
                   }},
        ChangeCase{"RoundEnds", [](Repaint& r) { r.state.timer = 599.95; r.frame(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nuukan
