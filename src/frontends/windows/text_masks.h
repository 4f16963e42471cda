#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "shell/canvas.h"

namespace nuukan {

// A text item drawn once, white on black, as the coverage of each pixel:
// painting it is then a blend in any colour, and the same texts come back
// in every frame.
struct TextMask {
  int width = 0;
  int height = 0;
  // Of the mask's top left from the text's centre, in device pixels.
  int offsetX = 0;
  int offsetY = 0;
  std::vector<std::uint8_t> coverage;
};

// The installed faces that draw one of the game's families at one size,
// best first. Each character is drawn in the first face that has its glyph.
class FaceSet {
 public:
  FaceSet(HDC dc, const std::string& family, int pixelSize);
  FaceSet(const FaceSet&) = delete;
  FaceSet& operator=(const FaceSet&) = delete;
  ~FaceSet();

  // Which of the faces draws the character.
  std::size_t faceFor(HDC dc, wchar_t character);
  // Whether that face has a glyph for it, rather than drawing a box.
  bool draws(HDC dc, wchar_t character);
  HFONT font(std::size_t face) const { return fonts_[face]; }
  const std::vector<std::wstring>& names() const { return names_; }
  int ascent() const { return ascent_; }
  int lineHeight() const { return lineHeight_; }

 private:
  std::vector<HFONT> fonts_;
  std::vector<std::wstring> names_;
  std::unordered_map<wchar_t, std::size_t> faceOf_;
  int ascent_ = 0;
  int lineHeight_ = 0;
};

class TextMasks {
 public:
  TextMasks();
  TextMasks(const TextMasks&) = delete;
  TextMasks& operator=(const TextMasks&) = delete;
  ~TextMasks();

  // Device pixels per canvas pixel; changing it starts the masks again.
  void setScale(double scale);
  const TextMask& mask(const Text& text);
  // The faces the family is drawn with at the size, for checking the choice.
  FaceSet& faces(const std::string& family, int points);
  HDC dc() const { return dc_; }

 private:
  TextMask render(const Text& text);

  HDC dc_;
  double scale_ = 1;
  std::map<std::pair<std::string, int>, std::unique_ptr<FaceSet>> faces_;
  std::map<std::pair<std::string, int>, std::unordered_map<std::string, TextMask>> masks_;
  std::size_t maskCount_ = 0;
};

}  // namespace nuukan
