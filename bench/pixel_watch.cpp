// Waits until one pixel of the screen has a given colour and prints when, in
// milliseconds since the epoch (as `date +%s%3N` does), so that a script can
// time what the game shows without the game reporting anything itself.
//
//   pixel_watch X Y RRGGBB [TIMEOUT_SECONDS]
//
// Exit status 0 when the colour showed, 1 on time-out, 2 on bad arguments.

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

long long nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

QRgb pixelAt(QScreen& screen, int x, int y) {
  return screen.grabWindow(0, x, y, 1, 1).toImage().pixel(0, 0) & 0xFFFFFF;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 4) {
    std::fprintf(stderr, "usage: pixel_watch X Y RRGGBB [TIMEOUT_SECONDS]\n");
    return 2;
  }
  const int x = args[1].toInt();
  const int y = args[2].toInt();
  const QRgb wanted = QColor(QStringLiteral("#") + args[3]).rgb() & 0xFFFFFF;
  const double timeout = args.size() > 4 ? args[4].toDouble() : 120;
  QScreen& screen = *QGuiApplication::primaryScreen();
  const long long deadline = nowMs() + static_cast<long long>(timeout * 1000);
  while (nowMs() < deadline) {
    if (pixelAt(screen, x, y) == wanted) {
      std::printf("%lld\n", nowMs());
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return 1;
}
