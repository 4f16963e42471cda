#pragma once

#include "shell/canvas.h"

namespace nuukan {

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

// What only a painter can tell about an item's pixels: where a text's
// glyphs reach, which depends on its faces, and how large each picture is.
class ItemMeasures {
 public:
  // The canvas box that holds every pixel of the text's ink.
  virtual Box textBounds(const Text& text) = 0;
  virtual PictureSize pictureSize(PictureName name) const = 0;

 protected:
  ~ItemMeasures() = default;
};

// Every canvas pixel the item can colour lies within this box. An outline
// straddles the shape's edge and antialiasing reaches one pixel past it; a
// picture centred on a fraction of a pixel can touch one more pixel.
Box itemBounds(const Item& item, ItemMeasures& measures);

}  // namespace nuukan
