/*
 * Sends one line, newline added, to the debugger as UTF-16 via widen, and writes the same
 * unconverted bytes to standard error when a usable handle exists.
 */
#include "frontends/windows/debug_output.h"

#include <windows.h>

#include <string>

#include "frontends/windows/wide_text.h"

namespace nuukan {

void sendToDebugger(std::string_view line) {
  const std::string ended = std::string(line) + "\n";
  const std::wstring wide = widen(ended);
  OutputDebugStringW(wide.c_str());
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (error != nullptr && error != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(error, ended.data(), static_cast<DWORD>(ended.size()), &written, nullptr);
  }
}

}  // namespace nuukan
