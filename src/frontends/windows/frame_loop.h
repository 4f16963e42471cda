#pragma once

#include <functional>

#include "frame/mid_end.h"

namespace nuukan {

// Hands every window message on at once and, on each wake-up of its timer
// or of a message, has the game run the frames due, then `showChanges`,
// until WM_QUIT arrives; returns its exit code.
int runFrameLoop(MidEnd& game, const std::function<void()>& showChanges);

}  // namespace nuukan
