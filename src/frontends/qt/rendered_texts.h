#pragma once

#include <QImage>
#include <QPoint>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "shell/canvas.h"

namespace nuukan {

// A text item drawn once, in its colour, on a transparent picture that is
// then only copied onto the canvas: large glyphs cost a great deal to draw
// and the same few texts come back in every frame. The picture has as many
// pixels as the screen gives the text, so that it is copied one to one.
struct RenderedText {
  QImage image;   // its device pixel ratio the screen's pixels per canvas pixel
  QRect canvas;   // the canvas pixels it covers, from the whole-pixel part of the centre
};

// Where a text item's picture goes on the canvas.
QPoint renderedTopLeft(const Text& text, const RenderedText& rendered);

class RenderedTexts {
 public:
  const RenderedText& rendered(const Text& text);

  // Texts are drawn again, finer or coarser, once the screen has another
  // number of pixels for each canvas pixel.
  void useScale(double devicePixelsPerCanvasPixel);

 private:
  // The centre's fraction of a pixel, in quarters, shapes the antialiasing.
  struct KeyView {
    std::string_view family;
    int size;
    std::string_view string;
    std::string_view colour;
    int quarterX;
    int quarterY;
  };
  struct Key {
    std::string family;
    int size;
    std::string string;
    std::string colour;
    int quarterX;
    int quarterY;
    KeyView view() const { return {family, size, string, colour, quarterX, quarterY}; }
  };
  // Lookups by view, so that finding a text never builds a key.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& key) const;
    std::size_t operator()(const Key& key) const { return (*this)(key.view()); }
  };
  struct Equal {
    using is_transparent = void;
    static KeyView view(const Key& key) { return key.view(); }
    static KeyView view(const KeyView& key) { return key; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      const KeyView x = view(a), y = view(b);
      return x.size == y.size && x.quarterX == y.quarterX && x.quarterY == y.quarterY &&
             x.string == y.string && x.family == y.family && x.colour == y.colour;
    }
  };

  static KeyView keyOf(const Text& text);
  RenderedText render(const Text& text) const;

  double scale_ = 1;
  std::unordered_map<Key, RenderedText, Hash, Equal> rendered_;
};

}  // namespace nuukan
