// The browser front end: the game's calls for the page, which hands on its
// events, wakes the game when it says and paints what changed.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include "frame/mid_end.h"
#include "frontends/web/css_colour.h"
#include "frontends/web/high_score_mirror.h"
#include "frontends/web/page_list.h"
#include "frontends/web/web_fonts.h"
#include "highscore/high_score_store.h"
#include "shell/canvas.h"
#include "shell/font_looks.h"
#include "shell/picture_lookup.h"
#include "shell/picture_size.h"

namespace {

// The page measures with the canvas it draws with, so that the box a text is
// given is the box it paints.
EM_JS(void, measureTextBlock, (const char* string, const char* font, double* box), {
  const ink = Module.measureTextBlock(UTF8ToString(string), UTF8ToString(font));
  HEAPF64.set(ink, box >> 3);
});

// The browser's text, into `buffer`: its length in bytes, or -1 when none is
// kept, -2 when the browser refuses storage. A text too long for the buffer
// gives its length only.
EM_JS(int, readStoredHighInBrowser, (char* buffer, int size), {
  const text = Module.readStoredHigh();
  if (text === undefined) return -2;
  if (text === null) return -1;
  // Each UTF-16 unit is at least a byte of UTF-8: a text this long is past
  // the buffer, and is not measured.
  if (text.length >= size) return size;
  const length = lengthBytesUTF8(text);
  if (length < size) stringToUTF8(text, buffer, size);
  return length;
});

// Why the browser did not keep the text, or nothing: into `buffer`.
EM_JS(void, writeStoredHighInBrowser, (const char* text, char* failure, int size), {
  stringToUTF8(Module.writeStoredHigh(UTF8ToString(text)), failure, size);
});

// Asks the page to call nuukan_storage_locked once this tab alone holds the
// stored value; 0 where the browser has no locks.
EM_JS(int, lockBrowserStorage, (), {
  return Module.lockStoredHigh((elsewhere) => Module._nuukan_storage_locked(elsewhere)) ? 1 : 0;
});

nuukan::BrowserStorage::Value readBrowserStorage(std::size_t limit) {
  static std::string buffer;
  // Room for the terminating NUL too.
  buffer.resize(limit + 1);
  const int length = readStoredHighInBrowser(buffer.data(), static_cast<int>(buffer.size()));
  if (length == -2) return {.refused = true};
  if (length == -1) return {};
  if (static_cast<std::size_t>(length) > limit) return {.tooLong = true};
  return {.text = buffer.substr(0, static_cast<std::size_t>(length))};
}

std::string writeBrowserStorage(const std::string& text) {
  char failure[512] = {};
  writeStoredHighInBrowser(text.c_str(), failure, sizeof failure);
  return failure;
}

nuukan::Box measure(std::string_view string, std::string_view font) {
  double box[4];
  measureTextBlock(std::string(string).c_str(), std::string(font).c_str(), box);
  return {box[0], box[1], box[2], box[3]};
}

struct WebGame {
  nuukan::Random random{std::random_device{}()};
  // On the page's own file system; the mirror makes it outlive the page.
  nuukan::HighScoreStore store{nuukan::defaultHighScorePath()};
  nuukan::HighScoreMirror mirror{store,
                                 {readBrowserStorage, writeBrowserStorage,
                                  [] { return lockBrowserStorage() != 0; }},
                                 [] { return std::chrono::steady_clock::now(); }};
  nuukan::MidEnd game{{random, store}, [this] { mirror.afterFrame(); }};
  nuukan::PageList page{measure};
  std::string text;
};

WebGame& game() {
  static WebGame game;
  return game;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int nuukan_canvas_width() { return nuukan::canvasWidth; }
EMSCRIPTEN_KEEPALIVE int nuukan_canvas_height() { return nuukan::canvasHeight; }
// As the page's painter is handed every colour: read by the game.
EMSCRIPTEN_KEEPALIVE const char* nuukan_canvas_background() {
  game().text = nuukan::cssColour(nuukan::canvasBackground);
  return game().text.c_str();
}

// The pictures by their number, which is also the list's name for them.
EMSCRIPTEN_KEEPALIVE int nuukan_picture_count() { return static_cast<int>(nuukan::pictureNames.size()); }
EMSCRIPTEN_KEEPALIVE const char* nuukan_picture_file(int name) {
  game().text = nuukan::pictureFileName(nuukan::pictureNames.at(static_cast<std::size_t>(name)));
  return game().text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* nuukan_double_picture_file(int name) {
  game().text = nuukan::doublePictureFileName(nuukan::pictureNames.at(static_cast<std::size_t>(name)));
  return game().text.c_str();
}

EMSCRIPTEN_KEEPALIVE int nuukan_takes_double_picture(int width, int height, int doubleWidth,
                                                     int doubleHeight) {
  return nuukan::takesDoublePicture(width, height, doubleWidth, doubleHeight);
}

EMSCRIPTEN_KEEPALIVE int nuukan_draws_double_pictures(double devicePixelsPerCanvasPixel) {
  return nuukan::drawsDoublePictures(devicePixelsPerCanvasPixel);
}

// Why the page must not take a picture of this size, or "" when it may.
EMSCRIPTEN_KEEPALIVE const char* nuukan_picture_size_problem(int width, int height) {
  game().text = nuukan::pictureSizeProblem(width, height).value_or("");
  return game().text.c_str();
}

EMSCRIPTEN_KEEPALIVE void nuukan_picture_size(int name, int width, int height) {
  game().page.setPictureSize(nuukan::pictureNames.at(static_cast<std::size_t>(name)), width, height);
}

// The current look's font, for the page to load before the first frame, and
// every look's, for it to load after.
EMSCRIPTEN_KEEPALIVE const char* nuukan_current_font() {
  game().text = nuukan::cssFont(game().game.state().font, 20);
  return game().text.c_str();
}
EMSCRIPTEN_KEEPALIVE int nuukan_look_count() { return static_cast<int>(nuukan::familyLooks().size()); }
EMSCRIPTEN_KEEPALIVE const char* nuukan_look_font(int look) {
  game().text = nuukan::cssFont(nuukan::familyLooks().at(static_cast<std::size_t>(look)).family, 20);
  return game().text.c_str();
}

EMSCRIPTEN_KEEPALIVE void nuukan_press() { game().game.press(); }
EMSCRIPTEN_KEEPALIVE void nuukan_release() { game().game.release(); }
EMSCRIPTEN_KEEPALIVE void nuukan_mouse_move(int x, int y) { game().game.mouseMove(x, y); }
EMSCRIPTEN_KEEPALIVE void nuukan_key_down(const char* name) { game().game.keyDown(name); }

EMSCRIPTEN_KEEPALIVE void nuukan_run_first_frame() { game().game.runFirstFrame(); }
// At an animation frame's time, in milliseconds on the page's clock: how
// many frames ran. A hidden page gets none, and starts afresh when shown.
EMSCRIPTEN_KEEPALIVE int nuukan_run_due_frames(double milliseconds) {
  return game().game.runDueFrames(std::chrono::round<nuukan::MidEnd::Time>(
      std::chrono::duration<double, std::milli>(milliseconds)));
}
// How long after that time, in milliseconds, the page may sleep.
EMSCRIPTEN_KEEPALIVE double nuukan_until_next_change(double milliseconds) {
  const nuukan::MidEnd::Time until = game().game.untilNextChange(
      std::chrono::round<nuukan::MidEnd::Time>(std::chrono::duration<double, std::milli>(milliseconds)));
  return std::chrono::duration<double, std::milli>(until).count();
}
EMSCRIPTEN_KEEPALIVE void nuukan_restart_pacing() { game().game.restartPacing(); }

EMSCRIPTEN_KEEPALIVE void nuukan_heard_from_browser() { game().mirror.heardFromBrowser(); }
// With the lock held; `elsewhere` is the highest score another open tab has
// written, or -1.
EMSCRIPTEN_KEEPALIVE void nuukan_storage_locked(int elsewhere) { game().mirror.underLock(elsewhere); }

// How many boxes changed since the last paint; only when there are any is
// the list made for the page to repaint them.
EMSCRIPTEN_KEEPALIVE int nuukan_take_changes() {
  WebGame& g = game();
  const std::vector<nuukan::PixelRect> changed = g.game.takeChanges(g.page);
  if (!changed.empty()) g.page.encode(g.game.items(), changed);
  return static_cast<int>(changed.size());
}
EMSCRIPTEN_KEEPALIVE void nuukan_forget_screen() { game().game.forgetScreen(); }
EMSCRIPTEN_KEEPALIVE void nuukan_forget_measures() {
  game().page.forgetMeasures();
  game().game.forgetScreen();
}
EMSCRIPTEN_KEEPALIVE const double* nuukan_list_data() { return game().page.numbers().data(); }
EMSCRIPTEN_KEEPALIVE int nuukan_list_length() {
  return static_cast<int>(game().page.numbers().size() / nuukan::PageList::stride);
}
EMSCRIPTEN_KEEPALIVE const std::int32_t* nuukan_region_data() { return game().page.region().data(); }
EMSCRIPTEN_KEEPALIVE int nuukan_fresh_count() {
  return static_cast<int>(game().page.strings().freshLengths().size());
}
EMSCRIPTEN_KEEPALIVE const std::int32_t* nuukan_fresh_lengths() {
  return game().page.strings().freshLengths().data();
}
EMSCRIPTEN_KEEPALIVE const char* nuukan_fresh_bytes() { return game().page.strings().freshBytes().data(); }

}
