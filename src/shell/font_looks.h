#pragma once

#include <string_view>
#include <vector>

namespace nuukan {

// Weights as CSS and Qt number them.
enum class FontWeight { light = 300, normal = 400, demiBold = 600 };

// One of the Windows families the game names, as it is to look anywhere.
// Where the family itself is not installed, the stand-ins are tried in
// order, character by character; each front end asks its own system which
// of them it has.
struct FamilyLook {
  std::string_view family;
  FontWeight weight;
  std::vector<std::string_view> standIns;
};

// The five families of the font button, in the order the game starts with.
const std::vector<FamilyLook>& familyLooks();

// The look of a family; one the game never names gets a plain Japanese face.
const FamilyLook& lookOf(std::string_view family);

}  // namespace nuukan
