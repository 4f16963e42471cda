#pragma once

#include <QTimer>
#include <QWidget>

#include "highscore/high_score_store.h"
#include "shell/canvas.h"
#include "frame/frame.h"
#include "frame/frame_pacer.h"
#include "shell/game_state.h"
#include "frontends/qt/canvas_painter.h"
#include "frontends/qt/pictures.h"

namespace nuukan {

// The game's one window. Its event handlers only set the latches; the frame
// timer runs the frames the pacer says are due, and painting draws the canvas
// the last of them leaves.
class GameWindow : public QWidget {
 public:
  GameWindow(Pictures pictures, HighScoreStore& store, Random& random);

  // Runs one frame now and asks for what it changed to be painted.
  void runFrame();
  // Starts frames: one every framePeriod of real time from now.
  void startFrames();
  // Runs back to back the frames due at `now` on the steady clock, then asks
  // once for what they changed to be painted.
  void runDueFrames(FramePacer::Time now);

  GameState& state() { return state_; }
  const Canvas& canvas() const { return canvas_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void runFrames(int count);
  void wakeUp();
  void armTimer();

  GameState state_;
  Canvas canvas_;
  std::vector<Item> painted_;  // the items as the screen shows them
  Pictures pictures_;
  CanvasPainter painter_;
  HighScoreStore& store_;
  Random& random_;
  FramePacer pacer_;
  QTimer frameTimer_;
};

}  // namespace nuukan
