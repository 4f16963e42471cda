#pragma once

#include <xkbcommon/xkbcommon.h>

#include <QKeyEvent>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "frontends/qt/key_names.h"

namespace nuukan::fuzzing {

// A key event as bytes: the X11 key symbol (4 bytes), the Qt key code (4),
// a flags byte (bit 0: the keypad modifier), then the text the key types.
struct KeyInput {
  unsigned keySymbol = 0;
  int qtKey = 0;
  bool keypad = false;
  std::string text;
};

inline KeyInput keyInputFrom(std::string_view bytes) {
  KeyInput input;
  char head[9] = {};
  std::memcpy(head, bytes.data(), std::min<std::size_t>(bytes.size(), sizeof head));
  std::memcpy(&input.keySymbol, head, 4);
  std::memcpy(&input.qtKey, head + 4, 4);
  input.keypad = (head[8] & 1) != 0;
  if (bytes.size() > sizeof head) input.text = bytes.substr(sizeof head);
  return input;
}

// X11 names are short printable ASCII; the game compares them with "Return"
// and "Escape", and a stray byte would never match.
inline bool plainName(const std::string& name) {
  if (name.size() > 63) return false;
  for (const char c : name) {
    if (c <= ' ' || c > '~') return false;
  }
  return true;
}

// What must hold for any key the front end is handed. Returns what broke, or
// an empty string. Shared by the fuzzer and the corpus replay.
inline std::string keyNamesFault(std::string_view bytes) {
  const KeyInput input = keyInputFrom(bytes);

  const std::string symbolName = nameOfKeySymbol(input.keySymbol);
  if (!plainName(symbolName)) return "key symbol " + std::to_string(input.keySymbol) + " named oddly";
  // A name must lead back to a key symbol of the same name.
  if (!symbolName.empty() &&
      nameOfKeySymbol(xkb_keysym_from_name(symbolName.c_str(), XKB_KEYSYM_NO_FLAGS)) != symbolName) {
    return "the name " + symbolName + " does not lead back to itself";
  }

  const std::string qtName = nameOfQtKey(input.qtKey, input.keypad, input.text);
  if (!plainName(qtName)) return "Qt key " + std::to_string(input.qtKey) + " named oddly";
  if (input.qtKey == Qt::Key_Escape && qtName != "Escape") return "Escape named " + qtName;
  if (input.qtKey == Qt::Key_Return && qtName != (input.keypad ? "KP_Enter" : "Return")) {
    return "Return named " + qtName;
  }

  const Qt::KeyboardModifiers modifiers = input.keypad ? Qt::KeypadModifier : Qt::NoModifier;
  const QKeyEvent event(QEvent::KeyPress, input.qtKey, modifiers, 0, input.keySymbol, 0,
                        QString::fromStdString(input.text));
  const std::string eventName = keySymbolName(event);
  if (!plainName(eventName)) return "a key event named oddly";
  return {};
}

}  // namespace nuukan::fuzzing
