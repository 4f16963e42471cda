/*
 * Checks how key events are turned into X11 key symbol names. nameOfKeySymbol takes a raw xkb key
 * symbol; an unnamed value comes back as its number in hex. keySymbolName takes a QKeyEvent and
 * uses the event's native key symbol when it has one. Without one, it builds the name from Qt's
 * key code, modifiers and text. Each table is a parameterised suite whose PrintTo gives every case
 * a readable name.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <xkbcommon/xkbcommon-keysyms.h>

#include "frontends/qt/key_names.h"

namespace nuukan {
namespace {

struct KeySymbolCase {
  unsigned keySymbol;
  const char* name;
};

// gtest finds this PrintTo by argument-dependent lookup and uses it for failure messages instead
// of a byte dump.
void PrintTo(const KeySymbolCase& c, std::ostream* out) { *out << c.name; }

class KeySymbolNames : public ::testing::TestWithParam<KeySymbolCase> {};

TEST_P(KeySymbolNames, AreTheX11Names) {
  EXPECT_EQ(nameOfKeySymbol(GetParam().keySymbol), GetParam().name);
}

// 0x12345678 has no name, so the expected result is its own hex spelling with the 0x prefix.
INSTANTIATE_TEST_SUITE_P(
    FrontEnd, KeySymbolNames,
    ::testing::Values(KeySymbolCase{XKB_KEY_Return, "Return"}, KeySymbolCase{XKB_KEY_Escape, "Escape"},
                      KeySymbolCase{XKB_KEY_KP_Enter, "KP_Enter"}, KeySymbolCase{XKB_KEY_Shift_L, "Shift_L"},
                      KeySymbolCase{XKB_KEY_a, "a"}, KeySymbolCase{XKB_KEY_A, "A"},
                      KeySymbolCase{XKB_KEY_space, "space"}, KeySymbolCase{XKB_KEY_Left, "Left"},
                      KeySymbolCase{XKB_KEY_KP_Left, "KP_Left"}, KeySymbolCase{XKB_KEY_KP_Down, "KP_Down"},
                      KeySymbolCase{0x12345678, "0x12345678"}));

struct QtKeyCase {
  int key;
  Qt::KeyboardModifiers modifiers;
  const char* text;
  const char* name;
};

// Only the Key_unknown case has an empty name, and it prints as "no name".
void PrintTo(const QtKeyCase& c, std::ostream* out) { *out << (*c.name ? c.name : "no name"); }

class QtKeyNames : public ::testing::TestWithParam<QtKeyCase> {};

// Synthetic events carry no key symbol, as on the offscreen platform.
TEST_P(QtKeyNames, FallBackToTheQtKeyCode) {
  const QtKeyCase& c = GetParam();
  const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf8(c.text));
  // This guards the test's premise: if the event did carry a native key symbol, the fallback would
  // not be what is tested.
  ASSERT_EQ(event.nativeVirtualKey(), 0u);
  EXPECT_EQ(keySymbolName(event), c.name);
}

// The modifiers and text choose between names. Key_Enter with KeypadModifier gives KP_Enter, not
// Return. Key_A gives "a" or "A" by its text. Shift with Key_Exclam gives "exclam", not a digit or
// "1".
INSTANTIATE_TEST_SUITE_P(
    FrontEnd, QtKeyNames,
    ::testing::Values(QtKeyCase{Qt::Key_Return, Qt::NoModifier, "\r", "Return"},
                      QtKeyCase{Qt::Key_Enter, Qt::KeypadModifier, "\r", "KP_Enter"},
                      QtKeyCase{Qt::Key_Escape, Qt::NoModifier, "\x1b", "Escape"},
                      QtKeyCase{Qt::Key_Shift, Qt::ShiftModifier, "", "Shift_L"},
                      QtKeyCase{Qt::Key_A, Qt::NoModifier, "a", "a"},
                      QtKeyCase{Qt::Key_A, Qt::ShiftModifier, "A", "A"},
                      QtKeyCase{Qt::Key_Exclam, Qt::ShiftModifier, "!", "exclam"},
                      QtKeyCase{Qt::Key_5, Qt::NoModifier, "5", "5"},
                      QtKeyCase{Qt::Key_Tab, Qt::NoModifier, "\t", "Tab"},
                      QtKeyCase{Qt::Key_Space, Qt::NoModifier, " ", "space"},
                      QtKeyCase{Qt::Key_Left, Qt::NoModifier, "", "Left"},
                      QtKeyCase{Qt::Key_Right, Qt::NoModifier, "", "Right"},
                      QtKeyCase{Qt::Key_Up, Qt::NoModifier, "", "Up"},
                      QtKeyCase{Qt::Key_Down, Qt::NoModifier, "", "Down"},
                      QtKeyCase{Qt::Key_unknown, Qt::NoModifier, "", ""}));

TEST(KeySymbolName, UsesTheNativeKeySymbolWhenThereIsOne) {
  // The native key symbol passed here wins over the Qt key code and modifiers.
  const QKeyEvent event(QEvent::KeyPress, Qt::Key_Return, Qt::KeypadModifier, 104, XKB_KEY_KP_Enter, 0,
                        QStringLiteral("\r"));
  EXPECT_EQ(keySymbolName(event), "KP_Enter");
}

}  // namespace
}  // namespace nuukan
