#include "screens/result_screen.h"

#include <string>

#include "shell/drawing.h"

namespace nuukan {

void resultFrame(GameState& state, Canvas& canvas, HighScoreStore& store) {
  const int high = store.setHigh(state.point);
  text(state, canvas, 550, 150, "Time is up!", "black", 80);
  text(state, canvas, 550, 350, std::to_string(state.point) + "ポイント", "red", 50);
  text(state, canvas, 550, 450, "ハイスコア：" + std::to_string(high) + "ポイント", "red", 40);
  text(state, canvas, 550, 600, "Enterで戻る", "#777777", 40);
  // The high score above is then the round's alone: once the player leaves,
  // it is gone. Every frame offers it again, so the line goes with the first
  // save that works.
  if (store.couldNotSave()) {
    text(state, canvas, 550, unsavedLineY, "ハイスコアを保存できませんでした", "red", unsavedLineSize);
  }
}

}  // namespace nuukan
