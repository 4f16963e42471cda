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
#include "shell/item_bounds.h"
#include "shell/picture_lookup.h"

namespace nuukan {

// What the page needs to repaint after frames that changed something: the
// display list as a flat array of numbers, nine to an item, with every string
// as its number in the string table, and the region to repaint. Colours are
// the CSS "#rrggbb" of what the game's colour reader made of their names.
//
//   text       0, x, y, string, colour, CSS font, -, -, meets
//   rectangle  1, x0, y0, x1, y1, fill, outline, width, meets
//   oval       2, x0, y0, x1, y1, fill, outline, width, meets
//   picture    3, x, y, name, -, -, -, -, meets
//
// `meets` is 1 for an item whose pixels reach into the region: the only
// items the page paints again. It measures items as the page's canvas draws
// them.
class PageList final : public ItemMeasures {
 public:
  static constexpr std::size_t stride = 9;

  // The box a text's ink can reach, relative to its centre point.
  using MeasureText = std::function<Box(std::string_view string, std::string_view cssFont)>;

  explicit PageList(MeasureText measure);

  void setPictureSize(PictureName name, int width, int height);

  Box textBounds(const Text& text) override;
  PictureSize pictureSize(PictureName name) const override;

  // Takes the list to repaint within `region`.
  void encode(const std::vector<Item>& items, const std::vector<PixelRect>& region);

  // Faces arrived since texts were measured: measure them again.
  void forgetMeasures() { textExtents_.clear(); }

  const std::vector<double>& numbers() const { return numbers_; }
  const std::vector<std::int32_t>& region() const { return region_; }
  StringTable& strings() { return strings_; }

 private:
  struct FontUse {
    std::string family;
    int size;
    int id;
  };
  struct ColourUse {
    std::string name;
    int id;
  };

  int fontId(const Text& text);
  int colourId(std::string_view name);
  void encodeItem(const Item& item, bool meets);

  MeasureText measure_;
  StringTable strings_;
  std::vector<FontUse> fonts_;
  // The few colours the screens name, each turned into CSS once.
  std::vector<ColourUse> colours_;
  std::unordered_map<std::uint64_t, Box> textExtents_;
  std::array<PictureSize, pictureNames.size()> pictureSizes_{};
  std::vector<double> numbers_;
  std::vector<std::int32_t> region_;
};

}  // namespace nuukan
