#pragma once

#include <windows.h>

#include <vector>

#include "frame/mid_end.h"
#include "frontends/windows/canvas_painter.h"
#include "frontends/windows/pictures.h"

namespace nuukan {

// The game's one window. Its messages go to the game, the pointer's in
// canvas pixels; the frame loop runs the frames, and the window shows what
// they changed.
class GameWindow {
 public:
  GameWindow(const Pictures& pictures, MidEnd& game);
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;
  ~GameWindow();

  // Makes the window, not yet shown; false if Windows refused.
  bool create(HINSTANCE instance);
  // Paints what changed since the last paint into the back buffer, and
  // onto the window once it shows.
  void showChanges();
  void show();

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  void pressed();
  void released(WPARAM buttons);
  void keyPressed(WPARAM virtualKey, LPARAM details);
  void moved(LPARAM position);
  void paintWindow();
  void fitMonitor(UINT dpi, const RECT* suggested);
  void keepSize(MINMAXINFO& limits) const;
  void copyToWindow(const std::vector<PixelRect>& rectangles);

  MidEnd& game_;
  CanvasPainter painter_;
  HWND window_ = nullptr;
  SIZE frameSize_{};  // the whole window's, for the canvas at its fitted scale
};

}  // namespace nuukan
