#pragma once

#include <string>

namespace nuukan {

// What Windows says about one key press: the virtual key, the keyboard's
// scan code with its extended bit, and the character the key types with
// Shift and the locks as they are but Ctrl and Alt left out (0 for none).
struct KeyStroke {
  unsigned virtualKey = 0;
  unsigned scanCode = 0;
  bool extended = false;
  char32_t typed = 0;
  bool shift = false;
};

// The X11 key-symbol name of the key, as the game latches it on Linux:
// "Return", "Escape", "Shift_R", "KP_Enter", "a", "A", "exclam", "F5".
// Empty for a key that has no name.
std::string keySymbolName(const KeyStroke& stroke);

// The X11 name of the key symbol that types the character.
std::string nameOfTypedCharacter(char32_t typed);

}  // namespace nuukan
