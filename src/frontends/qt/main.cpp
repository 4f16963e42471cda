#include <QApplication>
#include <QDir>
#include <QIcon>
#include <filesystem>
#include <iostream>
#include <random>

#include "frame/mid_end.h"
#include "highscore/high_score_store.h"
#include "frontends/qt/desktop_reach.h"
#include "frontends/qt/font_families.h"
#include "frontends/qt/game_window.h"
#include "frontends/qt/pictures.h"
#include "shell/picture_lookup.h"
#include "version.h"

namespace {

// The same tensin the menu shows, built into the executable.
QIcon gameIcon() {
  QIcon icon;
  for (const int side : {64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/nuukan-game-%1.png").arg(side), QSize(side, side));
  return icon;
}

// Where `cmake --install` puts the pictures, relative to the executable, and
// where this build puts the executable and finds the source tree's assets.
QStringList pictureFolders() {
  const std::filesystem::path executableFolder =
      QCoreApplication::applicationDirPath().toStdString();
  const auto folders = nuukan::pictureFolders({
      .workingFolder = QDir::currentPath().toStdString(),
      .executableFolder = executableFolder,
      .dataFromExecutable = NUUKAN_DATA_FROM_EXECUTABLE,
      .fromBuildFolder = nuukan::sameFolder(executableFolder, NUUKAN_BUILD_FOLDER),
      .sourceAssets = NUUKAN_SOURCE_ASSETS,
  });
  QStringList names;
  for (const auto& folder : folders) names << QString::fromStdString(folder.string());
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto missing = nuukan::missingDesktop()) {
    std::cerr << "nuukan_game: " << *missing << '\n';
    return 1;
  }
  QApplication app(argc, argv);
  // Lets a Wayland desktop match the window to the installed menu entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("nuukan-game"));
  QCoreApplication::setApplicationVersion(QStringLiteral(NUUKAN_VERSION_STRING));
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
  nuukan::MidEnd game({random, store});
  game.runFirstFrame();  // ready before the window shows
  nuukan::GameWindow window(std::move(*pictures), game);
  window.show();
  window.startFrames();
  return app.exec();
}
