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

}  // namespace nuukan
