#pragma once

#include <string>
#include <vector>

#include "board/board.h"
#include "shell/font_looks.h"

namespace nuukan {

enum Screen : int { titleScreen = 0, playScreen = 1, resultScreen = 2 };

// Everything the game knows for the whole run. The input handlers write the
// latches (key, nowPress, nowRelease, mouseX, mouseY, nowSpace, nowMotion)
// and move the keyboard's cursor; a frame reads them.
struct GameState {
  int index = titleScreen;
  double timer = 0;  // frame clock: +0.14 a frame, 10 units a displayed second
  int point = 0;     // copies scored in the current round
  std::string key;   // X11 name of the latest key press not yet acted on
  bool nowPress = false;
  bool nowRelease = true;
  int mouseX = 0;
  int mouseY = 0;
  // The keyboard's cell on the board. It starts in the middle, at most six
  // steps from any cell, and keeps its place across boards and rounds; it
  // shows from the first arrow key or Space on, until the pointer moves over
  // the board.
  int cursorX = 5;
  int cursorY = 5;
  bool cursorShown = false;
  bool nowSpace = false;   // Space went down since the previous frame
  bool nowMotion = false;  // the pointer moved since the previous frame and the latest cursor key
  // "Yu Gothic UI Semilight", then "New Times Roman", "メイリオ", "MS 明朝" and
  // "Yu Gothic UI Semibold" waiting their turn, last first.
  std::string font{familyLooks().front().family};
  std::vector<std::string> fontList = otherLooksInRotation();
  LetterGrid table;
  MarkGrid pressed;
};

}  // namespace nuukan
