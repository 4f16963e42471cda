#pragma once

#include <QRegion>
#include <vector>

#include "shell/canvas.h"
#include "shell/changed_region.h"
#include "shell/item_bounds.h"
#include "frontends/qt/pictures.h"
#include "frontends/qt/rendered_texts.h"

class QPainter;

namespace nuukan {

// Paints the items in stacking order, and measures their texts and pictures
// for the game, which works out from them what changed between two frames.
class CanvasPainter final : public ItemMeasures {
 public:
  explicit CanvasPainter(const Pictures& pictures) : pictures_(pictures) {}

  // Paints only within the region: the background there and every item that
  // reaches into it.
  void paint(QPainter& painter, const std::vector<Item>& items, const QRegion& region);

  Box textBounds(const Text& text) override;
  PictureSize pictureSize(PictureName name) const override;

 private:
  void paintItem(QPainter& painter, const Item& item);
  void paintText(QPainter& painter, const Text& text);
  void paintPicture(QPainter& painter, const Picture& picture);

  const Pictures& pictures_;
  RenderedTexts texts_;
};

// The game's changed boxes as the region a widget repaints.
QRegion regionOf(const std::vector<PixelRect>& boxes);

}  // namespace nuukan
