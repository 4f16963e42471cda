#pragma once

#include <windows.h>

#include <vector>

#include "board/board.h"
#include "frontends/windows/canvas_painter.h"
#include "frontends/windows/pictures.h"
#include "highscore/high_score_store.h"
#include "shell/canvas.h"
#include "shell/game_state.h"

namespace nuukan {

// The game's one window. Its messages only set the latches; the frame loop
// runs the game's frames, and the painter draws the canvas they leave.
class GameWindow {
 public:
  GameWindow(const Pictures& pictures, HighScoreStore& store, Random& random);
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;
  ~GameWindow();

  // Makes the window, not yet shown; false if Windows refused.
  bool create(HINSTANCE instance);
  // Runs `count` frames back to back, then shows what they changed.
  void runFrames(int count);
  void show();

  HWND handle() const { return window_; }
  GameState& state() { return state_; }

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  void pressed();
  void released(WPARAM buttons);
  void keyPressed(WPARAM virtualKey, LPARAM details);
  void moved(LPARAM position);
  void showCanvas();
  void paintWindow();
  void fitMonitor(UINT dpi, const RECT* suggested);
  void keepSize(MINMAXINFO& limits) const;
  void copyToWindow(const std::vector<PixelRect>& rectangles);

  GameState state_;
  Canvas canvas_;
  std::vector<Item> painted_;  // the items as the back buffer shows them
  CanvasPainter painter_;
  HighScoreStore& store_;
  Random& random_;
  HWND window_ = nullptr;
  SIZE frameSize_{};  // the whole window's, for the canvas at its fitted scale
};

// The window's style: a caption, a close and a minimise box; no sizing
// border and no maximise box, since the canvas has one size.
constexpr DWORD gameWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

}  // namespace nuukan
