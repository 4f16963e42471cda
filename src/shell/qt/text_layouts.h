#pragma once

#include <QFont>
#include <QRectF>
#include <QStaticText>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "shell/canvas.h"

namespace nuukan {

// A text item laid out once: its lines placed relative to the point the
// block is centred on, and the box its ink can reach.
struct TextLayout {
  struct Line {
    QPointF topLeft;
    QStaticText text;
  };
  QFont font;
  std::vector<Line> lines;
  QRectF bounds;
};

// The same few texts come back in every frame, so each (family, size,
// string) is shaped and measured only the first time it is drawn.
class TextLayouts {
 public:
  const TextLayout& layout(const Text& text);

 private:
  struct Key {
    std::string family;
    int size;
    std::string string;
  };
  struct KeyView {
    std::string_view family;
    int size;
    std::string_view string;
  };
  // Lookups by view, so that finding a layout never builds a key.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& key) const;
    std::size_t operator()(const Key& key) const { return (*this)(KeyView{key.family, key.size, key.string}); }
  };
  struct Equal {
    using is_transparent = void;
    static KeyView view(const Key& key) { return {key.family, key.size, key.string}; }
    static KeyView view(const KeyView& key) { return key; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      const KeyView x = view(a), y = view(b);
      return x.size == y.size && x.family == y.family && x.string == y.string;
    }
  };

  TextLayout makeLayout(const Text& text);

  std::unordered_map<Key, TextLayout, Hash, Equal> layouts_;
};

}  // namespace nuukan
