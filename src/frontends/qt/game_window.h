#pragma once

#include <QTimer>
#include <QWidget>

#include "frame/mid_end.h"
#include "frontends/qt/canvas_painter.h"
#include "frontends/qt/pictures.h"
#include "frontends/qt/screen_fit.h"

namespace nuukan {

// The game's one window. It hands its events to the game, wakes the game
// when the game says, and paints what the game says changed, at the scale
// that fits its screen.
class GameWindow : public QWidget {
 public:
  GameWindow(Pictures pictures, MidEnd& game);

  // Paints the frames run so far, and from now on wakes the game on time.
  void startFrames();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void wakeUp();
  void paintChanges();
  // Fits the window to the screen it is on, as that screen is now.
  void refit();
  void followScreen(QScreen* screen);
  // Qt's pixels for each canvas pixel.
  qreal zoom() const { return fit_.scale / fittedRatio_; }
  QPoint canvasPoint(QPointF at) const;
  int spare() const;

  Pictures pictures_;
  CanvasPainter painter_;
  MidEnd& game_;
  QTimer frameTimer_;
  WindowFit fit_;
  qreal fittedRatio_ = 1;
  QMargins fittedMargins_;
  QMetaObject::Connection screenWatch_;
};

}  // namespace nuukan
