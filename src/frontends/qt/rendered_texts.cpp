/*
 * Draws text items once into transparent images and caches them for copying onto the canvas. The
 * cache key is the family, size, string, colour and the centre's fraction of a pixel in quarters.
 * rendered() looks a text up through a view key, so a hit copies no strings, and it renders only
 * on a miss. useScale drops every image when the device-pixel scale changes. renderedTopLeft then
 * places an image at the floored centre plus the image's own canvas offset.
 */
#include "frontends/qt/rendered_texts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>

#include "frontends/qt/font_families.h"
#include "frontends/qt/qt_colour.h"

namespace nuukan {

namespace {

// Antialiasing and glyphs that overhang their advance can colour a pixel or
// two beyond the measured box.
constexpr qreal inkMargin = 3;

// Scores and high scores keep making new texts over a long run; past this
// many the cache starts again rather than grow without end.
constexpr std::size_t mostTexts = 4096;

// Floors rather than truncates, so a centre at -0.3 goes to -1, and its fraction 0.7 is carried by
// quarters().
QPointF wholePixels(const Point& point) { return {std::floor(point.x), std::floor(point.y)}; }

// Rounds the fraction to the nearest quarter: 10.6 gives lround(2.4) = 2. 10.9 gives lround(3.6) =
// 4, which % 4 folds to 0.
int quarters(double value) { return static_cast<int>(std::lround((value - std::floor(value)) * 4)) % 4; }

}  // namespace

// The fraction of a pixel is already drawn inside the image, so only the whole-pixel part of the
// centre is added here.
QPoint renderedTopLeft(const Text& text, const RenderedText& rendered) {
  return wholePixels(text.centre).toPoint() + rendered.canvas.topLeft();
}

void RenderedTexts::useScale(double devicePixelsPerCanvasPixel) {
  // Every cached image was drawn at the old scale, so a new scale empties the cache.
  if (devicePixelsPerCanvasPixel == scale_) return;
  scale_ = devicePixelsPerCanvasPixel;
  rendered_.clear();
}

// Combines the string's hash with each other part, with quarterX * 4 + quarterY packing both
// quarters into 0 to 15. Key hashes through view(), so a Key and a KeyView with the same fields
// hash alike, which transparent lookup needs.
std::size_t RenderedTexts::Hash::operator()(const KeyView& key) const {
  const std::hash<std::string_view> hash;
  std::size_t seed = hash(key.string);
  for (std::size_t part : {hash(key.family), hash(key.colour), static_cast<std::size_t>(key.size),
                           static_cast<std::size_t>(key.quarterX * 4 + key.quarterY)}) {
    seed ^= part + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
  }
  return seed;
}

// The views point into `text`, so the result is only good while that Text lives.
RenderedTexts::KeyView RenderedTexts::keyOf(const Text& text) {
  return {text.family, text.size, text.string, text.colour, quarters(text.centre.x),
          quarters(text.centre.y)};
}

// The returned reference stays valid until the cache is cleared, either here on a miss at
// mostTexts or by useScale.
const RenderedText& RenderedTexts::rendered(const Text& text) {
  const KeyView key = keyOf(text);
  auto found = rendered_.find(key);
  if (found == rendered_.end()) {
    // Clears before inserting, so the entry just made survives.
    if (rendered_.size() >= mostTexts) rendered_.clear();
    // Copies the strings, since the view points into the caller's Text.
    Key owned{text.family, text.size, text.string, text.colour, key.quarterX, key.quarterY};
    found = rendered_.emplace(std::move(owned), render(text)).first;
  }
  return found->second;
}

// A block of lines centred on its point, each line aligned left within it.
RenderedText RenderedTexts::render(const Text& text) const {
  const QFont font = gameFont(text.family, text.size);
  const QFontMetricsF metrics(font);
  const QStringList lines = QString::fromStdString(text.string).split(QLatin1Char('\n'));
  qreal width = 0;
  // The block is as wide as its widest line's advance.
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  const qreal lineHeight = metrics.height();
  // Line positions relative to the centre, with its fraction of a pixel.
  const QPointF fraction(quarters(text.centre.x) / 4.0, quarters(text.centre.y) / 4.0);
  // Example: width 40, two lines of height 10 and a fraction of (0.25, 0.5) put the top left at
  // (-19.75, -9.5).
  const QPointF blockTopLeft =
      fraction + QPointF(-width / 2, -lineHeight * static_cast<qreal>(lines.size()) / 2);
  const auto baseline = [&](qsizetype line) {
    return blockTopLeft + QPointF(0, static_cast<qreal>(line) * lineHeight + metrics.ascent());
  };
  QRectF ink(blockTopLeft, QSizeF(width, lineHeight * static_cast<qreal>(lines.size())));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // Adds each line's glyph bounds at its baseline, because glyphs can reach beyond the layout
    // box.
    ink |= metrics.boundingRect(lines[i]).translated(baseline(i));
  }
  // toAlignedRect rounds outward to whole canvas pixels, relative to the floored centre.
  const QRect pixels = ink.adjusted(-inkMargin, -inkMargin, inkMargin, inkMargin).toAlignedRect();

  // Example: a 30 by 12 canvas rect at scale 1.5 needs 45 by 18 device pixels.
  const QSize devicePixels(static_cast<int>(std::ceil(pixels.width() * scale_)),
                           static_cast<int>(std::ceil(pixels.height() * scale_)));
  RenderedText rendered{QImage(devicePixels, QImage::Format_ARGB32_Premultiplied), pixels};
  // The new image's pixels are not initialised, so it starts transparent.
  rendered.image.fill(Qt::transparent);
  {
    // The painter ends with its block, before the ratio is set and the image is returned.
    QPainter painter(&rendered.image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Drawing is then done in canvas units, and each canvas unit fills `scale_` device pixels.
    painter.scale(scale_, scale_);
    painter.setFont(font);
    painter.setPen(qtColour(text.colour));
    for (qsizetype i = 0; i < lines.size(); ++i) {
      // Shifts by the rect's corner, so the image's origin is that corner.
      painter.drawText(baseline(i) - QPointF(pixels.topLeft()), lines[i]);
    }
  }
  // With this ratio, Qt draws the image over the canvas rect at one device pixel per image pixel.
  rendered.image.setDevicePixelRatio(scale_);
  return rendered;
}

}  // namespace nuukan
