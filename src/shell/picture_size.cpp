/*
 * Checks picture sizes against the decode limits and decides when a 2 × file may be drawn in place
 * of the 1 × one.
 */
#include "shell/picture_size.h"

namespace nuukan {

std::optional<std::string> pictureSizeProblem(std::int64_t width, std::int64_t height) {
  const std::string size = std::to_string(width) + " × " + std::to_string(height) + " pixels";
  if (width <= 0 || height <= 0) return "no pixels (" + size + ")";
  // Both limits apply. 2048 × 2048 is exactly 16 MiB decoded and passes; 2049 × 2048 exceeds it
  // even though each side is under 4096.
  if (width > largestPictureSide || height > largestPictureSide ||
      width * height * 4 > largestPictureBytes) {
    return "too large: " + size + ", where the game takes at most " +
           std::to_string(largestPictureSide) + " pixels a side and " +
           std::to_string(largestPictureBytes / (1024 * 1024)) + " MiB decoded";
  }
  return std::nullopt;
}

bool takesDoublePicture(std::int64_t width, std::int64_t height, std::int64_t doubleWidth,
                        std::int64_t doubleHeight) {
  if (pictureSizeProblem(width, height) || pictureSizeProblem(doubleWidth, doubleHeight)) return false;
  // For example, 300 × 200 takes 600 × 400 but not 600 × 401.
  return doubleWidth == 2 * width && doubleHeight == 2 * height;
}

bool drawsDoublePictures(double devicePixelsPerCanvasPixel) { return devicePixelsPerCanvasPixel > 1; }

}  // namespace nuukan
