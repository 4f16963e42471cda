/*
 * Times how long the Qt canvas painter takes to paint one whole play or title frame into an
 * offscreen image. Each benchmark loads the pictures from the assets folder, builds its frame once
 * with the game's own frame routine, then repaints the whole canvas every iteration.
 */
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <string_view>

#include "frame/frame.h"
#include "shell/latches.h"
#include "frontends/qt/canvas_painter.h"
#include "frontends/qt/font_families.h"
#include "frontends/qt/pictures.h"

namespace nuukan {
namespace {

Pictures gamePictures() {
  QString error;
  auto pictures = loadPicturesFromFirst({QStringLiteral(NUUKAN_ASSETS_DIR)}, error);
  // qFatal aborts the run, so no benchmark ever paints without pictures.
  if (!pictures) qFatal("%s", qPrintable(error));
  return *pictures;
}

// One frame of a screen, built by the game's own frame routine.
Canvas frameOf(bool play) {
  // Its one line, that there is no file, stays off the bench's output.
  HighScoreStore store(std::nullopt, [](std::string_view) {});
  Random random(42);
  GameState state;
  Canvas canvas;
  if (play) keyDown(state, "Return");
  // Two frames: after Return, the first draws the title and then starts the round, so the second
  // draws the play screen.
  main(state, canvas, {random, store});
  main(state, canvas, {random, store});
  return canvas;
}

void paintWhole(benchmark::State& bench, bool play) {
  const Pictures pictures = gamePictures();
  CanvasPainter painter(pictures);
  const Canvas canvas = frameOf(play);
  QImage image(canvasWidth, canvasHeight, QImage::Format_RGB32);
  const QRegion whole(0, 0, canvasWidth, canvasHeight);
  for (auto _ : bench) {
    // A fresh QPainter each iteration opens painting on the image and ends it when it goes out of
    // scope.
    QPainter on(&image);
    painter.paint(on, canvas.items(), whole);
  }
}

void PaintPlayFrame(benchmark::State& bench) { paintWhole(bench, true); }
BENCHMARK(PaintPlayFrame)->Unit(benchmark::kMicrosecond);

void PaintTitleFrame(benchmark::State& bench) { paintWhole(bench, false); }
BENCHMARK(PaintTitleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nuukan

int main(int argc, char** argv) {
  // Offscreen needs no display; a platform already chosen in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  nuukan::installFontSubstitutions();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
