#pragma once

#include <QFont>
#include <string>

namespace nuukan {

// The game names Windows font families. Where a family is not installed, it
// is replaced by installed faces that have every Japanese glyph the game
// draws and still look different from the other four families.
void installFontSubstitutions();

// The font for a text item: the family, its weight, and a size given in
// points at 96 dots per inch, so the layout is the same on every screen.
QFont gameFont(const std::string& family, int points);

}  // namespace nuukan
