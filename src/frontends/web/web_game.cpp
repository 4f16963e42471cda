// The browser front end: the game's state and its calls for the page, which
// paints what a frame drew, sets the latches and paces the frames.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include "frame/frame.h"
#include "frame/frame_pacer.h"
#include "frontends/web/high_score_mirror.h"
#include "frontends/web/page_list.h"
#include "frontends/web/web_fonts.h"
#include "highscore/high_score_store.h"
#include "highscore/stored_score.h"
#include "shell/canvas.h"
#include "shell/font_looks.h"
#include "shell/game_state.h"
#include "shell/latches.h"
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
  const length = lengthBytesUTF8(text);
  if (length < size) stringToUTF8(text, buffer, size);
  return length;
});

// Why the browser did not keep the text, or nothing: into `buffer`.
EM_JS(void, writeStoredHighInBrowser, (const char* text, char* failure, int size), {
  stringToUTF8(Module.writeStoredHigh(UTF8ToString(text)), failure, size);
});

nuukan::BrowserStorage::Value readBrowserStorage() {
  // Room for a value at the read limit and the terminating NUL.
  static std::string buffer(nuukan::highScoreReadLimit + 2, '\0');
  const int length = readStoredHighInBrowser(buffer.data(), static_cast<int>(buffer.size()));
  if (length == -2) return {true, std::nullopt};
  if (length == -1) return {false, std::nullopt};
  // Past the read limit, as a longer file is: its score is unknown.
  if (static_cast<std::size_t>(length) >= buffer.size()) {
    return {false, std::string(buffer.size(), ' ')};
  }
  return {false, buffer.substr(0, static_cast<std::size_t>(length))};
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
  nuukan::GameState state;
  nuukan::Canvas canvas;
  nuukan::Random random{std::random_device{}()};
  // On the page's own file system; the mirror makes it outlive the page.
  nuukan::HighScoreStore store{nuukan::defaultHighScorePath()};
  nuukan::HighScoreMirror mirror{store, {readBrowserStorage, writeBrowserStorage},
                                 [] { return std::chrono::steady_clock::now(); }};
  nuukan::PageList page{measure};
  nuukan::FramePacer pacer;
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
EMSCRIPTEN_KEEPALIVE const char* nuukan_canvas_background() { return nuukan::canvasBackground; }

EMSCRIPTEN_KEEPALIVE const char* nuukan_picture_file(int name) {
  game().text = nuukan::pictureFileName(static_cast<nuukan::PictureName>(name));
  return game().text.c_str();
}

// Why the page must not take a picture of this size, or "" when it may.
EMSCRIPTEN_KEEPALIVE const char* nuukan_picture_size_problem(int width, int height) {
  game().text = nuukan::pictureSizeProblem(width, height).value_or("");
  return game().text.c_str();
}

EMSCRIPTEN_KEEPALIVE void nuukan_picture_size(int name, int width, int height) {
  game().page.setPictureSize(static_cast<nuukan::PictureName>(name), width, height);
}

// The current look's font, for the page to load before the first frame, and
// every look's, for it to load after.
EMSCRIPTEN_KEEPALIVE const char* nuukan_current_font() {
  game().text = nuukan::cssFont(game().state.font, 20);
  return game().text.c_str();
}
EMSCRIPTEN_KEEPALIVE int nuukan_look_count() { return static_cast<int>(nuukan::familyLooks().size()); }
EMSCRIPTEN_KEEPALIVE const char* nuukan_look_font(int look) {
  game().text = nuukan::cssFont(nuukan::familyLooks().at(static_cast<std::size_t>(look)).family, 20);
  return game().text.c_str();
}

EMSCRIPTEN_KEEPALIVE void nuukan_press() { nuukan::press(game().state); }
EMSCRIPTEN_KEEPALIVE void nuukan_release() { nuukan::release(game().state); }
EMSCRIPTEN_KEEPALIVE void nuukan_mouse_move(int x, int y) { nuukan::mouseMove(game().state, x, y); }
EMSCRIPTEN_KEEPALIVE void nuukan_key_down(const char* name) { nuukan::keyDown(game().state, name); }

// Only a result frame offers the store a score, so only after one can the
// file hold a new high score; reading it after every frame would cost more
// than the frame does.
EMSCRIPTEN_KEEPALIVE void nuukan_frame() {
  WebGame& g = game();
  const bool offersScore = g.state.index == nuukan::resultScreen;
  nuukan::main(g.state, g.canvas, {g.random, g.store});
  if (offersScore) g.mirror.afterFrame();
}

// How many frames are due at an animation frame's time, in milliseconds on
// the page's clock; and a fresh start for a page that was hidden.
EMSCRIPTEN_KEEPALIVE int nuukan_frames_due(double milliseconds) {
  return game().pacer.framesDue(std::chrono::round<nuukan::FramePacer::Time>(
      std::chrono::duration<double, std::milli>(milliseconds)));
}
EMSCRIPTEN_KEEPALIVE void nuukan_restart_pacing() { game().pacer.restart(); }

EMSCRIPTEN_KEEPALIVE void nuukan_heard_from_browser() { game().mirror.heardFromBrowser(); }

EMSCRIPTEN_KEEPALIVE int nuukan_prepare_paint() {
  return static_cast<int>(game().page.prepare(game().canvas.items()));
}
EMSCRIPTEN_KEEPALIVE void nuukan_forget_screen() { game().page.forgetScreen(); }
EMSCRIPTEN_KEEPALIVE void nuukan_forget_measures() { game().page.forgetMeasures(); }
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
