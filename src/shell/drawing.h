#pragma once

#include <string_view>

#include "shell/canvas.h"
#include "shell/game_state.h"

namespace nuukan {

// A text item in group texts, centred on (x, y), in the current font family.
void text(const GameState& state, Canvas& canvas, double x, double y, std::string_view string,
          std::string_view colors, int size);

// The text over its own shadow, one pixel right and down.
void shadowText(const GameState& state, Canvas& canvas, double x, double y,
                std::string_view string, std::string_view colorF, std::string_view colorB,
                int size);

void delText(Canvas& canvas);
void delTable(Canvas& canvas);

// Rectangles, ovals and pictures all belong to group table.
void rectangle(Canvas& canvas, Box box, Paint paint);
void oval(Canvas& canvas, Box box, Paint paint);
void picture(Canvas& canvas, double x, double y, PictureName name);

// Passes the current font on to the next one in the rotation.
void rotateFont(GameState& state);

}  // namespace nuukan
