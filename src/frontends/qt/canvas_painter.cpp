#include "frontends/qt/canvas_painter.h"

#include <QPainter>
#include <cmath>

#include "frontends/qt/qt_colour.h"

namespace nuukan {

namespace {

QRectF rectOf(const Box& box) { return QRectF(QPointF(box.x0, box.y0), QPointF(box.x1, box.y1)); }

QPointF cornerOf(const Picture& picture, const QPixmap& pixmap) {
  return {picture.centre.x - pixmap.width() / 2.0, picture.centre.y - pixmap.height() / 2.0};
}

void usePaint(QPainter& painter, const Paint& paint) {
  painter.setBrush(qtColour(paint.fill));
  QPen pen(qtColour(paint.outline));
  pen.setWidth(paint.width);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
}

// The outline straddles the edge and its corners are square, so the
// rectangle is the outline's colour filled out to the outline's outer edge
// with the fill inside its inner edge: the same pixels as stroking it, for a
// fraction of the cost, with 144 of them on the play screen.
void paintRectangle(QPainter& painter, const Rectangle& rectangle) {
  const qreal half = rectangle.paint.width / 2.0;
  const QRectF box = rectOf(rectangle.box);
  painter.fillRect(box.adjusted(-half, -half, half, half), qtColour(rectangle.paint.outline));
  painter.fillRect(box.adjusted(half, half, -half, -half), qtColour(rectangle.paint.fill));
}

// In the painter's own whole pixels, every one the region reaches into, and
// before the region clips: at a scale, a fill in canvas pixels leaves a
// device pixel out wherever a box's edge falls inside one, and that pixel
// keeps what a moved picture left there, or shows through to the desktop
// in a fresh buffer. Not antialiased, so that no edge only tints what was
// there.
void fillBackground(QPainter& painter, const QRegion& region) {
  const QTransform toPainter = painter.transform();
  const QColor background = qtColour(canvasBackground);
  painter.save();
  painter.resetTransform();
  for (const QRect& rect : region) painter.fillRect(toPainter.mapRect(QRectF(rect)).toAlignedRect(), background);
  painter.restore();
}

}  // namespace

void CanvasPainter::paint(QPainter& painter, const std::vector<Item>& items, const QRegion& region) {
  painter.save();
  fillBackground(painter, region);
  painter.setClipRegion(region, Qt::IntersectClip);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The device transform holds the screen's pixel ratio and the scale the
  // window is drawn at: the device pixels each canvas pixel covers.
  texts_.useScale(painter.deviceTransform().m11());
  for (const Item& item : items) {
    if (region.intersects(rectOf(itemBounds(item, *this)).toAlignedRect())) paintItem(painter, item);
  }
  painter.restore();
}

Box CanvasPainter::textBounds(const Text& text) {
  const RenderedText& rendered = texts_.rendered(text);
  const QRectF box(renderedTopLeft(text, rendered), QSizeF(rendered.canvas.size()));
  return {box.left(), box.top(), box.right(), box.bottom()};
}

PictureSize CanvasPainter::pictureSize(PictureName name) const {
  const QPixmap& pixmap = pictures_[name];
  return {pixmap.width(), pixmap.height()};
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
    paintPicture(painter, *picture);
  }
}

// A picture is copied pixel for pixel at a whole number of device pixels a
// canvas pixel, and resampled smoothly in between. A text's picture is
// always at the screen's own pixels, so it is never resampled.
void CanvasPainter::paintPicture(QPainter& painter, const Picture& picture) {
  const double scale = painter.deviceTransform().m11();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, scale != std::floor(scale));
  painter.drawPixmap(cornerOf(picture, pictures_[picture.name]), pictures_.at(picture.name, scale));
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void CanvasPainter::paintText(QPainter& painter, const Text& text) {
  const RenderedText& rendered = texts_.rendered(text);
  painter.drawImage(renderedTopLeft(text, rendered), rendered.image);
}

QRegion regionOf(const std::vector<PixelRect>& boxes) {
  QRegion region;
  for (const PixelRect& box : boxes) region += QRect(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
  return region;
}

}  // namespace nuukan
