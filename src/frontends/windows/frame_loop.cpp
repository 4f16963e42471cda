#include "frontends/windows/frame_loop.h"

#include <windows.h>

#include <algorithm>
#include <chrono>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace nuukan {

namespace {

using Clock = std::chrono::steady_clock;

// Windows before 10 (1803) has no high-resolution waitable timer; there the
// system timer is asked for 1 ms ticks instead, for as long as the game runs.
class FrameTimer {
 public:
  FrameTimer() {
    handle_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                     TIMER_ALL_ACCESS);
    if (handle_ == nullptr) {
      coarse_ = timeBeginPeriod(1) == TIMERR_NOERROR;
      handle_ = CreateWaitableTimerW(nullptr, FALSE, nullptr);
    }
  }
  FrameTimer(const FrameTimer&) = delete;
  FrameTimer& operator=(const FrameTimer&) = delete;
  ~FrameTimer() {
    if (handle_) CloseHandle(handle_);
    if (coarse_) timeEndPeriod(1);
  }

  // Fires once after the wait, or at once if it is zero. Rounded up: a
  // timer that fired a hair early would find no frame due and wake again.
  void arm(std::chrono::nanoseconds wait) {
    LARGE_INTEGER due;
    due.QuadPart = -std::max<long long>(1, (wait.count() + 99) / 100);  // relative, in 100 ns
    SetWaitableTimer(handle_, &due, 0, nullptr, nullptr, FALSE);
  }
  HANDLE handle() const { return handle_; }

 private:
  HANDLE handle_ = nullptr;
  bool coarse_ = false;
};

// Every message waiting is handled on every wake-up: otherwise, with frames
// running late, the timer is always the first thing reported and input and
// WM_CLOSE would wait behind it.
bool handleMessages(int& exitCode) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      exitCode = static_cast<int>(message.wParam);
      return false;
    }
    DispatchMessageW(&message);
  }
  return true;
}

MidEnd::Time steadyNow() { return Clock::now().time_since_epoch(); }

}  // namespace

// Messages wake the loop too, and each wake-up asks the game: the time
// owed is the same whoever woke it, and input is latched before the frames
// that follow see it. The first call only starts the game's clock.
int runFrameLoop(MidEnd& game, const std::function<void()>& showChanges) {
  game.runDueFrames(steadyNow());
  FrameTimer timer;
  timer.arm(game.untilNextFrame(steadyNow()));
  int exitCode = 0;
  for (;;) {
    const HANDLE handle = timer.handle();
    MsgWaitForMultipleObjectsEx(1, &handle, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (!handleMessages(exitCode)) return exitCode;
    if (game.runDueFrames(steadyNow())) showChanges();
    timer.arm(game.untilNextFrame(steadyNow()));
  }
}

}  // namespace nuukan
