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

struct LookCase {
  const char* family;
  FontWeight weight;
  std::vector<std::string_view> standIns;
};

class LookOf : public ::testing::TestWithParam<LookCase> {};

// The looks already chosen on Linux, which every screenshot shows.
TEST_P(LookOf, KeepsTheChosenStandIns) {
  const LookCase& c = GetParam();
  const FamilyLook& look = lookOf(c.family);
  EXPECT_EQ(look.weight, c.weight) << c.family;
  EXPECT_EQ(look.standIns, c.standIns) << c.family;
}

INSTANTIATE_TEST_SUITE_P(
    Core, LookOf,
    ::testing::Values(
        LookCase{"Yu Gothic UI Semilight", FontWeight::light, {"Noto Sans CJK JP"}},
        LookCase{"Yu Gothic UI Semibold", FontWeight::demiBold, {"Noto Sans CJK JP"}},
        LookCase{"MS 明朝", FontWeight::normal, {"IPAMincho"}},
        LookCase{"メイリオ", FontWeight::normal, {"IPAPGothic"}},
        LookCase{"New Times Roman", FontWeight::normal, {"Liberation Serif", "Noto Serif CJK JP"}},
        LookCase{"Comic Sans MS", FontWeight::normal, {"Noto Sans CJK JP"}}));

}  // namespace
}  // namespace nuukan
