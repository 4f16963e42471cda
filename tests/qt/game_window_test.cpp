/*
 * Tests a Qt window that passes mouse and key events to a MidEnd game and lets it run the game's
 * frames. Each test builds a fresh MidEnd over a seeded Random and a temporary high-score store.
 * It then builds a GameWindow over that game with empty pictures. The helpers hand synthetic
 * events straight to the window with sendEvent, so no event loop runs unless a test waits on the
 * window's own timer. Events change the game's state at once; anything that needs a frame shows
 * only after runFrame or a timer tick.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <chrono>
#include <sstream>

#include "frontends/qt/game_window.h"
#include "screens/play_screen.h"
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
    // Every event lands at (5, 5), which the latch test relies on to show that a press's own
    // position is ignored. Only a press lists the button as held; a release lists none, as Qt
    // reports once the last button is up.
    QMouseEvent event(type, QPointF(5, 5), QPointF(5, 5), which, type == QEvent::MouseButtonPress ? which : Qt::NoButton,
                      Qt::NoModifier);
    send(event);
  }
  void key(int qtKey, const QString& text, bool autoRepeat = false) {
    QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier, text, autoRepeat);
    send(event);
  }
  // One frame run by the test, on a clock of its own, where the window's
  // timer is not started.
  void runFrame() {
    // Setting the pacing origin at time zero makes the call at exactly one framePeriod due; the
    // assert requires it to report true.
    game.restartPacing();
    game.runDueFrames(MidEnd::Time{0});
    ASSERT_TRUE(game.runDueFrames(framePeriod));
  }

  // Members are built in declaration order, so the store and the Random exist before game takes
  // them, and game exists before window.
  testing::TemporaryStore high;
  Random random{3};
  MidEnd game{{random, high.store}};
  GameWindow window{Pictures{}, game};
};

// Equal minimum and maximum sizes keep the window at 1100 × 700. Mouse tracking lets moves with no
// button held reach the game.
TEST_F(GameWindowTest, HasTheGamesTitleAndAFixedSize) {
  EXPECT_EQ(window.windowTitle(), QStringLiteral("ヌーカンを探せ"));
  EXPECT_EQ(window.minimumSize(), QSize(1100, 700));
  EXPECT_EQ(window.maximumSize(), QSize(1100, 700));
  EXPECT_TRUE(window.hasMouseTracking());
}

TEST_F(GameWindowTest, EventsOnlySetTheLatches) {
  moveTo(75, 80);
  EXPECT_EQ(game.state().mouseX, 75);
  EXPECT_EQ(game.state().mouseY, 80);

  for (Qt::MouseButton which : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    const double timer = game.state().timer;
    button(QEvent::MouseButtonPress, which);
    EXPECT_TRUE(game.state().nowPress);
    EXPECT_FALSE(game.state().nowRelease);
    button(QEvent::MouseButtonRelease, which);
    EXPECT_TRUE(game.state().nowRelease);
    EXPECT_EQ(game.state().mouseX, 75) << "a press's own position is not used";
    EXPECT_EQ(game.state().timer, timer) << "no frame ran";
    // Without this frame, the next button's press would find nowPress already set, and its check
    // would prove nothing.
    runFrame();  // its tail consumes the press before the next button's
    ASSERT_FALSE(game.state().nowPress);
  }

  key(Qt::Key_Escape, QStringLiteral("\x1b"));
  EXPECT_EQ(game.state().key, "Escape");
  key(Qt::Key_Tab, QStringLiteral("\t"));
  EXPECT_EQ(game.state().key, "Tab");
  // No frame ran after the keys, so they only set key and the game is still on the title screen.
  EXPECT_EQ(game.state().index, titleScreen);
}

// The window's own timer runs the frames and has what they change painted.
TEST_F(GameWindowTest, ItsTimerRunsTheGameAndItPaintsWhatChanged) {
  // The first frame must run before the timer starts. qWaitFor spins the event loop for up to 2000
  // ms until the game reaches the state.
  game.runFirstFrame();
  window.startFrames();
  key(Qt::Key_Return, QStringLiteral("\r"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return game.state().index == playScreen; }, 2000));
  // (75, 75) lies in cell [0][0]. The grab then shows that cell red at (53, 53) and the next cell
  // white at (103, 53).
  moveTo(75, 75);
  button(QEvent::MouseButtonPress, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([this] { return game.state().pressed[0][0] == Mark::marked; }, 2000));
  EXPECT_EQ(game.items().size(), 292u);
  const QImage shown = window.grab().toImage();
  EXPECT_EQ(shown.pixelColor(53, 53), QColor(255, 0, 0)) << "the marked cell";
  EXPECT_EQ(shown.pixelColor(103, 53), QColor(255, 255, 255)) << "the cell beside it";
}

TEST_F(GameWindowTest, RepeatedEnterDealsAgain) {
  key(Qt::Key_Return, QStringLiteral("\r"));
  runFrame();
  ASSERT_EQ(game.state().index, playScreen);
  moveTo(225, 225);
  button(QEvent::MouseButtonPress, Qt::LeftButton);
  runFrame();
  ASSERT_EQ(game.state().pressed[3][3], Mark::marked);
  // An auto-repeated Enter is not filtered out: it deals again and clears the mark on [3][3].
  key(Qt::Key_Return, QStringLiteral("\r"), true);
  runFrame();
  EXPECT_EQ(game.state().pressed[3][3], Mark::unmarked);
}

// The system's repeat of a held arrow moves the cursor a cell each time.
TEST_F(GameWindowTest, AHeldArrowMovesTheCursorWithEveryRepeat) {
  // No frame runs between these events, so each repeat moves the cursor as soon as it is sent.
  key(Qt::Key_Right, QString());
  key(Qt::Key_Right, QString(), true);
  key(Qt::Key_Right, QString(), true);
  EXPECT_EQ(game.state().cursorX, 8);
  EXPECT_EQ(game.state().key, "Right");
}

}  // namespace
}  // namespace nuukan
