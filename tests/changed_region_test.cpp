/*
 * Tests changedRegion, which compares the on-screen list with the next list position by position
 * in stacking order. A painter function gives each item's box, and the result is the pixel boxes
 * to repaint. A changed position gives its old box and then its new box, while an item that
 * appears or goes gives one box.
 */
#include "shell/changed_region.h"

#include <gtest/gtest.h>

#include <vector>

namespace nuukan {
namespace {

// Every test item is a table-group rectangle that differs only in box and fill, so a recolour
// changes the item but keeps its box.
Item rectangleAt(Box box, const char* fill = "white") {
  return {Group::table, Rectangle{box, {fill}}};
}

// The test's painter: an item colours its own box and nothing more.
Box ownBox(const Item& item) { return std::get<Rectangle>(item.shape).box; }

struct RegionCase {
  const char* name;
  std::vector<Item> onScreen;
  std::vector<Item> next;
  std::vector<PixelRect> expected;
};

void PrintTo(const RegionCase& c, std::ostream* out) { *out << c.name; }

class ChangedRegion : public ::testing::TestWithParam<RegionCase> {};

TEST_P(ChangedRegion, GivesTheOldAndNewBoxesOfWhatChanged) {
  const RegionCase& c = GetParam();
  // Order matters: swapping two items changes both positions and gives four boxes, the old and the
  // new box of each.
  const std::vector<PixelRect> region = changedRegion(c.onScreen, c.next, ownBox);
  ASSERT_EQ(region.size(), c.expected.size());
  for (std::size_t i = 0; i < region.size(); ++i) {
    EXPECT_EQ(region[i], c.expected[i]) << "box " << i << ": " << region[i].x0 << ","
                                        << region[i].y0 << " to " << region[i].x1 << ","
                                        << region[i].y1;
  }
}

// Two 50-pixel squares side by side, sharing the edge x = 100.
const Item cell = rectangleAt({50, 50, 100, 100});
const Item other = rectangleAt({100, 50, 150, 100});

// Boxes grow outward to whole pixels (10.5 becomes 10, 30.75 becomes 31) and are cut to a canvas
// of 1100 by 700. A box wholly outside the canvas asks for nothing.
INSTANTIATE_TEST_SUITE_P(
    Core, ChangedRegion,
    ::testing::Values(
        RegionCase{"NothingChanged", {cell, other}, {cell, other}, {}},
        RegionCase{"BothListsEmpty", {}, {}, {}},
        RegionCase{"ARecolouredItemGivesItsBoxTwice",
                   {cell, other},
                   {rectangleAt({50, 50, 100, 100}, "red"), other},
                   {{50, 50, 100, 100}, {50, 50, 100, 100}}},
        RegionCase{"AMovedItemGivesWhereItWasAndWhereItIs",
                   {cell},
                   {rectangleAt({60, 50, 110, 100})},
                   {{50, 50, 100, 100}, {60, 50, 110, 100}}},
        RegionCase{"AnItemThatAppeared", {cell}, {cell, other}, {{100, 50, 150, 100}}},
        RegionCase{"AnItemThatWent", {cell, other}, {cell}, {{100, 50, 150, 100}}},
        RegionCase{"StackingOrderCounts: two items that swap places both change",
                   {cell, other},
                   {other, cell},
                   {{50, 50, 100, 100}, {100, 50, 150, 100}, {100, 50, 150, 100}, {50, 50, 100, 100}}},
        RegionCase{"FractionsGrowToWholePixels",
                   {},
                   {rectangleAt({10.5, 20.25, 30.75, 40})},
                   {{10, 20, 31, 40}}},
        RegionCase{"BoxesAreCutToTheCanvas",
                   {},
                   {rectangleAt({-20, -5, 30, 710}), rectangleAt({1090, 690, 1200, 800})},
                   {{0, 0, 30, 700}, {1090, 690, 1100, 700}}},
        RegionCase{"AnItemWhollyOffTheCanvasAsksForNothing",
                   {},
                   {rectangleAt({1200, 100, 1300, 200}), rectangleAt({-80, -80, -10, -10})},
                   {}}),
    [](const auto& info) {
      // gtest parameter names take only letters, digits and underscores, so any explanation after
      // a colon is cut off.
      std::string name = info.param.name;
      return name.substr(0, name.find(':'));
    });

}  // namespace
}  // namespace nuukan
