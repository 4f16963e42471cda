/*
 * Gives a conservative canvas box for each kind of item. Text boxes and picture sizes come from
 * the painter's ItemMeasures; rectangles and ovals grow by their outline's reach.
 */
#include "shell/item_bounds.h"

#include <variant>

namespace nuukan {

namespace {

Box outlined(const Box& box, const Paint& paint) {
  // Half the outline width plus one pixel of antialiasing. For example, width 3 gives a reach of
  // 2.5, so x 700..1050 becomes 697.5..1052.5.
  const double reach = paint.width / 2.0 + 1;
  return {box.x0 - reach, box.y0 - reach, box.x1 + reach, box.y1 + reach};
}

Box pictureBounds(const Picture& picture, PictureSize size) {
  // Half the picture's size plus one pixel, each way from its centre.
  const double halfWidth = size.width / 2.0 + 1;
  const double halfHeight = size.height / 2.0 + 1;
  return {picture.centre.x - halfWidth, picture.centre.y - halfHeight,
          picture.centre.x + halfWidth, picture.centre.y + halfHeight};
}

}  // namespace

Box itemBounds(const Item& item, ItemMeasures& measures) {
  if (const auto* text = std::get_if<Text>(&item.shape)) return measures.textBounds(*text);
  if (const auto* rectangle = std::get_if<Rectangle>(&item.shape)) {
    return outlined(rectangle->box, rectangle->paint);
  }
  if (const auto* oval = std::get_if<Oval>(&item.shape)) return outlined(oval->box, oval->paint);
  // Picture is the only alternative of Shape left at this point.
  const auto& picture = std::get<Picture>(item.shape);
  return pictureBounds(picture, measures.pictureSize(picture.name));
}

}  // namespace nuukan
