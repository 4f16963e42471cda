#include <gtest/gtest.h>

#include <QApplication>

#include "frontends/qt/font_families.h"
#include "test_support.h"

// Widget tests need no display: they run on Qt's offscreen platform unless a
// platform is chosen from outside. They run in a home of their own, as the
// end-to-end tests do, so that a player's own fontconfig or Qt settings
// cannot change what they see.
int main(int argc, char** argv) {
  const nuukan::testing::TempFolder home;
  qputenv("HOME", QByteArray::fromStdString(home.path().string()));
  for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "FONTCONFIG_FILE"}) {
    qunsetenv(variable);
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  nuukan::installFontSubstitutions();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
