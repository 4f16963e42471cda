#pragma once

#include <windows.h>

#include <vector>

#include "frontends/windows/pictures.h"
#include "frontends/windows/raster.h"
#include "frontends/windows/text_masks.h"
#include "shell/canvas.h"
#include "shell/changed_region.h"

namespace nuukan {

// Paints the display list into a back buffer the size of the canvas in
// device pixels (1650 × 1050 at 150 %), from which the window copies what
// it shows. Shapes are filled with antialiased edges by the game itself,
// texts are GDI's antialiased glyphs, pictures keep their alpha.
class CanvasPainter {
 public:
  explicit CanvasPainter(const Pictures& pictures);
  CanvasPainter(const CanvasPainter&) = delete;
  CanvasPainter& operator=(const CanvasPainter&) = delete;
  ~CanvasPainter();

  // Device pixels per canvas pixel. Makes a new back buffer: paint all again.
  void setScale(double scale);
  double scale() const { return scale_; }

  // Every canvas pixel the item can colour lies inside.
  Box bounds(const Item& item);
  // Paints the items over the background within the canvas rectangles,
  // which must not overlap.
  void paint(const std::vector<Item>& items, const std::vector<PixelRect>& rectangles);
  void paintAll(const std::vector<Item>& items);
  // The rectangle in device pixels that holds the canvas rectangle.
  RECT deviceRect(const PixelRect& rectangle) const;

  HDC dc() const { return dc_; }
  int deviceWidth() const { return buffer_.width; }
  int deviceHeight() const { return buffer_.height; }
  const std::uint32_t* pixels() const { return buffer_.pixels; }
  TextMasks& texts() { return texts_; }

 private:
  void paintItem(const Item& item);
  const Bitmap& picture(PictureName name) const { return scaled_[name]; }

  const Pictures& pictures_;
  Pictures scaled_;
  TextMasks texts_;
  double scale_ = 0;
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previousBitmap_ = nullptr;
  PixelBuffer buffer_;
};

// Joins possibly overlapping rectangles into disjoint ones covering the same
// pixels, so that none is painted twice.
std::vector<PixelRect> disjointRectangles(const std::vector<PixelRect>& rectangles);

}  // namespace nuukan
