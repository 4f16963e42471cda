#pragma once

#include <QColor>
#include <QRectF>
#include <QRegion>
#include <string>
#include <vector>

#include "shell/canvas.h"
#include "frontends/qt/pictures.h"
#include "frontends/qt/rendered_texts.h"

class QPainter;

namespace nuukan {

// Paints the canvas's items in stacking order, and tells where each item's
// pixels can lie, so that only what changed between two frames is painted.
class CanvasPainter {
 public:
  explicit CanvasPainter(const Pictures& pictures) : pictures_(pictures) {}

  void paint(QPainter& painter, const Canvas& canvas);
  // Paints only within the region: the background there and every item that
  // reaches into it.
  void paint(QPainter& painter, const Canvas& canvas, const QRegion& region);

  // Every pixel the item can colour lies within this box.
  QRectF bounds(const Item& item);

  // Where two lists of items differ: the old and the new boxes of every item
  // that changed, appeared or went.
  QRegion changedRegion(const std::vector<Item>& before, const std::vector<Item>& after);

 private:
  void paintItem(QPainter& painter, const Item& item);
  void paintRectangle(QPainter& painter, const Rectangle& rectangle);
  void paintText(QPainter& painter, const Text& text);
  void usePaint(QPainter& painter, const Paint& paint);

  const Pictures& pictures_;
  RenderedTexts texts_;
};

}  // namespace nuukan
