#pragma once

#include <QColor>
#include <QFont>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "shell/canvas.h"
#include "shell/qt/pictures.h"

class QPainter;

namespace nuukan {

inline constexpr const char* canvasBackground = "#FFE1F2";

// Paints the canvas's items in stacking order. Keeps the colours and fonts
// it has resolved, since the same few come back in every frame.
class CanvasPainter {
 public:
  explicit CanvasPainter(const Pictures& pictures) : pictures_(pictures) {}

  void paint(QPainter& painter, const Canvas& canvas);

 private:
  void paintItem(QPainter& painter, const Shape& shape);
  void paintText(QPainter& painter, const Text& text);
  void usePaint(QPainter& painter, const Paint& paint);
  const QColor& colour(const std::string& name);
  const QFont& font(const std::string& family, int size);

  const Pictures& pictures_;
  std::unordered_map<std::string, QColor> colours_;
  std::map<std::pair<std::string, int>, QFont> fonts_;
};

}  // namespace nuukan
