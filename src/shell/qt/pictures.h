#pragma once

#include <QPixmap>
#include <QString>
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

// Loads tensin.png and timer_nu.png from the folder. On failure, `error`
// says which file could not be loaded, from where, and why.
std::optional<Pictures> loadPictures(const QString& folder, QString& error);

}  // namespace nuukan
