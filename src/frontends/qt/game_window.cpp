#include "frontends/qt/game_window.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <chrono>
#include <cmath>

#include "frontends/qt/key_names.h"
#include "frontends/qt/qt_colour.h"

namespace nuukan {

namespace {

MidEnd::Time steadyNow() { return std::chrono::steady_clock::now().time_since_epoch(); }

// The smallest rectangle of `to` units that covers a rectangle of `from` units.
QRect covering(const QRect& rect, qreal toPerFrom) {
  return QRectF(rect.x() * toPerFrom, rect.y() * toPerFrom, rect.width() * toPerFrom,
                rect.height() * toPerFrom)
      .toAlignedRect();
}

// The canvas has one size: the window can be moved, minimised and closed,
// never resized or maximised.
constexpr Qt::WindowFlags fixedWindow = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowCloseButtonHint;

// A Wayland compositor that draws the frame itself tells neither its size
// nor where the window is: room is kept for a title bar and borders as
// sway's (25 and 2 px at any scale), and as much again below, since a
// compositor that centres the window on the output puts half the room
// that is left over above it, not all.
constexpr QMargins compositorFrame(2, 27, 2, 27);

QMargins frameOf(const QWindow& window) {
  const QMargins margins = window.frameMargins();
  if (!margins.isNull() || QGuiApplication::platformName() != QLatin1String("wayland")) return margins;
  return compositorFrame;
}

}  // namespace

GameWindow::GameWindow(Pictures pictures, MidEnd& game)
    : pictures_(std::move(pictures)), painter_(pictures_), game_(game) {
  setWindowTitle(QStringLiteral("ヌーカンを探せ"));
  setWindowFlags(fixedWindow);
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

// Scaled, a changed box's edge falls inside a device pixel, which the
// clip's rounding may leave out: a pixel more all round repaints it too.
int GameWindow::spare() const { return zoom() == 1 && fittedRatio_ == std::floor(fittedRatio_) ? 0 : 1; }

void GameWindow::paintChanges() {
  const int spare = this->spare();
  QRegion region;
  for (const QRect& rect : regionOf(game_.takeChanges(painter_))) {
    region += covering(rect, zoom()).adjusted(-spare, -spare, spare, spare);
  }
  update(region);
}

// The frame's margins are known only once the window manager has framed the
// window, which moves it; a panel, a new screen or another scale change
// the room.
void GameWindow::refit() {
  QWindow* const window = windowHandle();
  QScreen* const on = screen();
  if (window == nullptr || on == nullptr) return;
  // Asked of the window itself: the widget's own copy of the margins is
  // renewed only when the window moves.
  const QMargins margins = frameOf(*window);
  const QPoint position = window->position();
  const qreal ratio = on->devicePixelRatio();
  const WindowFit fit = fitOnScreen(on->availableGeometry(), ratio, margins, position);
  fittedMargins_ = margins;
  if (fit == fit_ && ratio == fittedRatio_) return;
  fittedRatio_ = ratio;
  fit_ = fit;
  setFixedSize(fit.size);
  if (fit.position != position) window->setPosition(fit.position);
  update();
}

void GameWindow::followScreen(QScreen* screen) {
  disconnect(screenWatch_);
  if (screen != nullptr) {
    screenWatch_ = connect(screen, &QScreen::availableGeometryChanged, this, &GameWindow::refit);
  }
  refit();
}

void GameWindow::showEvent(QShowEvent*) {
  if (!screenWatch_) {
    connect(windowHandle(), &QWindow::screenChanged, this, &GameWindow::followScreen);
    followScreen(screen());
  }
}

void GameWindow::moveEvent(QMoveEvent*) { refit(); }

QPoint GameWindow::canvasPoint(QPointF at) const {
  return {static_cast<int>(std::floor(at.x() / zoom())), static_cast<int>(std::floor(at.y() / zoom()))};
}

void GameWindow::mousePressEvent(QMouseEvent*) { game_.press(); }

void GameWindow::mouseReleaseEvent(QMouseEvent*) { game_.release(); }

void GameWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = canvasPoint(event->position());
  game_.mouseMove(at.x(), at.y());
}

void GameWindow::keyPressEvent(QKeyEvent* event) { game_.keyDown(keySymbolName(*event)); }

void GameWindow::paintEvent(QPaintEvent* event) {
  // The frame, added once the window is mapped, and a scale change of the
  // screen itself, as a Wayland output's, come with no event of their own:
  // the next paint finds them.
  if (isVisible() && (devicePixelRatioF() != fittedRatio_ || frameOf(*windowHandle()) != fittedMargins_)) {
    QMetaObject::invokeMethod(this, &GameWindow::refit, Qt::QueuedConnection);
  }
  QPainter painter(this);
  const qreal zoom = this->zoom();
  // Whole pixels cover the canvas, and may reach a hair past it.
  const QRegion beyond = event->region().subtracted(
      QRect(0, 0, static_cast<int>(canvasWidth * zoom), static_cast<int>(canvasHeight * zoom)));
  for (const QRect& rect : beyond) painter.fillRect(rect, qtColour(canvasBackground));
  QRegion canvas;
  const int spare = this->spare();
  for (const QRect& rect : event->region()) {
    canvas += covering(rect, 1 / zoom).adjusted(-spare, -spare, spare, spare);
  }
  painter.scale(zoom, zoom);
  painter_.paint(painter, game_.items(), canvas);
}

// Tab is a key like any other here, not a move of the focus.
bool GameWindow::focusNextPrevChild(bool) { return false; }

}  // namespace nuukan
