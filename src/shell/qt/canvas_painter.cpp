/*
 * Draws a Canvas with QPainter. paint clears the background and hands each item, in list order, to
 * paintItem, which dispatches on the shape's type. Colours and fonts come through caches keyed by
 * name and by (family, size); each is filled on first use and kept for the painter's life.
 * Pictures are read through a reference, so the Pictures passed in must outlive the painter.
 */
#include "shell/qt/canvas_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "shell/qt/font_families.h"

namespace nuukan {

namespace {

QRectF rectOf(const Box& box) { return QRectF(QPointF(box.x0, box.y0), QPointF(box.x1, box.y1)); }

}  // namespace

void CanvasPainter::paint(QPainter& painter, const Canvas& canvas) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.fillRect(QRect(0, 0, 1100, 700), colour(canvasBackground));
  // Later items paint over earlier ones.
  for (const Item& item : canvas.items()) paintItem(painter, item.shape);
}

void CanvasPainter::paintItem(QPainter& painter, const Shape& shape) {
  if (const auto* text = std::get_if<Text>(&shape)) {
    paintText(painter, *text);
  } else if (const auto* rectangle = std::get_if<Rectangle>(&shape)) {
    usePaint(painter, rectangle->paint);
    painter.drawRect(rectOf(rectangle->box));
  } else if (const auto* oval = std::get_if<Oval>(&shape)) {
    usePaint(painter, oval->paint);
    painter.drawEllipse(rectOf(oval->box));
  } else if (const auto* picture = std::get_if<Picture>(&shape)) {
    const QPixmap& pixmap = pictures_[picture->name];
    // The pixmap is centred on its point: a 200 × 100 pixmap at (550, 350) gets its corner at
    // (450, 300).
    const QPointF corner(picture->centre.x - pixmap.width() / 2.0,
                         picture->centre.y - pixmap.height() / 2.0);
    painter.drawPixmap(corner, pixmap);
  }
}

// A text is one block centred on its point, its lines aligned left within it.
void CanvasPainter::paintText(QPainter& painter, const Text& text) {
  const QFont& textFont = font(text.family, text.size);
  const QFontMetricsF metrics(textFont);
  const QStringList lines = QString::fromStdString(text.string).split(QLatin1Char('\n'));
  qreal width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  const qreal lineHeight = metrics.height();
  const qreal left = text.centre.x - width / 2;
  // The block starts half its height above the centre: two 20-pixel lines centred at y 100 start
  // at 80.
  const qreal top = text.centre.y - lineHeight * lines.size() / 2;
  painter.setFont(textFont);
  painter.setPen(colour(text.colour));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // drawText places a baseline, so each line's top is moved down by the ascent.
    painter.drawText(QPointF(left, top + i * lineHeight + metrics.ascent()), lines[i]);
  }
}

void CanvasPainter::usePaint(QPainter& painter, const Paint& paint) {
  painter.setBrush(colour(paint.fill));
  QPen pen(colour(paint.outline));
  pen.setWidth(paint.width);
  // The miter join keeps outline corners sharp rather than rounded.
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
}

const QColor& CanvasPainter::colour(const std::string& name) {
  auto found = colours_.find(name);
  if (found == colours_.end()) {
    // Each name is parsed once and kept, whatever it parses to.
    found = colours_.emplace(name, QColor(QString::fromStdString(name))).first;
  }
  return found->second;
}

const QFont& CanvasPainter::font(const std::string& family, int size) {
  auto key = std::make_pair(family, size);
  auto found = fonts_.find(key);
  if (found == fonts_.end()) found = fonts_.emplace(key, gameFont(family, size)).first;
  return found->second;
}

}  // namespace nuukan
