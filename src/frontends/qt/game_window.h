#pragma once

#include <QTimer>
#include <QWidget>

#include "frame/mid_end.h"
#include "frontends/qt/canvas_painter.h"
#include "frontends/qt/pictures.h"

namespace nuukan {

// The game's one window. It hands its events to the game, wakes the game
// when the game says, and paints what the game says changed.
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
  bool focusNextPrevChild(bool next) override;

 private:
  void wakeUp();
  void paintChanges();

  Pictures pictures_;
  CanvasPainter painter_;
  MidEnd& game_;
  QTimer frameTimer_;
};

}  // namespace nuukan
