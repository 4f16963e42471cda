#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shell/canvas.h"

namespace nuukan {

// Premultiplied 0xAARRGGBB pixels, rows top to bottom.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Decodes a picture file with the Windows Imaging Component, keeping its
// alpha. On failure, `reason` says why. COM must be initialised.
std::optional<Bitmap> loadBitmap(const std::filesystem::path& file, std::string& reason);

// The bitmap resampled to `width` × `height` (for a screen scaled above 100 %).
Bitmap resampled(const Bitmap& bitmap, int width, int height);

struct Pictures {
  Bitmap tensin;
  Bitmap timer_nu;
  // From the 2 × files; empty where there is none to take.
  Bitmap tensin2x;
  Bitmap timer_nu2x;

  // The 1 × picture, whose size sets the layout.
  const Bitmap& operator[](PictureName name) const {
    return name == PictureName::tensin ? tensin : timer_nu;
  }
  Bitmap& operator[](PictureName name) { return name == PictureName::tensin ? tensin : timer_nu; }
  const Bitmap& finer(PictureName name) const {
    return name == PictureName::tensin ? tensin2x : timer_nu2x;
  }
  Bitmap& finer(PictureName name) { return name == PictureName::tensin ? tensin2x : timer_nu2x; }
  // The one to resample for a canvas drawn at this scale.
  const Bitmap& drawnFrom(PictureName name, double scale) const;
};

}  // namespace nuukan
