#include "shell/windows_faces.h"

#include <utility>

namespace nuukan {

const std::vector<std::string_view>& nearestWindowsFaces(std::string_view family) {
  // "ＭＳ 明朝" with full-width letters is the face's own Japanese name;
  // Windows writes "MS 明朝" only as a substitute for it. Times New Roman has
  // no kana, which then come from Yu Mincho, the serif Windows 10 always has.
  static const std::pair<std::string_view, std::vector<std::string_view>> faces[] = {
      {"Yu Gothic UI Semilight", {"Yu Gothic UI", "Yu Gothic"}},
      {"Yu Gothic UI Semibold", {"Yu Gothic UI", "Yu Gothic"}},
      {"MS 明朝", {"ＭＳ 明朝", "MS Mincho", "Yu Mincho"}},
      {"メイリオ", {"Meiryo", "Meiryo UI"}},
      {"New Times Roman", {"Times New Roman", "Yu Mincho"}},
  };
  for (const auto& [name, nearest] : faces) {
    if (name == family) return nearest;
  }
  static const std::vector<std::string_view> none;
  return none;
}

const std::vector<std::string_view>& lastResortFaces() {
  static const std::vector<std::string_view> faces = {
      "Yu Gothic UI", "Yu Gothic", "MS Gothic", "Meiryo", "Noto Sans CJK JP", "IPAGothic",
  };
  return faces;
}

}  // namespace nuukan
