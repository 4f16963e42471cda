#include "frontends/windows/debug_output.h"

#include <windows.h>

#include <cstdio>

#include "frontends/windows/wide_text.h"

namespace nuukan {

void sendToDebugger(const std::string& message) {
  const std::wstring wide = widen(message + "\n");
  OutputDebugStringW(wide.c_str());
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (error != nullptr && error != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    const std::string line = message + "\n";
    WriteFile(error, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  }
}

DebugOutput::int_type DebugOutput::overflow(int_type character) {
  if (traits_type::eq_int_type(character, traits_type::eof())) return traits_type::not_eof(character);
  if (traits_type::to_char_type(character) == '\n') {
    sendLine();
  } else {
    line_ += traits_type::to_char_type(character);
  }
  return character;
}

int DebugOutput::sync() {
  if (!line_.empty()) sendLine();
  return 0;
}

void DebugOutput::sendLine() {
  sendToDebugger(line_);
  line_.clear();
}

std::ostream& debugStream() {
  static DebugOutput buffer;
  static std::ostream stream(&buffer);
  return stream;
}

}  // namespace nuukan
