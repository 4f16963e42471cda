#pragma once

#include <chrono>
#include <optional>

#include "frame/frame.h"

namespace nuukan {

// When frames run: one every framePeriod of real time, so that a displayed
// second is a real one on every front end, busy machine or not. A front end
// wakes up when it likes, tells the pacer the time on its steady clock, and
// runs as many frames back to back as it is told, then paints once.
//
// The time since the start is owed to the game in whole periods. A late
// wake-up is paid back at once; a stall longer than mostOwed (a suspended
// laptop, a debugger) is not worth a burst of a minute's frames, so what is
// owed beyond it is dropped. A clock that steps backwards owes nothing.
class FramePacer {
 public:
  using Time = std::chrono::nanoseconds;

  static constexpr Time mostOwed = std::chrono::seconds{1};

  explicit FramePacer(Time period = framePeriod) : period_(period) {}

  // How many frames are due now. The first call only sets the start.
  int framesDue(Time now);

  // How long from `now` until the next frame is due, for a front end that
  // arms a one-shot timer; zero when one is due already.
  Time untilNextFrame(Time now) const;

  // Forgets the time owed and the start: the next call to framesDue starts
  // afresh. For a game that was paused (a hidden browser tab), so that coming
  // back does not burst.
  void restart();

 private:
  Time period_;
  std::optional<Time> last_;
  Time owed_{0};
};

}  // namespace nuukan
