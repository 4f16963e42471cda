#include "frontends/qt/game_window.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "shell/latches.h"
#include "frontends/qt/key_names.h"

namespace nuukan {

GameWindow::GameWindow(Pictures pictures, HighScoreStore& store, Random& random)
    : pictures_(std::move(pictures)), painter_(pictures_), store_(store), random_(random) {
  setWindowTitle(QStringLiteral("ヌーカンを探せ"));
  setFixedSize(canvasWidth, canvasHeight);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Every pixel is painted each time, so Qt need not clear the background.
  setAttribute(Qt::WA_OpaquePaintEvent);
  frameTimer_.setTimerType(Qt::PreciseTimer);
  frameTimer_.setInterval(framePeriod);
  connect(&frameTimer_, &QTimer::timeout, this, &GameWindow::runFrame);
}

// Most frames rebuild the very scene that is on screen; only the pixels of
// items that differ from it are painted again.
void GameWindow::runFrame() {
  main(state_, canvas_, {random_, store_});
  const QRegion changed = painter_.changedRegion(painted_, canvas_.items());
  if (!changed.isEmpty()) update(changed);
  painted_ = canvas_.items();
}

// A repeating precise timer schedules each tick from the previous deadline
// and skips ticks that are already past, so a slow frame never causes a
// burst of catch-up frames.
void GameWindow::startFrames() { frameTimer_.start(); }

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
