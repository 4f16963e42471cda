#include "frontends/qt/canvas_painter.h"

#include <QPainter>
#include <algorithm>

#include "shell/changed_region.h"
#include "frontends/qt/qt_colour.h"

namespace nuukan {

namespace {

constexpr QRect canvasRect(0, 0, canvasWidth, canvasHeight);

QRectF rectOf(const Box& box) { return QRectF(QPointF(box.x0, box.y0), QPointF(box.x1, box.y1)); }

// An outline is centred on the shape's edge, and antialiasing reaches one
// pixel further.
QRectF outlined(const Box& box, const Paint& paint) {
  const qreal reach = paint.width / 2.0 + 1;
  return rectOf(box).adjusted(-reach, -reach, reach, reach);
}

QPointF cornerOf(const Picture& picture, const QPixmap& pixmap) {
  return {picture.centre.x - pixmap.width() / 2.0, picture.centre.y - pixmap.height() / 2.0};
}

QRect pixelsOf(const QRectF& box) { return box.toAlignedRect(); }

}  // namespace

void CanvasPainter::paint(QPainter& painter, const Canvas& canvas) {
  paint(painter, canvas, QRegion(canvasRect));
}

void CanvasPainter::paint(QPainter& painter, const Canvas& canvas, const QRegion& region) {
  painter.save();
  painter.setClipRegion(region, Qt::IntersectClip);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (const QRect& rect : region) painter.fillRect(rect, qtColour(canvasBackground));
  for (const Item& item : canvas.items()) {
    if (region.intersects(pixelsOf(bounds(item)))) paintItem(painter, item);
  }
  painter.restore();
}

QRectF CanvasPainter::bounds(const Item& item) {
  if (const auto* text = std::get_if<Text>(&item.shape)) {
    const RenderedText& rendered = texts_.rendered(*text);
    return QRectF(renderedTopLeft(*text, rendered), QSizeF(rendered.image.size()));
  }
  if (const auto* rectangle = std::get_if<Rectangle>(&item.shape)) {
    return outlined(rectangle->box, rectangle->paint);
  }
  if (const auto* oval = std::get_if<Oval>(&item.shape)) return outlined(oval->box, oval->paint);
  const auto& picture = std::get<Picture>(item.shape);
  const QPixmap& pixmap = pictures_[picture.name];
  // Drawn at a fraction of a pixel, a picture can touch one more pixel.
  return QRectF(cornerOf(picture, pixmap), QSizeF(pixmap.size())).adjusted(-1, -1, 1, 1);
}

QRegion CanvasPainter::changedRegion(const std::vector<Item>& before,
                                     const std::vector<Item>& after) {
  QRegion changed;
  const auto boxOf = [this](const Item& item) {
    const QRectF box = bounds(item);
    return Box{box.left(), box.top(), box.right(), box.bottom()};
  };
  for (const PixelRect& rect : nuukan::changedRegion(before, after, boxOf)) {
    changed += QRect(QPoint(rect.x0, rect.y0), QPoint(rect.x1 - 1, rect.y1 - 1));
  }
  return changed;
}

void CanvasPainter::paintItem(QPainter& painter, const Item& item) {
  if (const auto* text = std::get_if<Text>(&item.shape)) {
    paintText(painter, *text);
  } else if (const auto* rectangle = std::get_if<Rectangle>(&item.shape)) {
    paintRectangle(painter, *rectangle);
  } else if (const auto* oval = std::get_if<Oval>(&item.shape)) {
    usePaint(painter, oval->paint);
    painter.drawEllipse(rectOf(oval->box));
  } else if (const auto* picture = std::get_if<Picture>(&item.shape)) {
    const QPixmap& pixmap = pictures_[picture->name];
    painter.drawPixmap(cornerOf(*picture, pixmap), pixmap);
  }
}

// The outline straddles the edge and its corners are square, so the
// rectangle is the outline's colour filled out to the outline's outer edge
// with the fill inside its inner edge: the same pixels as stroking it, for a
// fraction of the cost, with 144 of them on the play screen.
void CanvasPainter::paintRectangle(QPainter& painter, const Rectangle& rectangle) {
  const qreal half = rectangle.paint.width / 2.0;
  const QRectF box = rectOf(rectangle.box);
  painter.fillRect(box.adjusted(-half, -half, half, half), qtColour(rectangle.paint.outline));
  painter.fillRect(box.adjusted(half, half, -half, -half), qtColour(rectangle.paint.fill));
}

void CanvasPainter::paintText(QPainter& painter, const Text& text) {
  const RenderedText& rendered = texts_.rendered(text);
  painter.drawImage(renderedTopLeft(text, rendered), rendered.image);
}

void CanvasPainter::usePaint(QPainter& painter, const Paint& paint) {
  painter.setBrush(qtColour(paint.fill));
  QPen pen(qtColour(paint.outline));
  pen.setWidth(paint.width);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
}

}  // namespace nuukan
