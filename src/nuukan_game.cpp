#include <QApplication>
#include <QDir>
#include <iostream>
#include <random>

#include "highscore/high_score_store.h"
#include "shell/qt/font_families.h"
#include "shell/qt/game_window.h"
#include "shell/qt/pictures.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  nuukan::installFontSubstitutions();

  QString error;
  auto pictures = nuukan::loadPictures(QDir::currentPath(), error);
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
