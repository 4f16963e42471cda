#pragma once

#include <cstdint>

#include "shell/colour.h"

namespace nuukan {

// A rectangle of 32-bit pixels, 0x00RRGGBB, rows top to bottom, as a
// Windows top-down DIB section holds them. Drawing is confined to `clip`.
struct PixelBuffer {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;

  void clipTo(int x0, int y0, int x1, int y1);
};

// Fills the rectangle [x0, x1) × [y0, y1), given in fractions of a pixel,
// and blends the edge pixels by how much of each it covers.
void fillBox(PixelBuffer& buffer, double x0, double y0, double x1, double y1, Rgb colour);

// Fills the ellipse inside the box, with antialiased edges.
void fillEllipse(PixelBuffer& buffer, double x0, double y0, double x1, double y1, Rgb colour);

// Paints a colour through a coverage mask (0 to 255 a pixel, `maskWidth`
// wide), its top left at (x, y).
void paintCoverage(PixelBuffer& buffer, const std::uint8_t* mask, int maskWidth, int maskHeight,
                   int x, int y, Rgb colour);

// Blends a picture of premultiplied 0xAARRGGBB pixels, its top left at (x, y).
void paintPremultiplied(PixelBuffer& buffer, const std::uint32_t* picture, int pictureWidth,
                        int pictureHeight, int x, int y);

}  // namespace nuukan
