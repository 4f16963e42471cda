#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frontends/web/string_table.h"
#include "shell/canvas.h"
#include "shell/changed_region.h"

namespace nuukan {

// What the page needs to repaint after a frame: the display list as a flat
// array of numbers, nine to an item, with every string as its number in the
// string table, and the region that changed since the last repaint.
//
//   text       0, x, y, string, colour, CSS font, -, -, meets
//   rectangle  1, x0, y0, x1, y1, fill, outline, width, meets
//   oval       2, x0, y0, x1, y1, fill, outline, width, meets
//   picture    3, x, y, name, -, -, -, -, meets
//
// `meets` is 1 for an item whose pixels reach into the changed region: the
// only items the page paints again.
class PageList {
 public:
  static constexpr std::size_t stride = 9;

  // The box a text's ink can reach, relative to its centre point.
  using MeasureText = std::function<Box(std::string_view string, std::string_view cssFont)>;

  explicit PageList(MeasureText measure);

  void setPictureSize(PictureName name, int width, int height);

  // Takes the list the game drew last as the next one to show; returns how
  // many rectangles the changed region has.
  std::size_t prepare(const std::vector<Item>& next);

  // The page lost its pixels (the pixel ratio changed): everything is new.
  void forgetScreen() { onScreen_.clear(); }

  // Faces arrived since texts were measured: measure them again, and paint
  // everything anew.
  void forgetMeasures() {
    textExtents_.clear();
    forgetScreen();
  }

  const std::vector<double>& numbers() const { return numbers_; }
  const std::vector<std::int32_t>& region() const { return region_; }
  StringTable& strings() { return strings_; }

 private:
  struct FontUse {
    std::string family;
    int size;
    int id;
  };

  Box bounds(const Item& item);
  int fontId(const Text& text);
  void encode(const Item& item, bool meets);
  bool meetsRegion(const Box& box) const;

  MeasureText measure_;
  StringTable strings_;
  std::vector<FontUse> fonts_;
  std::unordered_map<std::uint64_t, Box> textExtents_;
  std::array<std::array<int, 2>, 2> pictureSizes_{};
  std::vector<Item> onScreen_;
  std::vector<double> numbers_;
  std::vector<std::int32_t> region_;
  std::vector<PixelRect> changed_;
};

}  // namespace nuukan
