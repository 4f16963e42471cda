#include "frontends/qt/game_window.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <chrono>

#include "frontends/qt/key_names.h"

namespace nuukan {

namespace {

MidEnd::Time steadyNow() { return std::chrono::steady_clock::now().time_since_epoch(); }

}  // namespace

GameWindow::GameWindow(Pictures pictures, MidEnd& game)
    : pictures_(std::move(pictures)), painter_(pictures_), game_(game) {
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

void GameWindow::startFrames() {
  paintChanges();
  wakeUp();
}

// Qt's timers count whole milliseconds: rounding up wakes the game just after
// the next frame is due rather than just before it, when nothing would run.
void GameWindow::wakeUp() {
  if (game_.runDueFrames(steadyNow())) paintChanges();
  frameTimer_.start(std::chrono::ceil<std::chrono::milliseconds>(game_.untilNextFrame(steadyNow())));
}

void GameWindow::paintChanges() { update(regionOf(game_.takeChanges(painter_))); }

void GameWindow::mousePressEvent(QMouseEvent*) { game_.press(); }

void GameWindow::mouseReleaseEvent(QMouseEvent*) { game_.release(); }

void GameWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  game_.mouseMove(at.x(), at.y());
}

void GameWindow::keyPressEvent(QKeyEvent* event) { game_.keyDown(keySymbolName(*event)); }

void GameWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter_.paint(painter, game_.items(), event->region());
}

// Tab is a key like any other here, not a move of the focus.
bool GameWindow::focusNextPrevChild(bool) { return false; }

}  // namespace nuukan
