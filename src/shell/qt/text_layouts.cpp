/*
 * Shapes and measures each (family, size, string) once and keeps the result in layouts_, so later
 * frames reuse it. layout looks entries up by a view of the text and builds an owning key only on
 * a miss. makeLayout does the shaping and measuring.
 */
#include "shell/qt/text_layouts.h"

#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <functional>

#include "shell/qt/font_families.h"

namespace nuukan {

namespace {

// Antialiasing and glyphs that overhang their advance can colour a pixel or
// two beyond the measured box.
constexpr qreal inkMargin = 3;

}  // namespace

std::size_t TextLayouts::Hash::operator()(const KeyView& key) const {
  const std::hash<std::string_view> hash;
  // Key and KeyView both hash through this one function, so a view finds the entry its key was
  // stored under.
  return hash(key.string) ^ (hash(key.family) * 31) ^ static_cast<std::size_t>(key.size);
}

const TextLayout& TextLayouts::layout(const Text& text) {
  const KeyView key{text.family, text.size, text.string};
  auto found = layouts_.find(key);
  if (found == layouts_.end()) {
    found = layouts_.emplace(Key{text.family, text.size, text.string}, makeLayout(text)).first;
  }
  return found->second;
}

// A block of lines centred on its point, each line aligned left within it.
TextLayout TextLayouts::makeLayout(const Text& text) {
  TextLayout layout;
  layout.font = gameFont(text.family, text.size);
  const QFontMetricsF metrics(layout.font);
  const QStringList lines = QString::fromStdString(text.string).split(QLatin1Char('\n'));
  qreal width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  const qreal lineHeight = metrics.height();
  const qreal left = -width / 2;
  // Positions are relative to the centre: two 20-pixel lines get a top of −20 and a box 40 high.
  const qreal top = -lineHeight * static_cast<qreal>(lines.size()) / 2;
  layout.bounds = QRectF(left, top, width, lineHeight * static_cast<qreal>(lines.size()));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QPointF topLeft(left, top + static_cast<qreal>(i) * lineHeight);
    QStaticText line(lines[i]);
    line.setTextFormat(Qt::PlainText);
    line.prepare(QTransform(), layout.font);
    layout.lines.push_back({topLeft, line});
    const QRectF ink =
        metrics.boundingRect(lines[i]).translated(topLeft + QPointF(0, metrics.ascent()));
    // The box grows to take in each line's ink, which can reach past its advance width and line
    // height.
    layout.bounds |= ink;
  }
  // A margin is then added all round for antialiasing and glyph overhang.
  layout.bounds.adjust(-inkMargin, -inkMargin, inkMargin, inkMargin);
  return layout;
}

}  // namespace nuukan
