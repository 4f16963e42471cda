/*
 * Compares the on-screen item list with the next one, index by index. It collects pixel rectangles
 * covering everything that differs, using a bounds function the painter supplies.
 */
#include "shell/changed_region.h"

#include <algorithm>
#include <cmath>

namespace nuukan {

namespace {

// The smallest rectangle of whole pixels that holds the box, cut to the canvas.
PixelRect onCanvas(const Box& box) {
  // Clamping in double before the cast keeps a box far off the canvas within int range. For
  // example, x0 −3.5 floors to −4 and then clamps to 0.
  const auto clamp = [](double value, int high) {
    return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(high)));
  };
  return {clamp(std::floor(box.x0), canvasWidth), clamp(std::floor(box.y0), canvasHeight),
          clamp(std::ceil(box.x1), canvasWidth), clamp(std::ceil(box.y1), canvasHeight)};
}

void add(std::vector<PixelRect>& region, const Box& box) {
  const PixelRect rect = onCanvas(box);
  // A box wholly off the canvas, or one of zero width or height, clamps to an empty rectangle and
  // adds nothing.
  if (rect.x0 < rect.x1 && rect.y0 < rect.y1) region.push_back(rect);
}

}  // namespace

std::vector<PixelRect> changedRegion(const std::vector<Item>& onScreen,
                                     const std::vector<Item>& next, const ItemBounds& bounds) {
  std::vector<PixelRect> region;
  const std::size_t common = std::min(onScreen.size(), next.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Items are matched by position, so one item inserted early in the list marks every item after
    // it as changed too.
    if (onScreen[i] == next[i]) continue;
    add(region, bounds(onScreen[i]));
    add(region, bounds(next[i]));
  }
  // At most one of these two loops runs: it covers the tail of whichever list is longer, whose
  // items have appeared or gone.
  for (std::size_t i = common; i < onScreen.size(); ++i) add(region, bounds(onScreen[i]));
  for (std::size_t i = common; i < next.size(); ++i) add(region, bounds(next[i]));
  return region;
}

}  // namespace nuukan
