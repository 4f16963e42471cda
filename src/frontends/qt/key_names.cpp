/*
 * Turns a Qt key event into an X11 key-symbol name. keySymbolName prefers the native key symbol
 * the event carries and names it through xkbcommon. When that symbol is zero, it falls back to
 * nameOfQtKey, which names special keys from a fixed table and printable ones by the single
 * character they type.
 */
#include "frontends/qt/key_names.h"

#include <xkbcommon/xkbcommon.h>

#include <QKeyEvent>
#include <algorithm>
#include <array>

namespace nuukan {

namespace {

struct QtKeyName {
  int key;
  const char* name;
};

// The keys a player is likely to press where Qt alone knows the key; the
// names are those X11 gives the same keys.
constexpr QtKeyName qtKeyNames[] = {
    {Qt::Key_Return, "Return"},   {Qt::Key_Enter, "KP_Enter"},   {Qt::Key_Escape, "Escape"},
    {Qt::Key_Tab, "Tab"},         {Qt::Key_Backtab, "ISO_Left_Tab"}, {Qt::Key_Backspace, "BackSpace"},
    {Qt::Key_Space, "space"},     {Qt::Key_Delete, "Delete"},    {Qt::Key_Insert, "Insert"},
    {Qt::Key_Home, "Home"},       {Qt::Key_End, "End"},          {Qt::Key_PageUp, "Prior"},
    {Qt::Key_PageDown, "Next"},   {Qt::Key_Left, "Left"},        {Qt::Key_Right, "Right"},
    {Qt::Key_Up, "Up"},           {Qt::Key_Down, "Down"},        {Qt::Key_Shift, "Shift_L"},
    {Qt::Key_Control, "Control_L"}, {Qt::Key_Alt, "Alt_L"},      {Qt::Key_Meta, "Super_L"},
    {Qt::Key_AltGr, "ISO_Level3_Shift"}, {Qt::Key_CapsLock, "Caps_Lock"},
    {Qt::Key_NumLock, "Num_Lock"}, {Qt::Key_Menu, "Menu"},       {Qt::Key_Pause, "Pause"},
    {Qt::Key_Print, "Print"},     {Qt::Key_F1, "F1"},            {Qt::Key_F2, "F2"},
    {Qt::Key_F3, "F3"},           {Qt::Key_F4, "F4"},            {Qt::Key_F5, "F5"},
    {Qt::Key_F6, "F6"},           {Qt::Key_F7, "F7"},            {Qt::Key_F8, "F8"},
    {Qt::Key_F9, "F9"},           {Qt::Key_F10, "F10"},          {Qt::Key_F11, "F11"},
    {Qt::Key_F12, "F12"},
};

}  // namespace

std::string nameOfKeySymbol(unsigned keySymbol) {
  std::array<char, 64> name{};
  // Like snprintf, this returns the length the full name needs, which may exceed the buffer, or -1
  // for a symbol it cannot name.
  const int length = xkb_keysym_get_name(keySymbol, name.data(), name.size());
  if (length <= 0) return {};
  // The length is capped at the buffer less its NUL, so a name that was cut short is returned as
  // it was written.
  return std::string(name.data(), std::min<std::size_t>(length, name.size() - 1));
}

std::string nameOfQtKey(int key, bool keypad, const std::string& text) {
  // A keypad Enter reported as Return with the keypad modifier gets its keypad name before the
  // table would give "Return".
  if (key == Qt::Key_Return && keypad) return "KP_Enter";
  for (const auto& [qtKey, name] : qtKeyNames) {
    if (qtKey == key) return name;
  }
  // A printable key is named by the key symbol of the character it types:
  // "a", "A" with Shift, "exclam" for "!".
  const QList<uint> typed = QString::fromStdString(text).toUcs4();
  // Text of no characters or of several, as from a dead key or a composed sequence, leaves the key
  // unnamed.
  if (typed.size() != 1) return {};
  return nameOfKeySymbol(xkb_utf32_to_keysym(typed.front()));
}

std::string keySymbolName(const QKeyEvent& event) {
  const quint32 keySymbol = event.nativeVirtualKey();
  // Zero means the event carries no native symbol, so the Qt key code, modifiers and text are used
  // instead.
  if (keySymbol != 0) return nameOfKeySymbol(keySymbol);
  return nameOfQtKey(event.key(), event.modifiers().testFlag(Qt::KeypadModifier),
                     event.text().toStdString());
}

}  // namespace nuukan
