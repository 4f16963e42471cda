#include "screens/title_screen.h"

#include <cmath>
#include <numbers>

#include "shell/drawing.h"

namespace nuukan {

namespace {

constexpr const char* instructions =
    "1分以内にできるだけ多くのヌーカンを見つけよ\n"
    "左から右または上から下に読んでヌーカンになるものを見つけその各文字をクリック\n"
    "Enterでランダムに文字列を作り直す\n"
    "Escapeでタイトル画面に戻る間違えたものをクリックしていても正解があれば点数は貰える";

void drawRaisedButton(const GameState& state, Canvas& canvas) {
  oval(canvas, {10, 10, 113, 113}, {"#AAAAAA"});
  oval(canvas, {10, 10, 110, 110}, {"white"});
  text(state, canvas, 60, 60, "font", "black", 20);
}

// Pushed, the white disc sits 3 pixels down and right, on its shadow.
void drawPushedButton(const GameState& state, Canvas& canvas) {
  oval(canvas, {13, 13, 113, 113}, {"white"});
  text(state, canvas, 63, 63, "font", "black", 20);
}

// Space presses the button wherever the pointer is.
void fontButton(GameState& state, Canvas& canvas) {
  const bool over = overFontButton(state.mouseX, state.mouseY);
  if ((state.nowPress && over) || state.nowSpace) {
    rotateFont(state);
    drawPushedButton(state, canvas);
  } else if (!state.nowRelease && over) {
    drawPushedButton(state, canvas);
  } else {
    drawRaisedButton(state, canvas);
  }
}

}  // namespace

Point orbitPoint(double timer) {
  const double theta = std::numbers::pi * timer / 30;
  return {550 + 450 * std::cos(theta), 350 - 250 * std::sin(theta)};
}

bool overFontButton(int x, int y) {
  // Wide enough that a pointer dragged far outside the window cannot overflow
  // a difference; the sum of two squares still could, at INT_MIN on both
  // axes, so a pointer 50 pixels off along either axis is ruled out first.
  const long long dx = x - 60LL;
  const long long dy = y - 60LL;
  if (dx <= -50 || dx >= 50 || dy <= -50 || dy >= 50) return false;
  return dx * dx + dy * dy - 2500 < 0;
}

void titleFrame(GameState& state, Canvas& canvas) {
  state.timer = std::fmod(state.timer, 60);
  const Point first = orbitPoint(state.timer);
  const Point second = orbitPoint(state.timer + 30);
  picture(canvas, first.x, first.y, PictureName::tensin);
  picture(canvas, second.x, second.y, PictureName::tensin);
  fontButton(state, canvas);
  shadowText(state, canvas, 550, 100, "ヌーカンを探せ", "red", "#555555", 60);
  shadowText(state, canvas, 550, 350, instructions, "#666666", "#333333", 19);
  text(state, canvas, 550, 600, "Enterでスタート", "#777777", 40);
}

}  // namespace nuukan
