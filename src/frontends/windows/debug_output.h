#pragma once

#include <string_view>

namespace nuukan {

// A window program has no console to print to. What the game would print
// on Linux goes, a line at a time, to the debugger's output
// (OutputDebugStringW, which DebugView and wine's +debugstr channel show),
// and also to the standard error stream when the program was given one.
// The line is given without its line end.
void sendToDebugger(std::string_view line);

}  // namespace nuukan
