#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/canvas.h"

namespace nuukan {

struct Pictures {
  QPixmap tensin;
  QPixmap timer_nu;
  // From the 2 × files, at a device pixel ratio of 2 so that each covers the
  // canvas pixels of its 1 × picture; null where there is none to take.
  QPixmap tensin2x;
  QPixmap timer_nu2x;

  // The 1 × picture, whose size sets the layout.
  const QPixmap& operator[](PictureName name) const {
    return name == PictureName::tensin ? tensin : timer_nu;
  }
  // The one to draw where a canvas pixel is this many device pixels.
  const QPixmap& at(PictureName name, qreal devicePixelsPerCanvasPixel) const;
};

// Loads both pictures from the first of the folders that holds both, by the
// core's rule: a missing picture sends the search on, one that is there but
// cannot be loaded stops it. `chosen`, when given, is set to that folder,
// where the 2 × files that fit are taken too. On failure, `error` is one
// line naming the folders and what was wrong.
std::optional<Pictures> loadPicturesFromFirst(const QStringList& folders, QString& error,
                                              QString* chosen = nullptr);

}  // namespace nuukan
