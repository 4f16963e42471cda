/*
 * Draws into a PixelBuffer of 0x00RRGGBB pixels in software. Each shape works out how much of
 * every pixel it covers, turns that into an alpha from 0 to 255, and mixes its colour in with
 * blend. Every loop's bounds are cut to the clip box that clipTo keeps inside the buffer.
 * paintCoverage takes ready-made coverage from a mask. paintPremultiplied lays premultiplied
 * pictures over the buffer instead of a single colour.
 */
#include "frontends/windows/raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nuukan {

namespace {

std::uint32_t packed(Rgb colour) {
  return (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
}

std::uint8_t mix(std::uint32_t under, std::uint32_t over, int alpha) {
  // Adding 127 rounds to the nearest: over 255 at alpha 128 on under 0 gives (32640 + 127) / 255 =
  // 128.
  return static_cast<std::uint8_t>((over * alpha + under * (255 - alpha) + 127) / 255);
}

// Lays `colour` over the pixel with `alpha` from 0 (none) to 255 (all).
void blend(std::uint32_t& pixel, Rgb colour, int alpha) {
  // Alpha 0 leaves the pixel untouched, and 255 writes the colour exactly, with no rounding.
  if (alpha <= 0) return;
  if (alpha >= 255) {
    pixel = packed(colour);
    return;
  }
  const std::uint8_t red = mix((pixel >> 16) & 0xFF, colour.red, alpha);
  const std::uint8_t green = mix((pixel >> 8) & 0xFF, colour.green, alpha);
  const std::uint8_t blue = mix(pixel & 0xFF, colour.blue, alpha);
  pixel = packed({red, green, blue});
}

int alphaOf(double coverage) {
  // Coverage outside 0 to 1 is clamped first; 0.5 rounds to 128.
  return static_cast<int>(std::lround(std::clamp(coverage, 0.0, 1.0) * 255));
}

double overlap(double a0, double a1, double b0, double b1) {
  // The length two spans share, 0 when they do not meet: [3, 4) and [2.5, 3.25) share 0.25.
  return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
}

// Rows sampled within each pixel row of an ellipse; the span of each sample
// row is exact, so the edge has 8 levels vertically and smooth ones across.
constexpr int ellipseSubrows = 8;

}  // namespace

void PixelBuffer::clipTo(int x0, int y0, int x1, int y1) {
  clipX0 = std::clamp(x0, 0, width);
  clipY0 = std::clamp(y0, 0, height);
  // The far edge is held at or after the near one, so a reversed box clips everything: clipTo(0,
  // 10, 50, 5) leaves rows 10 to 10, none.
  clipX1 = std::clamp(x1, clipX0, width);
  clipY1 = std::clamp(y1, clipY0, height);
}

void fillBox(PixelBuffer& buffer, double x0, double y0, double x1, double y1, Rgb colour) {
  // The negated test also refuses NaN edges.
  if (!(x1 > x0 && y1 > y0)) return;
  const int left = std::max(buffer.clipX0, static_cast<int>(std::floor(x0)));
  const int right = std::min(buffer.clipX1, static_cast<int>(std::ceil(x1)));
  const int top = std::max(buffer.clipY0, static_cast<int>(std::floor(y0)));
  const int bottom = std::min(buffer.clipY1, static_cast<int>(std::ceil(y1)));
  for (int y = top; y < bottom; ++y) {
    const double rowCover = overlap(y, y + 1, y0, y1);
    std::uint32_t* row = buffer.pixels + static_cast<std::ptrdiff_t>(y) * buffer.width;
    for (int x = left; x < right; ++x) {
      // Coverage is the row share times the column share: a box from x 2.5 to 4 over a full row
      // gives pixel 2 alpha 128 and pixel 3 exactly the colour.
      blend(row[x], colour, alphaOf(rowCover * overlap(x, x + 1, x0, x1)));
    }
  }
}

void fillEllipse(PixelBuffer& buffer, double x0, double y0, double x1, double y1, Rgb colour) {
  const double radiusX = (x1 - x0) / 2;
  const double radiusY = (y1 - y0) / 2;
  if (!(radiusX > 0 && radiusY > 0)) return;
  const double centreX = (x0 + x1) / 2;
  const double centreY = (y0 + y1) / 2;
  const int left = std::max(buffer.clipX0, static_cast<int>(std::floor(x0)));
  const int right = std::min(buffer.clipX1, static_cast<int>(std::ceil(x1)));
  const int top = std::max(buffer.clipY0, static_cast<int>(std::floor(y0)));
  const int bottom = std::min(buffer.clipY1, static_cast<int>(std::ceil(y1)));
  if (left >= right) return;
  // One sum per column, reset for each pixel row.
  std::vector<double> cover(static_cast<std::size_t>(right - left));
  for (int y = top; y < bottom; ++y) {
    std::fill(cover.begin(), cover.end(), 0.0);
    for (int sub = 0; sub < ellipseSubrows; ++sub) {
      // Sample rows sit at the centres of eight equal slices of the pixel row, measured in radii
      // from the centre.
      const double dy = (y + (sub + 0.5) / ellipseSubrows - centreY) / radiusY;
      // A sample row outside the ellipse adds nothing, so the edge rows come out partly covered.
      if (dy * dy >= 1) continue;
      const double half = radiusX * std::sqrt(1 - dy * dy);
      const double from = centreX - half;
      const double to = centreX + half;
      const int first = std::max(left, static_cast<int>(std::floor(from)));
      const int last = std::min(right, static_cast<int>(std::ceil(to)));
      // Each sample row's span is exact across, so a pixel cut by it gets the fraction inside.
      for (int x = first; x < last; ++x) cover[x - left] += overlap(x, x + 1, from, to);
    }
    std::uint32_t* row = buffer.pixels + static_cast<std::ptrdiff_t>(y) * buffer.width;
    for (int x = left; x < right; ++x) {
      // Dividing by the sample count turns the summed spans into coverage from 0 to 1.
      blend(row[x], colour, alphaOf(cover[x - left] / ellipseSubrows));
    }
  }
}

void paintCoverage(PixelBuffer& buffer, const std::uint8_t* mask, int maskWidth, int maskHeight,
                   int x, int y, Rgb colour) {
  const int left = std::max(buffer.clipX0, x);
  const int right = std::min(buffer.clipX1, x + maskWidth);
  const int top = std::max(buffer.clipY0, y);
  const int bottom = std::min(buffer.clipY1, y + maskHeight);
  for (int row = top; row < bottom; ++row) {
    // The pointer is shifted back by x so it can be indexed by buffer column: coverage[column] is
    // mask entry (row − y) × maskWidth + (column − x).
    const std::uint8_t* coverage = mask + static_cast<std::ptrdiff_t>(row - y) * maskWidth - x;
    std::uint32_t* pixels = buffer.pixels + static_cast<std::ptrdiff_t>(row) * buffer.width;
    // The mask's byte is used directly as alpha.
    for (int column = left; column < right; ++column) blend(pixels[column], colour, coverage[column]);
  }
}

void paintPremultiplied(PixelBuffer& buffer, const std::uint32_t* picture, int pictureWidth,
                        int pictureHeight, int x, int y) {
  const int left = std::max(buffer.clipX0, x);
  const int right = std::min(buffer.clipX1, x + pictureWidth);
  const int top = std::max(buffer.clipY0, y);
  const int bottom = std::min(buffer.clipY1, y + pictureHeight);
  for (int row = top; row < bottom; ++row) {
    const std::uint32_t* source = picture + static_cast<std::ptrdiff_t>(row - y) * pictureWidth - x;
    std::uint32_t* pixels = buffer.pixels + static_cast<std::ptrdiff_t>(row) * buffer.width;
    for (int column = left; column < right; ++column) {
      const std::uint32_t over = source[column];
      const std::uint32_t keep = 255 - (over >> 24);
      // A fully transparent source pixel leaves the buffer as it was.
      if (keep == 255) continue;
      const std::uint32_t under = pixels[column];
      const auto channel = [&](int shift) {
        const std::uint32_t value =
            ((over >> shift) & 0xFF) + (((under >> shift) & 0xFF) * keep + 127) / 255;
        return std::min<std::uint32_t>(value, 255) << shift;
      };
      // Only the three colour channels are written, so the top byte stays 0 as the buffer's format
      // has it.
      pixels[column] = channel(16) | channel(8) | channel(0);
    }
  }
}

}  // namespace nuukan
