/*
 * Checks the software raster routines on a 20 × 20 white buffer. fillBox and fillEllipse cover
 * shapes with antialiased edges, paintPremultiplied composites premultiplied pictures, and
 * paintCoverage tints a coverage mask in a colour. Each routine keeps within the clip that clipTo
 * sets on the buffer.
 */
#include "frontends/windows/raster.h"

#include <gtest/gtest.h>

#include <vector>

namespace nuukan {
namespace {

// A small white buffer to paint on.
struct Pixels {
  static constexpr int side = 20;
  // Pixels are 0xRRGGBB. buffer wraps this vector's storage, so pixels must be declared, and so
  // built, before buffer.
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(side * side, 0xFFFFFF);
  PixelBuffer buffer{pixels.data(), side, side};
  // The clip starts as the whole buffer; a test may narrow it.
  Pixels() { buffer.clipTo(0, 0, side, side); }
  std::uint32_t at(int x, int y) const { return pixels[y * side + x]; }
};

TEST(WindowsRaster, FillsWholePixelsSolidAndBlendsPartlyCoveredOnes) {
  Pixels canvas;
  // The box spans y from 2.5 to 8, so row 2 is half covered and lands halfway between white and
  // black, 0x7F in each channel, while row 4 is solid.
  fillBox(canvas.buffer, 2, 2.5, 6, 8, {0, 0, 0});
  EXPECT_EQ(canvas.at(3, 4), 0x000000u);
  EXPECT_EQ(canvas.at(3, 2), 0x7F7F7Fu) << "half of the row is covered";
  EXPECT_EQ(canvas.at(6, 4), 0xFFFFFFu) << "the right edge is exclusive";
  EXPECT_EQ(canvas.at(1, 4), 0xFFFFFFu);
}

TEST(WindowsRaster, KeepsWithinTheClip) {
  Pixels canvas;
  // The clip covers [5, 10) both ways, so column 10 is outside it.
  canvas.buffer.clipTo(5, 5, 10, 10);
  fillBox(canvas.buffer, 0, 0, 20, 20, {255, 0, 0});
  EXPECT_EQ(canvas.at(4, 7), 0xFFFFFFu);
  EXPECT_EQ(canvas.at(5, 5), 0xFF0000u);
  EXPECT_EQ(canvas.at(10, 7), 0xFFFFFFu);
}

TEST(WindowsRaster, AnEllipseIsSolidInsideAndAntialiasedAtItsEdge) {
  Pixels canvas;
  fillEllipse(canvas.buffer, 0, 0, 20, 20, {0, 0, 0});
  EXPECT_EQ(canvas.at(10, 10), 0x000000u);
  EXPECT_EQ(canvas.at(0, 0), 0xFFFFFFu) << "the corner lies outside the circle";
  // Where the circle crosses a pixel, that pixel is grey, not black or white.
  int grey = 0;
  for (int x = 0; x < Pixels::side; ++x) {
    const std::uint32_t pixel = canvas.at(x, 3);
    if (pixel != 0 && pixel != 0xFFFFFF) ++grey;
  }
  EXPECT_GE(grey, 2);
  // Symmetric about the centre.
  for (int x = 0; x < Pixels::side; ++x) EXPECT_EQ(canvas.at(x, 3), canvas.at(19 - x, 16)) << x;
}

TEST(WindowsRaster, PicturesKeepTheirAlpha) {
  Pixels canvas;
  // Opaque red, half-transparent black (premultiplied: no colour), and clear.
  const std::uint32_t picture[3] = {0xFFFF0000, 0x80000000, 0x00000000};
  // A 3 × 1 picture placed at (4, 4); half alpha with no colour over white gives 0x7F in each
  // channel, and the clear pixel leaves white untouched.
  paintPremultiplied(canvas.buffer, picture, 3, 1, 4, 4);
  EXPECT_EQ(canvas.at(4, 4), 0xFF0000u);
  EXPECT_EQ(canvas.at(5, 4), 0x7F7F7Fu);
  EXPECT_EQ(canvas.at(6, 4), 0xFFFFFFu);
}

TEST(WindowsRaster, TextCoverageTintsInTheTextsColour) {
  Pixels canvas;
  const std::uint8_t mask[2] = {255, 128};
  // A 2 × 1 mask at (18, 0): coverage 255 gives pure red, while 128 moves green and blue halfway
  // towards red's zero.
  paintCoverage(canvas.buffer, mask, 2, 1, 18, 0, {255, 0, 0});
  EXPECT_EQ(canvas.at(18, 0), 0xFF0000u);
  EXPECT_EQ(canvas.at(19, 0), 0xFF7F7Fu);
  paintCoverage(canvas.buffer, mask, 2, 1, 19, 1, {0, 0, 0});  // half off the right edge
  // Only the mask's first column lands inside the buffer, and at full coverage it is black.
  EXPECT_EQ(canvas.at(19, 1), 0x000000u);
}

}  // namespace
}  // namespace nuukan
