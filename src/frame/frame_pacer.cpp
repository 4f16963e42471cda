/*
 * Turns steady-clock readings into whole frames due, keeping the remainder and the last reading
 * between calls.
 */
#include "frame/frame_pacer.h"

#include <algorithm>

namespace nuukan {

int FramePacer::framesDue(Time now) {
  if (last_ && now > *last_) owed_ = std::min(owed_ + (now - *last_), mostOwed);
  last_ = now;
  // With a 14 ms period and 30 ms owed, two frames are due and 2 ms stays owed.
  const auto due = owed_ / period_;
  owed_ -= due * period_;
  return static_cast<int>(due);
}

FramePacer::Time FramePacer::untilNextFrame(Time now) const {
  if (!last_) return period_;
  const Time elapsed = now > *last_ ? now - *last_ : Time{0};
  return std::max(Time{0}, period_ - owed_ - elapsed);
}

void FramePacer::restart() {
  last_.reset();
  owed_ = Time{0};
}

}  // namespace nuukan
