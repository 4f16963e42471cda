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

  const QPixmap& operator[](PictureName name) const {
    return name == PictureName::tensin ? tensin : timer_nu;
  }
};

// Loads both pictures from the first of the folders that holds both, by the
// core's rule: a missing picture sends the search on, one that is there but
// cannot be loaded stops it. `chosen`, when given, is set to that folder. On
// failure, `error` is one line naming the folders and what was wrong.
std::optional<Pictures> loadPicturesFromFirst(const QStringList& folders, QString& error,
                                              QString* chosen = nullptr);

}  // namespace nuukan
