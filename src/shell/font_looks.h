#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nuukan {

// Weights as CSS and Qt number them.
enum class FontWeight { light = 300, normal = 400, demiBold = 600 };

// One of the Windows families the game names, as it is to look on every
// front end. Where the family itself is not installed, each front end tries
// its own column in order, character by character.
struct FamilyLook {
  std::string_view family;
  FontWeight weight;
  // Linux's faces, through fontconfig (the Qt game).
  std::vector<std::string_view> standIns;
  // Tried on Windows after the family itself: the same face under its other
  // name, the family the name means, or the nearest one every Windows 10 has.
  std::vector<std::string_view> windowsFaces;
  // The subsets the page ships, after the desktop's faces.
  std::vector<std::string_view> webFaces;
};

// The five families of the font button, in the order the font button brings
// them: the first is the game's font at start.
const std::vector<FamilyLook>& familyLooks();

// The look of a family; one the game never names gets a plain Japanese face.
const FamilyLook& lookOf(std::string_view family);

// The families after the first, as the game keeps them at start for the
// font button to rotate in: the next to come is the last.
std::vector<std::string> otherLooksInRotation();

// Japanese faces for a character that none of a family's faces has, tried
// in order on Windows: what Windows ships, then what Linux has, which wine
// finds through fontconfig.
const std::vector<std::string_view>& lastResortWindowsFaces();

// Text sizes are points at 96 dots per inch on every front end: the pixel
// size at `scale` device pixels per canvas pixel.
int pixelSize(int points, double scale = 1);

}  // namespace nuukan
