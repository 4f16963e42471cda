#pragma once

#include <gtest/gtest.h>

#include "frontends/qt/pictures.h"

namespace nuukan::testing {

// The game's own two pictures, from the source tree.
inline Pictures gamePictures() {
  QString error;
  auto pictures = loadPicturesFromFirst({QStringLiteral(NUUKAN_ASSETS_DIR)}, error);
  if (!pictures) ADD_FAILURE() << error.toStdString();
  return pictures.value_or(Pictures{});
}

}  // namespace nuukan::testing
