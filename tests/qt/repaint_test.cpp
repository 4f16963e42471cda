#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <functional>
#include <sstream>
#include <vector>

#include "frame/mid_end.h"
#include "game_pictures.h"
#include "screens/play_screen.h"
#include "frontends/qt/canvas_painter.h"
#include "temp_folder.h"
#include "whole_canvas.h"

namespace nuukan {
namespace {

QRect boxPixels(const Box& box) { return QRectF(QPointF(box.x0, box.y0), QPointF(box.x1, box.y1)).toRect(); }

QPoint centreOf(Cell cell) { return boxPixels(cellBox(cell)).center(); }

// QRegion::contains(QRect) only asks for an overlap.
bool covers(const QRegion& region, const QRect& rect) { return (QRegion(rect) - region).isEmpty(); }

bool spellsTheWord(const GameState& state, Cell first, Cell step) {
  for (int i = 0; i < wordLength; ++i) {
    const Cell cell{first.x + i * step.x, first.y + i * step.y};
    if (cell.x >= boardSize || cell.y >= boardSize) return false;
    if (state.table[cell.x][cell.y] != targetWord[i]) return false;
  }
  return true;
}

// The four cells of a copy of the word on the board; every deal hides two.
std::vector<Cell> aCopyOfTheWord(const GameState& state) {
  for (int x = 0; x < boardSize; ++x) {
    for (int y = 0; y < boardSize; ++y) {
      for (const Cell step : {Cell{1, 0}, Cell{0, 1}}) {
        if (!spellsTheWord(state, {x, y}, step)) continue;
        std::vector<Cell> cells;
        for (int i = 0; i < wordLength; ++i) cells.push_back({x + i * step.x, y + i * step.y});
        return cells;
      }
    }
  }
  return {};
}

// The game as the window runs it: frames paced on a clock the test keeps,
// and after them the changed boxes painted over what the screen showed. It
// starts a round, with the round's first frame on screen.
class Repaint : public ::testing::Test {
 public:
  Repaint() {
    game.runFirstFrame();
    game.runDueFrames(now);
    game.keyDown("Return");
    frames(2);  // the title frame that starts the round, then the round's first
    game.takeChanges(painter);
    screen = testing::paintWhole(painter, game.items());
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      now += framePeriod;
      game.runDueFrames(now);
    }
  }
  void click(QPoint at) {
    game.mouseMove(at.x(), at.y());
    game.press();
    game.release();
    frames(1);
  }
  void click(Cell cell) { click(centreOf(cell)); }
  QRegion repaint() {
    const QRegion changed = regionOf(game.takeChanges(painter));
    testing::paintOver(screen, painter, game.items(), changed);
    return changed;
  }

  testing::TempFolder folder;
  std::ostringstream errors;
  HighScoreStore store{folder.path() / "high.txt", testing::linesInto(errors)};
  Random random{5};
  MidEnd game{{random, store}};
  Pictures pictures = testing::gamePictures();
  CanvasPainter painter{pictures};
  MidEnd::Time now = std::chrono::seconds{1};
  QImage screen;
};

TEST_F(Repaint, AnUnchangedFrameAsksForNothing) {
  frames(1);
  EXPECT_TRUE(repaint().isEmpty());
}

TEST_F(Repaint, AClickAsksForItsCellAndNoOther) {
  click(Cell{3, 0});
  const QRegion region = repaint();
  EXPECT_TRUE(covers(region, boxPixels(cellBox({3, 0}))));
  EXPECT_FALSE(region.intersects(boxPixels(cellBox({6, 6}))));
  EXPECT_FALSE(region.intersects(QRect(760, 80, 20, 20))) << "the badge did not change";
}

TEST_F(Repaint, AScoreAsksForTheBadgeTheFrameAfter) {
  const std::vector<Cell> copy = aCopyOfTheWord(game.state());
  ASSERT_EQ(copy.size(), 4u);
  for (const Cell cell : copy) click(cell);
  ASSERT_EQ(game.state().point, 1);
  repaint();
  frames(1);
  const QRegion region = repaint();
  EXPECT_TRUE(covers(region, QRect(830, 85, 90, 30))) << "the score text";
  EXPECT_FALSE(region.intersects(boxPixels(cellBox(copy.back())))) << "the cell is already red";
}

TEST_F(Repaint, TheCountdownAsksForItsTextOnceASecond) {
  int repaints = 0;
  for (int i = 0; i < 220; ++i) {
    frames(1);
    const QRegion region = repaint();
    if (region.isEmpty()) continue;
    ++repaints;
    EXPECT_TRUE(region.intersects(QRect(790, 490, 20, 20)));
    EXPECT_FALSE(region.intersects(boxPixels(cellBox({0, 0}))));
  }
  EXPECT_EQ(repaints, 3);
}

// Runs play frames up to the last one that shows the current second (a
// second is 72 frames at most), paints it, then runs the frame that shows
// the next.
void crossASecond(Repaint& r) {
  const int shown = countdown(r.game.state().timer - frameTick);
  for (int frame = 0; frame < 100 && countdown(r.game.state().timer) == shown; ++frame) r.frames(1);
  r.repaint();
  r.frames(1);
}

// Runs the round out, paints its last play frame, then runs the first result
// frame.
void endTheRound(Repaint& r) {
  for (int frame = 0; frame < 5000 && r.game.state().index == playScreen; ++frame) r.frames(1);
  r.repaint();
  r.frames(1);
}

struct ChangeCase {
  const char* name;
  std::function<void(Repaint&)> change;
  int screen;  // where the change leaves the game
  QRect repainted;  // pixels the change must repaint
  QRect within = QRect(0, 0, canvasWidth, canvasHeight);  // and it repaints nothing outside
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class RepaintChange : public Repaint, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(RepaintChange, PaintingTheChangedRegionGivesTheWholeFrame) {
  const ChangeCase& c = GetParam();
  c.change(*this);
  ASSERT_EQ(game.state().index, c.screen);
  const QRegion region = repaint();
  EXPECT_TRUE(covers(region, c.repainted));
  EXPECT_TRUE(c.within.contains(region.boundingRect()));
  EXPECT_EQ(screen, testing::paintWhole(painter, game.items()));
}

INSTANTIATE_TEST_SUITE_P(
    FrontEnd, RepaintChange,
    ::testing::Values(
        // The cell's outline reaches a pixel or two beyond it, its letter's
        // box a few more above and below.
        ChangeCase{"ClickOnACell", [](Repaint& r) { r.click(Cell{3, 0}); }, playScreen,
                   boxPixels(cellBox({3, 0})), boxPixels(cellBox({3, 0})).adjusted(-3, -8, 3, 8)},
        ChangeCase{"CopyScoredAndBadgeUpdated",
                   [](Repaint& r) {
                     for (const Cell cell : aCopyOfTheWord(r.game.state())) r.click(cell);
                     r.frames(1);
                   },
                   playScreen, QRect(830, 85, 90, 30)},
        ChangeCase{"CountdownTick", crossASecond, playScreen, QRect(790, 490, 20, 20),
                   QRect(740, 440, 120, 120)},
        // A cell marked before Enter is white again.
        ChangeCase{"NewDeal",
                   [](Repaint& r) {
                     r.click(Cell{3, 0});
                     r.repaint();
                     r.game.keyDown("Return");
                     r.frames(2);
                   },
                   playScreen, boxPixels(cellBox({3, 0}))},
        ChangeCase{"BackToTheTitle",
                   [](Repaint& r) {
                     r.game.keyDown("Escape");
                     r.frames(2);
                   },
                   titleScreen, QRect(50, 50, 600, 600)},
        // Where one tensin is 41 frames into the title screen.
        ChangeCase{"TitlePicturesMove",
                   [](Repaint& r) {
                     r.game.keyDown("Escape");
                     r.frames(2);
                     r.repaint();
                     r.frames(40);
                   },
                   titleScreen, QRect(911, 198, 20, 20)},
        ChangeCase{"FontButtonPressed",
                   [](Repaint& r) {
                     r.game.keyDown("Escape");
                     r.frames(2);
                     r.repaint();
                     r.click(QPoint(60, 60));
                   },
                   titleScreen, QRect(30, 30, 60, 60)},
        ChangeCase{"RoundEnds", endTheRound, resultScreen, QRect(50, 50, 600, 600)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nuukan
