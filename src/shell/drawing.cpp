#include "shell/drawing.h"

namespace nuukan {

void text(const GameState& state, Canvas& canvas, double x, double y, std::string_view string,
          std::string_view colors, int size) {
  canvas.createText(Group::texts, {x, y}, string, colors, state.font, size);
}

void shadowText(const GameState& state, Canvas& canvas, double x, double y,
                std::string_view string, std::string_view colorF, std::string_view colorB,
                int size) {
  text(state, canvas, x + 1, y + 1, string, colorB, size);
  text(state, canvas, x, y, string, colorF, size);
}

void delText(Canvas& canvas) { canvas.deleteGroup(Group::texts); }

void delTable(Canvas& canvas) { canvas.deleteGroup(Group::table); }

void rectangle(Canvas& canvas, Box box, Paint paint) {
  canvas.create(Group::table, Rectangle{box, std::move(paint)});
}

void oval(Canvas& canvas, Box box, Paint paint) {
  canvas.create(Group::table, Oval{box, std::move(paint)});
}

void picture(Canvas& canvas, double x, double y, PictureName name) {
  canvas.create(Group::table, Picture{{x, y}, name});
}

// The current family goes to the front of the list and the last one of the
// list becomes current, so the five families come round in a fixed cycle.
void rotateFont(GameState& state) {
  state.fontList.insert(state.fontList.begin(), state.font);
  state.font = state.fontList.back();
  state.fontList.pop_back();
}

}  // namespace nuukan
