#include <QApplication>
#include <QDir>
#include <QIcon>
#include <iostream>
#include <random>

#include "highscore/high_score_store.h"
#include "shell/qt/font_families.h"
#include "shell/qt/game_window.h"
#include "shell/qt/pictures.h"

namespace {

// The same tensin the menu shows, built into the executable.
QIcon gameIcon() {
  QIcon icon;
  for (const int side : {64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/nuukan-game-%1.png").arg(side), QSize(side, side));
  return icon;
}

QStringList pictureFolders() {
  return nuukan::pictureFolders({
      .workingFolder = QDir::currentPath(),
      .executableFolder = QCoreApplication::applicationDirPath(),
      .dataFromExecutable = QStringLiteral(NUUKAN_DATA_FROM_EXECUTABLE),
      .buildFolder = QStringLiteral(NUUKAN_BUILD_FOLDER),
      .sourceAssets = QStringLiteral(NUUKAN_SOURCE_ASSETS),
  });
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Lets a Wayland desktop match the window to the installed menu entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("nuukan-game"));
  QApplication::setWindowIcon(gameIcon());
  nuukan::installFontSubstitutions();

  QString error;
  auto pictures = nuukan::loadPicturesFromFirst(pictureFolders(), error);
  if (!pictures) {
    std::cerr << "nuukan_game: " << error.toStdString() << '\n';
    return 1;
  }

  std::random_device seed;
  nuukan::Random random(seed());
  nuukan::HighScoreStore store(nuukan::defaultHighScorePath());
  nuukan::GameWindow window(std::move(*pictures), store, random);
  window.runFrame();  // the first title frame is ready before the window shows
  window.show();
  window.startFrames();
  return app.exec();
}
