#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace nuukan {

// The largest picture the game will decode. Its own pictures are a few
// hundred pixels a side; anything near these figures is a wrong file, and
// decoding a 20,000-pixel square would take gigabytes and many seconds
// before the window opens. Every front end asks before it decodes.
inline constexpr std::int64_t largestPictureSide = 4096;
inline constexpr std::int64_t largestPictureBytes = 16 * 1024 * 1024;  // decoded, 4 bytes a pixel

// Why a picture of this size is refused, in words for the error line; nullopt
// when the game takes it.
std::optional<std::string> pictureSizeProblem(std::int64_t width, std::int64_t height);

// Whether a picture's 2 × file, of doubleWidth × doubleHeight, may be drawn
// in place of its 1 × file of width × height: only when it is exactly twice
// as large both ways, so that it covers the very canvas pixels the 1 × one
// does (its size sets the layout), and within the limits above. Any other
// 2 × file is passed over and the 1 × picture enlarged, as where there is none.
bool takesDoublePicture(std::int64_t width, std::int64_t height, std::int64_t doubleWidth,
                        std::int64_t doubleHeight);

// Whether a canvas drawn at this many device pixels per canvas pixel draws
// its pictures from their 2 × files: at any scale above 1, since shrinking
// the finer picture loses less than enlarging the coarser one.
bool drawsDoublePictures(double devicePixelsPerCanvasPixel);

}  // namespace nuukan
