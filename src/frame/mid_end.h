#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "frame/frame_pacer.h"
#include "shell/canvas.h"
#include "shell/changed_region.h"
#include "shell/game_state.h"
#include "shell/item_bounds.h"

namespace nuukan {

// The game as it runs, the same under every toolkit: the state, the canvas,
// the pacer and the list on screen. A front end hands it its events in
// canvas pixels and X11 key names, wakes it when it says, paints the boxes
// it says changed and keeps time on a steady clock; it knows no rule.
class MidEnd {
 public:
  using Time = FramePacer::Time;

  // `scoreOffered` runs after every frame that offered the store the round's
  // score: the only frames after which the store can hold a new high score.
  explicit MidEnd(FrameServices services, std::function<void()> scoreOffered = {});

  void press();
  void release();
  void mouseMove(int x, int y);
  void keyDown(std::string keySymbol);

  // The first title frame, drawn before the window shows.
  void runFirstFrame();
  // Runs back to back the frames due at `now`; how many there were.
  int runDueFrames(Time now);
  // How long after `now` to wake again.
  Time untilNextFrame(Time now) const;
  // How long after `now` a front end may sleep if it likes: while the scene
  // stands still, until the first frame that shows something new, since the
  // frames due before it would rebuild what is on screen; else, and while an
  // input waits for its frame, until the next frame. Never so long that the
  // pacer would drop frames owed. An input or a change from outside the game
  // (another tab's high score) ends such a sleep: the front end runs the
  // frames due first, so that they run without the input, then hands it over
  // and wakes for the next frame.
  Time untilNextChange(Time now) const;
  // For a game that was paused (a hidden page): coming back owes nothing.
  void restartPacing();

  // Where the list differs from the one last painted, as item boxes in
  // canvas pixels, or nothing; the current list then counts as painted.
  std::vector<PixelRect> takeChanges(ItemMeasures& measures);
  // What is on screen can no longer be told from the list (a new scale or
  // pixel ratio, or texts measured again with the faces that arrived): the
  // next changes are the whole canvas, so that nothing painted before stays.
  void forgetScreen() { painted_.reset(); }

  const std::vector<Item>& items() const { return canvas_.items(); }
  const GameState& state() const { return state_; }

 private:
  void runFrames(int count);
  bool standsStill() const;

  GameState state_;
  Canvas canvas_;
  FramePacer pacer_;
  FrameServices services_;
  std::function<void()> scoreOffered_;
  // Empty until the first paint, and once the screen is forgotten.
  std::optional<std::vector<Item>> painted_;
  // Whether the changes taken since the last frame found the list as painted.
  bool shownAsPainted_ = false;
  bool inputWaiting_ = false;
  bool lastFrameHadInput_ = false;
  // The screen and the clock the last frame drew with.
  int drawnScreen_ = titleScreen;
  double drawnClock_ = 0;
};

}  // namespace nuukan
