#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace nuukan {

// A window program has no console to print to. What the game would print
// on Linux goes, a line at a time, to the debugger's output
// (OutputDebugStringW, which DebugView and wine's +debugstr channel show),
// and also to the standard error stream when the program was given one.
class DebugOutput : public std::streambuf {
 protected:
  int_type overflow(int_type character) override;
  int sync() override;

 private:
  void sendLine();
  std::string line_;
};

std::ostream& debugStream();

// Sends one message at once, as debugStream() would send a line.
void sendToDebugger(const std::string& message);

}  // namespace nuukan
