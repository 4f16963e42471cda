/*
 * Checks how the Windows front end names keys against X11's names. keySymbolName turns a KeyStroke
 * (its virtual key, scan code, extended bit, typed character and shift state) into the name the
 * game matches on. nameOfTypedCharacter names a typed character on its own. One test walks a table
 * of strokes, and the other walks the printable ASCII range plus a few characters at its edges.
 */
#include "frontends/windows/key_names.h"

#include <gtest/gtest.h>

namespace nuukan {
namespace {

// One stroke and the exact name it must produce; an empty name means the stroke gets no name at
// all.
struct KeyCase {
  KeyStroke stroke;
  // Several strokes in the table differ only in the extended bit, such as Return and KP_Enter or
  // Home and KP_Home, so that bit alone must decide the name. Tab without a typed character but
  // with shift gives ISO_Left_Tab.
  const char* name;
};

// Virtual keys, scan codes and the extended bit as a US or Japanese
// keyboard sends them, and the name X11 gives the same key.
const KeyCase keyCases[] = {
    {{.virtualKey = 0x0D, .scanCode = 0x1C}, "Return"},
    {{.virtualKey = 0x0D, .scanCode = 0x1C, .extended = true}, "KP_Enter"},
    {{.virtualKey = 0x1B, .scanCode = 0x01}, "Escape"},
    {{.virtualKey = 0x10, .scanCode = 0x2A}, "Shift_L"},
    {{.virtualKey = 0x10, .scanCode = 0x36}, "Shift_R"},
    {{.virtualKey = 0x11, .scanCode = 0x1D}, "Control_L"},
    {{.virtualKey = 0x11, .scanCode = 0x1D, .extended = true}, "Control_R"},
    {{.virtualKey = 0x12, .scanCode = 0x38}, "Alt_L"},
    {{.virtualKey = 0x12, .scanCode = 0x38, .extended = true}, "Alt_R"},
    {{.virtualKey = 0x5B, .scanCode = 0x5B, .extended = true}, "Super_L"},
    {{.virtualKey = 0x41, .scanCode = 0x1E, .typed = U'a'}, "a"},
    {{.virtualKey = 0x41, .scanCode = 0x1E, .typed = U'A', .shift = true}, "A"},
    {{.virtualKey = 0x31, .scanCode = 0x02, .typed = U'1'}, "1"},
    {{.virtualKey = 0x31, .scanCode = 0x02, .typed = U'!', .shift = true}, "exclam"},
    {{.virtualKey = 0xBA, .scanCode = 0x27, .typed = U';'}, "semicolon"},
    {{.virtualKey = 0xDE, .scanCode = 0x28, .typed = U'\''}, "apostrophe"},
    {{.virtualKey = 0x20, .scanCode = 0x39, .typed = U' '}, "space"},
    {{.virtualKey = 0x09, .scanCode = 0x0F, .typed = U'\t'}, "Tab"},
    {{.virtualKey = 0x09, .scanCode = 0x0F, .shift = true}, "ISO_Left_Tab"},
    {{.virtualKey = 0x08, .scanCode = 0x0E, .typed = U'\b'}, "BackSpace"},
    {{.virtualKey = 0x70, .scanCode = 0x3B}, "F1"},
    {{.virtualKey = 0x7B, .scanCode = 0x58}, "F12"},
    {{.virtualKey = 0x87}, "F24"},
    {{.virtualKey = 0x60, .scanCode = 0x52, .typed = U'0'}, "KP_0"},
    {{.virtualKey = 0x69, .scanCode = 0x49, .typed = U'9'}, "KP_9"},
    {{.virtualKey = 0x6A, .scanCode = 0x37, .typed = U'*'}, "KP_Multiply"},
    {{.virtualKey = 0x6B, .scanCode = 0x4E, .typed = U'+'}, "KP_Add"},
    {{.virtualKey = 0x6D, .scanCode = 0x4A, .typed = U'-'}, "KP_Subtract"},
    {{.virtualKey = 0x6E, .scanCode = 0x53, .typed = U'.'}, "KP_Decimal"},
    {{.virtualKey = 0x6F, .scanCode = 0x35, .extended = true, .typed = U'/'}, "KP_Divide"},
    {{.virtualKey = 0x24, .scanCode = 0x47, .extended = true}, "Home"},
    {{.virtualKey = 0x24, .scanCode = 0x47}, "KP_Home"},
    {{.virtualKey = 0x25, .scanCode = 0x4B, .extended = true}, "Left"},
    {{.virtualKey = 0x25, .scanCode = 0x4B}, "KP_Left"},
    {{.virtualKey = 0x21, .scanCode = 0x49, .extended = true}, "Prior"},
    {{.virtualKey = 0x22, .scanCode = 0x51, .extended = true}, "Next"},
    {{.virtualKey = 0x2E, .scanCode = 0x53, .extended = true}, "Delete"},
    {{.virtualKey = 0x0C, .scanCode = 0x4C}, "KP_Begin"},
    {{.virtualKey = 0x14, .scanCode = 0x3A}, "Caps_Lock"},
    {{.virtualKey = 0x90, .scanCode = 0x45, .extended = true}, "Num_Lock"},
    {{.virtualKey = 0x13, .scanCode = 0x45}, "Pause"},
    {{.virtualKey = 0x2C, .scanCode = 0x37, .extended = true}, "Print"},
    {{.virtualKey = 0x5D, .scanCode = 0x5D, .extended = true}, "Menu"},
    {{.virtualKey = 0x1C, .scanCode = 0x79}, "Henkan_Mode"},
    {{.virtualKey = 0x1D, .scanCode = 0x7B}, "Muhenkan"},
    {{.virtualKey = 0xF3, .scanCode = 0x29}, "Zenkaku_Hankaku"},
    {{.virtualKey = 0xBB, .typed = U'é'}, "U00E9"},
    {{.virtualKey = 0xAD}, ""},  // volume mute: X11 names it, the game has no use for it
};

// Each entry is checked separately, and a failure shows the virtual key and scan code in hex and
// whether the extended bit was set, enough to find its row.
TEST(WindowsKeyNames, NamesEachKeyAsX11Does) {
  for (const KeyCase& key : keyCases) {
    EXPECT_EQ(keySymbolName(key.stroke), key.name)
        << "virtual key 0x" << std::hex << key.stroke.virtualKey << ", scan code 0x"
        << key.stroke.scanCode << (key.stroke.extended ? ", extended" : "");
  }
}

TEST(WindowsKeyNames, NamesEveryPrintableAsciiCharacter) {
  // From 0x20 to 0x7E, every printable ASCII character must get a non-empty name, and each
  // lowercase letter is named by itself.
  for (char32_t typed = 0x20; typed < 0x7F; ++typed) {
    const std::string name = nameOfTypedCharacter(typed);
    EXPECT_FALSE(name.empty()) << "character " << static_cast<int>(typed);
    if (typed >= U'a' && typed <= U'z') {
      EXPECT_EQ(name, std::string(1, static_cast<char>(typed)));
    }
  }
  // Punctuation takes X11's word names, so ~ becomes asciitilde rather than the character.
  EXPECT_EQ(nameOfTypedCharacter(U'~'), "asciitilde");
  // A character with no word name is named U plus four uppercase hex digits of its code point, as
  // é becomes U00E9 in the table above.
  EXPECT_EQ(nameOfTypedCharacter(U'ヌ'), "U30CC");
  // DEL and a lone surrogate get an empty name.
  EXPECT_EQ(nameOfTypedCharacter(0x7F), "");
  EXPECT_EQ(nameOfTypedCharacter(0xD800), "");
}

}  // namespace
}  // namespace nuukan
