#pragma once

#include <chrono>
#include <functional>

namespace nuukan {

// Runs `frame` on fixed deadlines one period apart, start to start, while
// handing every window message on at once, until WM_QUIT arrives; returns
// its exit code.
int runFrameLoop(std::chrono::nanoseconds period, const std::function<void()>& frame);

}  // namespace nuukan
