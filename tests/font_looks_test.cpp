#include "shell/font_looks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/game_state.h"

namespace nuukan {
namespace {

TEST(FamilyLooks, CoverEveryFamilyOfTheFontButtonOnce) {
  const GameState start;
  std::set<std::string_view> named{start.font};
  named.insert(start.fontList.begin(), start.fontList.end());
  std::set<std::string_view> looks;
  for (const FamilyLook& look : familyLooks()) {
    EXPECT_TRUE(looks.insert(look.family).second) << look.family << " twice";
    EXPECT_FALSE(look.standIns.empty()) << look.family << " has nothing to stand in for it";
  }
  EXPECT_EQ(looks, named);
}

// What each look's row says is checked against what is drawn: the faces Qt
// draws each family with and the weight of their strokes (tests/qt/
// font_families_test.cpp), and the faces chromium draws the page's looks
// with (tests/web/fonts.test.mjs).

}  // namespace
}  // namespace nuukan
