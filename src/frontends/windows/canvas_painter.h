#pragma once

#include <windows.h>

#include <vector>

#include "frontends/windows/pictures.h"
#include "frontends/windows/raster.h"
#include "frontends/windows/text_masks.h"
#include "shell/canvas.h"
#include "shell/changed_region.h"
#include "shell/item_bounds.h"

namespace nuukan {

// Paints the display list into a back buffer the size of the canvas in
// device pixels (1650 × 1050 at 150 %), from which the window copies what
// it shows. Shapes are filled with antialiased edges by the game itself,
// texts are GDI's antialiased glyphs, pictures keep their alpha.
class CanvasPainter : public ItemMeasures {
 public:
  explicit CanvasPainter(const Pictures& pictures);
  CanvasPainter(const CanvasPainter&) = delete;
  CanvasPainter& operator=(const CanvasPainter&) = delete;
  ~CanvasPainter();

  // Device pixels per canvas pixel. A new scale starts an empty back buffer.
  void setScale(double scale);
  double scale() const { return scale_; }

  Box textBounds(const Text& text) override;
  PictureSize pictureSize(PictureName name) const override;

  // Paints the items over the background within the canvas rectangles,
  // which must not overlap.
  void paint(const std::vector<Item>& items, const std::vector<PixelRect>& rectangles);
  // The rectangle in device pixels that holds the canvas rectangle.
  RECT deviceRect(const PixelRect& rectangle) const;

  // The back buffer is the bitmap selected into it.
  HDC dc() const { return dc_; }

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
