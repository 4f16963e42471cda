/*
 * Checks that itemBounds returns a box covering every pixel an item can colour, by giving it fixed
 * measurements and comparing each table row with its expected box.
 */
#include "shell/item_bounds.h"

#include <gtest/gtest.h>

namespace nuukan {
namespace {

class FixedMeasures : public ItemMeasures {
 public:
  // Text reaches 10 left, 12 right, 5 above and 6 below its centre, so the expected text box is
  // exact.
  Box textBounds(const Text& text) override {
    return {text.centre.x - 10, text.centre.y - 5, text.centre.x + 12, text.centre.y + 6};
  }
  PictureSize pictureSize(PictureName name) const override {
    return name == PictureName::tensin ? PictureSize{100, 80} : PictureSize{61, 41};
  }
};

TEST(ItemBounds, ReachEveryPixelAnItemCanColour) {
  // Shape outlines grow by half their width plus one, e.g. width 3 gives 2.5 and the default gives
  // 1.5. Pictures grow one past their centred size, e.g. 550.5 − 50 − 1 = 499.5.
  const struct {
    const char* name;
    Item item;
    Box bounds;
  } cases[] = {
      {"a cell's 2 px outline and its antialiasing",
       {Group::table, Rectangle{{50, 50, 100, 100}, {"white", "#888", 2}}},
       {48, 48, 102, 102}},
      {"the badge's 3 px outline", {Group::table, Oval{{700, 50, 1050, 150}, {"white", "black", 3}}},
       {697.5, 47.5, 1052.5, 152.5}},
      {"the default outline", {Group::table, Oval{{10, 10, 110, 110}, {"white"}}}, {8.5, 8.5, 111.5, 111.5}},
      {"a picture on a fraction of a pixel",
       {Group::table, Picture{{550.5, 350.25}, PictureName::tensin}},
       {499.5, 309.25, 601.5, 391.25}},
      {"a picture of odd size", {Group::table, Picture{{900, 500}, PictureName::timer_nu}},
       {868.5, 478.5, 931.5, 521.5}},
      {"a text, as its painter measures it",
       {Group::texts, Text{{800, 500}, "59", "red", "メイリオ", 50}},
       {790, 495, 812, 506}},
  };
  FixedMeasures measures;
  // Streaming the case name labels which row failed.
  for (const auto& c : cases) EXPECT_EQ(itemBounds(c.item, measures), c.bounds) << c.name;
}

}  // namespace
}  // namespace nuukan
