/*
 * Keeps a 32-bit top-down DIB section selected into a memory DC as the back buffer, rebuilt with
 * rescaled pictures and text masks whenever setScale gets a new scale. paint measures every item
 * once through itemBounds. Then, for each canvas rectangle, it clips the buffer to that
 * rectangle's device pixels, clears them to the background, and repaints the items whose bounds
 * overlap it. disjointRectangles merges rectangles through a GDI region into the non-overlapping
 * set paint expects.
 */
#include "frontends/windows/canvas_painter.h"

#include <algorithm>
#include <cmath>

#include "frame/window_fit.h"

namespace nuukan {

namespace {

const Rgb background = colourOf(canvasBackground);

int devicePixels(double canvasPixels, double scale) {
  return static_cast<int>(std::lround(canvasPixels * scale));
}

}  // namespace

CanvasPainter::CanvasPainter(const Pictures& pictures)
    : pictures_(pictures), dc_(CreateCompatibleDC(nullptr)) {
  // scale_ starts at 0, so this first call passes setScale's equality check and builds the buffer
  // at scale 1.
  setScale(1);
}

CanvasPainter::~CanvasPainter() {
  if (bitmap_) {
    SelectObject(dc_, previousBitmap_);
    DeleteObject(bitmap_);
  }
  DeleteDC(dc_);
}

void CanvasPainter::setScale(double scale) {
  // An unchanged scale keeps the buffer and its pixels; a changed one always ends with a fresh
  // background-filled buffer.
  if (scale == scale_) return;
  scale_ = scale;
  texts_.setScale(scale);
  for (const PictureName name : {PictureName::tensin, PictureName::timer_nu}) {
    const Bitmap& original = pictures_[name];
    // Each listed picture is drawn for the scale, then resampled to its canvas size times the
    // scale, rounded: a 100 × 40 picture at 1.5 becomes 150 × 60.
    scaled_[name] = resampled(pictures_.drawnFrom(name, scale), devicePixels(original.width, scale),
                              devicePixels(original.height, scale));
  }
  // The old bitmap is selected out before deletion, since GDI will not delete a bitmap still
  // selected into a DC.
  if (bitmap_) {
    SelectObject(dc_, previousBitmap_);
    DeleteObject(bitmap_);
  }
  const DeviceSize size = canvasSizeAt(scale);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size.width;
  info.bmiHeader.biHeight = -size.height;  // rows top to bottom
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  previousBitmap_ = SelectObject(dc_, bitmap_);
  buffer_ = {static_cast<std::uint32_t*>(bits), size.width, size.height};
  // The clip is opened to the whole buffer so the fill below covers every pixel.
  buffer_.clipTo(0, 0, buffer_.width, buffer_.height);
  fillBox(buffer_, 0, 0, buffer_.width, buffer_.height, background);
}

Box CanvasPainter::textBounds(const Text& text) {
  const TextMask& mask = texts_.mask(text);
  // Same placement as paintItem uses for text (floor of the scaled centre plus the mask offset),
  // so the bounds match the painted pixels; dividing by scale_ returns canvas units.
  const double left = std::floor(text.centre.x * scale_) + mask.offsetX;
  const double top = std::floor(text.centre.y * scale_) + mask.offsetY;
  return {left / scale_, top / scale_, (left + mask.width) / scale_, (top + mask.height) / scale_};
}

// In canvas pixels, the file's own size: the copy painted at the scale is
// resampled from it.
PictureSize CanvasPainter::pictureSize(PictureName name) const {
  const Bitmap& bitmap = pictures_[name];
  return {bitmap.width, bitmap.height};
}

RECT CanvasPainter::deviceRect(const PixelRect& rectangle) const {
  // Start edges are floored and end edges ceiled, so every device pixel the canvas rectangle
  // touches is included, capped at the buffer: x 3..5 at 1.5 gives 4..8.
  const auto low = [&](int canvas) { return static_cast<LONG>(std::floor(canvas * scale_)); };
  const auto high = [&](int canvas) { return static_cast<LONG>(std::ceil(canvas * scale_)); };
  return {low(rectangle.x0), low(rectangle.y0), std::min<LONG>(high(rectangle.x1), buffer_.width),
          std::min<LONG>(high(rectangle.y1), buffer_.height)};
}

void CanvasPainter::paint(const std::vector<Item>& items, const std::vector<PixelRect>& rectangles) {
  if (rectangles.empty()) return;
  // Pending GDI work on the DIB is flushed before its bits are written directly.
  GdiFlush();
  std::vector<Box> boxes;
  boxes.reserve(items.size());
  // Bounds are computed once per call rather than once per rectangle.
  for (const Item& item : items) boxes.push_back(itemBounds(item, *this));
  for (const PixelRect& rectangle : rectangles) {
    const RECT device = deviceRect(rectangle);
    buffer_.clipTo(device.left, device.top, device.right, device.bottom);
    fillBox(buffer_, device.left, device.top, device.right, device.bottom, background);
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Box& box = boxes[i];
      // Strict comparisons: an item whose box only shares an edge with the rectangle is not
      // painted.
      const bool touches = box.x0 < rectangle.x1 && rectangle.x0 < box.x1 &&
                           box.y0 < rectangle.y1 && rectangle.y0 < box.y1;
      if (touches) paintItem(items[i]);
    }
  }
  // The full clip is restored so later whole-buffer operations are not confined to the last
  // rectangle.
  buffer_.clipTo(0, 0, buffer_.width, buffer_.height);
}

// A rectangle is the outline's colour filled out to the outline's outer edge
// with the fill inside its inner edge, as on Linux; an oval likewise, as two
// ellipses: the same look as stroking, for far less work.
void CanvasPainter::paintItem(const Item& item) {
  const double s = scale_;
  if (const auto* text = std::get_if<Text>(&item.shape)) {
    const TextMask& mask = texts_.mask(*text);
    paintCoverage(buffer_, mask.coverage.data(), mask.width, mask.height,
                  static_cast<int>(std::floor(text->centre.x * s)) + mask.offsetX,
                  static_cast<int>(std::floor(text->centre.y * s)) + mask.offsetY,
                  colourOf(text->colour));
  } else if (const auto* rectangle = std::get_if<Rectangle>(&item.shape)) {
    const Box& box = rectangle->box;
    // Outline grows the box by half the width, the fill shrinks it by half: box 10..20 with width
    // 2 at scale 1 gives outline 9..21 and fill 11..19.
    const double half = rectangle->paint.width / 2.0;
    fillBox(buffer_, (box.x0 - half) * s, (box.y0 - half) * s, (box.x1 + half) * s,
            (box.y1 + half) * s, colourOf(rectangle->paint.outline));
    fillBox(buffer_, (box.x0 + half) * s, (box.y0 + half) * s, (box.x1 - half) * s,
            (box.y1 - half) * s, colourOf(rectangle->paint.fill));
  } else if (const auto* oval = std::get_if<Oval>(&item.shape)) {
    const Box& box = oval->box;
    const double half = oval->paint.width / 2.0;
    fillEllipse(buffer_, (box.x0 - half) * s, (box.y0 - half) * s, (box.x1 + half) * s,
                (box.y1 + half) * s, colourOf(oval->paint.outline));
    fillEllipse(buffer_, (box.x0 + half) * s, (box.y0 + half) * s, (box.x1 - half) * s,
                (box.y1 - half) * s, colourOf(oval->paint.fill));
  } else if (const auto* shown = std::get_if<Picture>(&item.shape)) {
    const Bitmap& bitmap = picture(shown->name);
    // Centred using the scaled bitmap's device size: left is round(centre × scale − width / 2).
    paintPremultiplied(buffer_, bitmap.pixels.data(), bitmap.width, bitmap.height,
                       static_cast<int>(std::lround(shown->centre.x * s - bitmap.width / 2.0)),
                       static_cast<int>(std::lround(shown->centre.y * s - bitmap.height / 2.0)));
  }
}

std::vector<PixelRect> disjointRectangles(const std::vector<PixelRect>& rectangles) {
  // Starts as an empty region; each rectangle is ORed in, so overlaps merge.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  for (const PixelRect& rectangle : rectangles) {
    HRGN part = CreateRectRgn(rectangle.x0, rectangle.y0, rectangle.x1, rectangle.y1);
    CombineRgn(region, region, part, RGN_OR);
    DeleteObject(part);
  }
  std::vector<PixelRect> disjoint;
  // The first call only reports the size needed; the second fills it, and the header's nCount
  // rectangles follow in Buffer. A zero size or short copy yields an empty result.
  const DWORD size = GetRegionData(region, 0, nullptr);
  std::vector<char> data(size);
  auto* header = reinterpret_cast<RGNDATA*>(data.data());
  if (size > 0 && GetRegionData(region, size, header) == size) {
    const auto* rects = reinterpret_cast<const RECT*>(header->Buffer);
    for (DWORD i = 0; i < header->rdh.nCount; ++i) {
      disjoint.push_back({rects[i].left, rects[i].top, rects[i].right, rects[i].bottom});
    }
  }
  DeleteObject(region);
  return disjoint;
}

}  // namespace nuukan
