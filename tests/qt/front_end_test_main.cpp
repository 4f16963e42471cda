#include <gtest/gtest.h>

#include <QApplication>

#include "frontends/qt/font_families.h"

// Widget tests need no display: they run on Qt's offscreen platform unless a
// platform is chosen from outside.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  nuukan::installFontSubstitutions();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
