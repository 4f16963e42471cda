#pragma once

#include <algorithm>
#include <chrono>

namespace nuukan {

// When to try again a save that failed. The result screen offers its score
// on every frame; a disk that keeps refusing (an immutable file, a file
// another program holds open, a full browser storage) would otherwise take a
// synced write some 71 times a second for as long as the screen stays up.
// After a failure the next try waits half a second, then twice as long after
// each further failure, up to 30 s; a try that works starts afresh.
class RetryBackOff {
 public:
  using Clock = std::chrono::steady_clock;

  bool mayTry(Clock::time_point now) const { return now >= nextTry_; }

  void failed(Clock::time_point now) {
    wait_ = wait_ == Clock::duration::zero() ? firstWait
                                             : std::min<Clock::duration>(wait_ * 2, longestWait);
    nextTry_ = now + wait_;
  }

  void worked() {
    wait_ = Clock::duration::zero();
    nextTry_ = Clock::time_point::min();
  }

  static constexpr std::chrono::milliseconds firstWait{500};
  static constexpr std::chrono::seconds longestWait{30};

 private:
  Clock::duration wait_ = Clock::duration::zero();
  Clock::time_point nextTry_ = Clock::time_point::min();
};

}  // namespace nuukan
