#pragma once

#include <chrono>
#include <functional>

namespace nuukan {

// Hands every window message on at once and, on each wake-up of its timer,
// asks the core's pacer how many frames are due and runs `frames` with that
// count, until WM_QUIT arrives; returns its exit code. `frames` runs them
// back to back and shows the last.
int runFrameLoop(std::chrono::nanoseconds period, const std::function<void(int count)>& frames);

}  // namespace nuukan
