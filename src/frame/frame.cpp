#include "frame/frame.h"

#include "screens/play_screen.h"
#include "screens/result_screen.h"
#include "screens/title_screen.h"
#include "shell/drawing.h"
#include "shell/key_names.h"

namespace nuukan {

namespace {

void startRound(GameState& state, Random& random) {
  makeTable(state.table, state.pressed, random);
  state.key.clear();
  state.timer = 0;
  state.point = 0;
  state.index = playScreen;
}

void titleTransitions(GameState& state, Random& random) {
  if (state.key == returnKey) startRound(state, random);
}

// The checks run in this order, each on the state the one before left: a
// frame may deal a new board and end the round at once, while after Escape
// the clock is 0 and the round cannot end.
void playTransitions(GameState& state, Random& random) {
  if (state.key == returnKey) {
    makeTable(state.table, state.pressed, random);
    state.key.clear();
  }
  if (state.key == escapeKey) {
    state.key.clear();
    state.timer = 0;
    state.index = titleScreen;
  }
  if (state.timer >= roundLength) state.index = resultScreen;
}

void resultTransitions(GameState& state) {
  if (state.key == returnKey) {
    state.key.clear();
    state.timer = 0;
    state.index = titleScreen;
  }
}

void screenFrame(GameState& state, Canvas& canvas, FrameServices services) {
  delText(canvas);
  delTable(canvas);
  switch (state.index) {
    case titleScreen:
      titleFrame(state, canvas);
      titleTransitions(state, services.random);
      break;
    case playScreen:
      playFrame(state, canvas);
      playTransitions(state, services.random);
      break;
    case resultScreen:
      resultFrame(state, canvas, services.store);
      resultTransitions(state);
      break;
  }
}

}  // namespace

void main(GameState& state, Canvas& canvas, FrameServices services) {
  screenFrame(state, canvas, services);
  state.nowPress = false;
  state.nowSpace = false;
  state.nowMotion = false;
  state.timer += frameTick;
}

bool clockShowsAlike(int screen, double a, double b) {
  switch (screen) {
    case titleScreen:
      return a == b;
    case playScreen:
      return countdown(a) == countdown(b);
    default:
      return true;
  }
}

}  // namespace nuukan
