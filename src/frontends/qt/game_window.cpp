#include "frontends/qt/game_window.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <chrono>

#include "shell/latches.h"
#include "frontends/qt/key_names.h"

namespace nuukan {

namespace {

FramePacer::Time steadyNow() { return std::chrono::steady_clock::now().time_since_epoch(); }

}  // namespace

GameWindow::GameWindow(Pictures pictures, HighScoreStore& store, Random& random)
    : pictures_(std::move(pictures)), painter_(pictures_), store_(store), random_(random) {
  setWindowTitle(QStringLiteral("ヌーカンを探せ"));
  setFixedSize(canvasWidth, canvasHeight);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Every pixel is painted each time, so Qt need not clear the background.
  setAttribute(Qt::WA_OpaquePaintEvent);
  frameTimer_.setTimerType(Qt::PreciseTimer);
  frameTimer_.setSingleShot(true);
  connect(&frameTimer_, &QTimer::timeout, this, &GameWindow::wakeUp);
}

void GameWindow::runFrame() { runFrames(1); }

// The frames run back to back, so only the first sees the input that came
// before them. Most frames rebuild the very scene that is on screen; only the
// pixels of items that differ from it are painted again, once, after the last.
void GameWindow::runFrames(int count) {
  if (count == 0) return;
  for (int frame = 0; frame < count; ++frame) main(state_, canvas_, {random_, store_});
  const QRegion changed = painter_.changedRegion(painted_, canvas_.items());
  if (!changed.isEmpty()) update(changed);
  painted_ = canvas_.items();
}

void GameWindow::startFrames() {
  runDueFrames(steadyNow());
  armTimer();
}

// A timer that came late, or a frame or a paint that took long, leaves
// frames owed; the pacer counts them, so the game keeps real time.
void GameWindow::runDueFrames(FramePacer::Time now) { runFrames(pacer_.framesDue(now)); }

void GameWindow::wakeUp() {
  runDueFrames(steadyNow());
  armTimer();
}

// Qt's timers count whole milliseconds: rounding up wakes the game just after
// the next frame is due rather than just before it, when nothing would run.
void GameWindow::armTimer() {
  frameTimer_.start(std::chrono::ceil<std::chrono::milliseconds>(pacer_.untilNextFrame(steadyNow())));
}

void GameWindow::mousePressEvent(QMouseEvent*) { press(state_); }

void GameWindow::mouseReleaseEvent(QMouseEvent*) { release(state_); }

void GameWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  mouseMove(state_, at.x(), at.y());
}

void GameWindow::keyPressEvent(QKeyEvent* event) { keyDown(state_, keySymbolName(*event)); }

void GameWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter_.paint(painter, canvas_, event->region());
}

// Tab is a key like any other here, not a move of the focus.
bool GameWindow::focusNextPrevChild(bool) { return false; }

}  // namespace nuukan
