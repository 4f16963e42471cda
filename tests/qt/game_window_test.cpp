#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <chrono>
#include <sstream>

#include "frontends/qt/game_window.h"
#include "test_support.h"

namespace nuukan {
namespace {

class GameWindowTest : public ::testing::Test {
 protected:
  void send(QEvent& event) { QCoreApplication::sendEvent(&window, &event); }
  void moveTo(int x, int y) {
    QMouseEvent event(QEvent::MouseMove, QPointF(x, y), QPointF(x, y), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    send(event);
  }
  void button(QEvent::Type type, Qt::MouseButton which) {
    QMouseEvent event(type, QPointF(5, 5), QPointF(5, 5), which, type == QEvent::MouseButtonPress ? which : Qt::NoButton,
                      Qt::NoModifier);
    send(event);
  }
  void key(int qtKey, const QString& text, bool autoRepeat = false) {
    QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier, text, autoRepeat);
    send(event);
  }

  testing::TemporaryStore high;
  Random random{3};
  GameWindow window{Pictures{}, high.store, random};
};

TEST_F(GameWindowTest, HasTheGamesTitleAndAFixedSize) {
  EXPECT_EQ(window.windowTitle(), QStringLiteral("ヌーカンを探せ"));
  EXPECT_EQ(window.minimumSize(), QSize(1100, 700));
  EXPECT_EQ(window.maximumSize(), QSize(1100, 700));
  EXPECT_TRUE(window.hasMouseTracking());
}

TEST_F(GameWindowTest, EventsOnlySetTheLatches) {
  moveTo(75, 80);
  EXPECT_EQ(window.state().mouseX, 75);
  EXPECT_EQ(window.state().mouseY, 80);

  for (Qt::MouseButton which : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    window.state().nowPress = false;
    button(QEvent::MouseButtonPress, which);
    EXPECT_TRUE(window.state().nowPress);
    EXPECT_FALSE(window.state().nowRelease);
    button(QEvent::MouseButtonRelease, which);
    EXPECT_TRUE(window.state().nowRelease);
    EXPECT_EQ(window.state().mouseX, 75) << "a press's own position is not used";
  }

  key(Qt::Key_Escape, QStringLiteral("\x1b"));
  EXPECT_EQ(window.state().key, "Escape");
  key(Qt::Key_Tab, QStringLiteral("\t"));
  EXPECT_EQ(window.state().key, "Tab");
  EXPECT_EQ(window.state().index, titleScreen) << "no frame ran";
}

TEST_F(GameWindowTest, EnterThenAFrameStartsARoundAndAClickMarks) {
  window.runFrame();
  key(Qt::Key_Return, QStringLiteral("\r"));
  window.runFrame();
  ASSERT_EQ(window.state().index, playScreen);
  moveTo(75, 75);
  button(QEvent::MouseButtonPress, Qt::LeftButton);
  window.runFrame();
  EXPECT_EQ(window.state().pressed[0][0], Mark::marked);
  EXPECT_EQ(window.canvas().items().size(), 292u);
}

// A wake-up 56 ms after the start owes four frames: they all run, and only
// the first sees the press latched before it.
TEST_F(GameWindowTest, AWakeUpRunsEveryFrameDueAndTheFirstSeesTheInput) {
  using std::chrono::milliseconds;
  key(Qt::Key_Return, QStringLiteral("\r"));
  window.runFrame();
  ASSERT_EQ(window.state().index, playScreen);
  const double timer = window.state().timer;
  window.runDueFrames(milliseconds{1000});
  EXPECT_EQ(window.state().timer, timer) << "the first wake-up only starts the count";

  moveTo(75, 75);
  button(QEvent::MouseButtonPress, Qt::LeftButton);
  window.runDueFrames(milliseconds{1056});
  EXPECT_NEAR(window.state().timer - timer, 4 * frameTick, 1e-9);
  EXPECT_EQ(window.state().pressed[0][0], Mark::marked) << "one press marks once, not four times";
  window.runDueFrames(milliseconds{1060});
  EXPECT_NEAR(window.state().timer - timer, 4 * frameTick, 1e-9) << "no frame is due yet";
}

TEST_F(GameWindowTest, RepeatedEnterDealsAgain) {
  key(Qt::Key_Return, QStringLiteral("\r"));
  window.runFrame();
  window.state().pressed[4][4] = Mark::marked;
  key(Qt::Key_Return, QStringLiteral("\r"), true);
  window.runFrame();
  EXPECT_EQ(window.state().pressed[4][4], Mark::unmarked);
}

}  // namespace
}  // namespace nuukan
