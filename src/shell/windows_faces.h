#pragma once

#include <string_view>
#include <vector>

namespace nuukan {

// The Windows families nearest to one the game names, for the Windows front
// end to try after the family itself and before its stand-ins (font_looks.h):
// the same face under its other name (MS Mincho for "MS 明朝", Meiryo for
// "メイリオ"), the family the name means ("Times New Roman"), or the nearest
// one that every Windows 10 has. Empty for a family the game never names.
const std::vector<std::string_view>& nearestWindowsFaces(std::string_view family);

// Japanese faces for a character that none of a family's faces has, tried
// in order after them: what Windows ships, then what Linux has, which wine
// finds through fontconfig.
const std::vector<std::string_view>& lastResortFaces();

}  // namespace nuukan
