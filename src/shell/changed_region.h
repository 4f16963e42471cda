#pragma once

#include <functional>
#include <vector>

#include "shell/canvas.h"

namespace nuukan {

// Whole canvas pixels [x0, x1) × [y0, y1).
struct PixelRect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  bool operator==(const PixelRect&) const = default;
};

// Every pixel the item can colour lies within this box; only the painter
// knows, since it depends on glyphs and picture sizes.
using ItemBounds = std::function<Box(const Item&)>;

// Most frames rebuild the very scene already on screen. This is where the
// two lists differ: the old and the new boxes of every item that changed,
// appeared or went, grown to whole pixels and kept within the canvas. The
// front end repaints their union; nothing at all when the list is empty.
std::vector<PixelRect> changedRegion(const std::vector<Item>& onScreen,
                                     const std::vector<Item>& next, const ItemBounds& bounds);

}  // namespace nuukan
