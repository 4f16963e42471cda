#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <vector>

#include "frontends/qt/canvas_painter.h"

namespace nuukan::testing {

// Paints the items within the region over what the picture already shows,
// as the window repaints the boxes the game says changed.
inline void paintOver(QImage& image, CanvasPainter& painter, const std::vector<Item>& items,
                      const QRegion& region) {
  QPainter on(&image);
  painter.paint(on, items, region);
}

// The items painted on the whole canvas, as a window first shows them.
inline QImage paintWhole(CanvasPainter& painter, const std::vector<Item>& items) {
  QImage image(canvasWidth, canvasHeight, QImage::Format_RGB32);
  paintOver(image, painter, items, QRegion(0, 0, canvasWidth, canvasHeight));
  return image;
}

}  // namespace nuukan::testing
