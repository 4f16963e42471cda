#pragma once

#include <chrono>

namespace nuukan {

// Frames start on fixed deadlines, one period apart. A frame that ends after
// one or more deadlines have passed does not cause a burst of catch-up
// frames: the next frame waits for the first deadline still ahead.
template <typename TimePoint, typename Duration>
TimePoint nextDeadline(TimePoint deadline, TimePoint now, Duration period) {
  deadline += period;
  if (deadline > now) return deadline;
  const auto missed = (now - deadline) / period + 1;
  return deadline + missed * period;
}

}  // namespace nuukan
