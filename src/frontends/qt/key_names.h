#pragma once

#include <string>

class QKeyEvent;

namespace nuukan {

// The key's X11 key-symbol name: "Return", "Escape", "KP_Enter", "Shift_L",
// "a", "A". Empty when the key has no name at all.
std::string keySymbolName(const QKeyEvent& event);

// The name of an X11 key symbol; one with no name is named by its number.
std::string nameOfKeySymbol(unsigned keySymbol);

// For events that carry no key symbol (the offscreen platform, synthetic
// events): a name from the Qt key code, modifiers and text.
std::string nameOfQtKey(int key, bool keypad, const std::string& text);

}  // namespace nuukan
