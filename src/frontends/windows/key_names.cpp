#include "frontends/windows/key_names.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace nuukan {

namespace {

// Virtual-key codes, spelled out so that the table builds without
// windows.h and can be checked on any system.
enum : unsigned {
  vkCancel = 0x03, vkBack = 0x08, vkTab = 0x09, vkClear = 0x0C, vkReturn = 0x0D,
  vkShift = 0x10, vkControl = 0x11, vkMenu = 0x12, vkPause = 0x13, vkCapital = 0x14,
  vkKana = 0x15, vkKanji = 0x19, vkEscape = 0x1B, vkConvert = 0x1C, vkNonConvert = 0x1D,
  vkSpace = 0x20, vkPrior = 0x21, vkNext = 0x22, vkEnd = 0x23, vkHome = 0x24, vkLeft = 0x25,
  vkUp = 0x26, vkRight = 0x27, vkDown = 0x28, vkSnapshot = 0x2C, vkInsert = 0x2D,
  vkDelete = 0x2E, vkHelp = 0x2F, vkLWin = 0x5B, vkRWin = 0x5C, vkApps = 0x5D,
  vkNumpad0 = 0x60, vkMultiply = 0x6A, vkAdd = 0x6B, vkSeparator = 0x6C, vkSubtract = 0x6D,
  vkDecimal = 0x6E, vkDivide = 0x6F, vkF1 = 0x70, vkF24 = 0x87, vkNumLock = 0x90,
  vkScroll = 0x91, vkLShift = 0xA0, vkRShift = 0xA1, vkLControl = 0xA2, vkRControl = 0xA3,
  vkLMenu = 0xA4, vkRMenu = 0xA5, vkOemAttn = 0xF0, vkOemCopy = 0xF2, vkOemAuto = 0xF3,
  vkOemEnlw = 0xF4,
};

constexpr unsigned rightShiftScanCode = 0x36;

struct Named {
  unsigned virtualKey;
  const char* name;
};

// Keys that type nothing, or whose name does not depend on what they type.
constexpr Named fixedNames[] = {
    {vkCancel, "Break"},       {vkBack, "BackSpace"},   {vkClear, "KP_Begin"},
    {vkPause, "Pause"},        {vkCapital, "Caps_Lock"}, {vkKana, "Hiragana_Katakana"},
    {vkKanji, "Kanji"},        {vkEscape, "Escape"},    {vkConvert, "Henkan_Mode"},
    {vkNonConvert, "Muhenkan"}, {vkSpace, "space"},     {vkSnapshot, "Print"},
    {vkHelp, "Help"},          {vkLWin, "Super_L"},     {vkRWin, "Super_R"},
    {vkApps, "Menu"},          {vkMultiply, "KP_Multiply"}, {vkAdd, "KP_Add"},
    {vkSeparator, "KP_Separator"}, {vkSubtract, "KP_Subtract"}, {vkDecimal, "KP_Decimal"},
    {vkDivide, "KP_Divide"},   {vkNumLock, "Num_Lock"}, {vkScroll, "Scroll_Lock"},
    {vkLShift, "Shift_L"},     {vkRShift, "Shift_R"},   {vkLControl, "Control_L"},
    {vkRControl, "Control_R"}, {vkLMenu, "Alt_L"},      {vkRMenu, "Alt_R"},
    {vkOemAttn, "Eisu_toggle"}, {vkOemCopy, "Hiragana_Katakana"},
    {vkOemAuto, "Zenkaku_Hankaku"}, {vkOemEnlw, "Zenkaku_Hankaku"},
};

// The navigation keys come twice on a full keyboard: the grey ones send the
// extended bit, the keypad's (with Num Lock off) do not, and X11 names the
// latter KP_Home and so on.
struct Navigation {
  unsigned virtualKey;
  const char* name;
};
constexpr Navigation navigationNames[] = {
    {vkPrior, "Prior"}, {vkNext, "Next"},     {vkEnd, "End"},       {vkHome, "Home"},
    {vkLeft, "Left"},   {vkUp, "Up"},         {vkRight, "Right"},   {vkDown, "Down"},
    {vkInsert, "Insert"}, {vkDelete, "Delete"},
};

// X11's names of the printable ASCII key symbols, from space (0x20) on.
constexpr std::array<const char*, 0x5F> asciiNames = {
    "space",      "exclam",     "quotedbl",     "numbersign", "dollar",     "percent",
    "ampersand",  "apostrophe", "parenleft",    "parenright", "asterisk",   "plus",
    "comma",      "minus",      "period",       "slash",      "0",          "1",
    "2",          "3",          "4",            "5",          "6",          "7",
    "8",          "9",          "colon",        "semicolon",  "less",       "equal",
    "greater",    "question",   "at",           "A",          "B",          "C",
    "D",          "E",          "F",            "G",          "H",          "I",
    "J",          "K",          "L",            "M",          "N",          "O",
    "P",          "Q",          "R",            "S",          "T",          "U",
    "V",          "W",          "X",            "Y",          "Z",          "bracketleft",
    "backslash",  "bracketright", "asciicircum", "underscore", "grave",     "a",
    "b",          "c",          "d",            "e",          "f",          "g",
    "h",          "i",          "j",            "k",          "l",          "m",
    "n",          "o",          "p",            "q",          "r",          "s",
    "t",          "u",          "v",            "w",          "x",          "y",
    "z",          "braceleft",  "bar",          "braceright", "asciitilde",
};

std::string modifierName(const KeyStroke& stroke) {
  switch (stroke.virtualKey) {
    case vkShift:
      return stroke.scanCode == rightShiftScanCode ? "Shift_R" : "Shift_L";
    case vkControl:
      return stroke.extended ? "Control_R" : "Control_L";
    case vkMenu:
      return stroke.extended ? "Alt_R" : "Alt_L";
    default:
      return {};
  }
}

// Appended into a string sized first: g++ 12 sees a false overlap in
// "literal" + std::string once inlined (-Wrestrict), and warns.
std::string joined(std::string_view prefix, std::string_view rest) {
  std::string name;
  name.reserve(prefix.size() + rest.size());
  name.append(prefix).append(rest);
  return name;
}

}  // namespace

std::string nameOfTypedCharacter(char32_t typed) {
  if (typed >= 0x20 && typed < 0x7F) return asciiNames[typed - 0x20];
  if (typed < 0xA0 || (typed >= 0xD800 && typed < 0xE000) || typed > 0x10FFFF) return {};
  // X11 names every other character's key symbol by its code point.
  char name[16];
  std::snprintf(name, sizeof name, "U%04X", static_cast<unsigned>(typed));
  return name;
}

std::string keySymbolName(const KeyStroke& stroke) {
  if (std::string name = modifierName(stroke); !name.empty()) return name;
  const unsigned key = stroke.virtualKey;
  if (key == vkReturn) return stroke.extended ? "KP_Enter" : "Return";
  if (key == vkTab) return stroke.shift ? "ISO_Left_Tab" : "Tab";
  if (key >= vkF1 && key <= vkF24) return joined("F", std::to_string(key - vkF1 + 1));
  if (key >= vkNumpad0 && key <= vkNumpad0 + 9) {
    return joined("KP_", std::to_string(key - vkNumpad0));
  }
  for (const auto& [virtualKey, name] : navigationNames) {
    if (virtualKey == key) return stroke.extended ? name : joined("KP_", name);
  }
  for (const auto& [virtualKey, name] : fixedNames) {
    if (virtualKey == key) return name;
  }
  return nameOfTypedCharacter(stroke.typed);
}

}  // namespace nuukan
