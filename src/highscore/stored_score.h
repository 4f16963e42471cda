#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace nuukan {

// The store reads the file every frame, so a file grown huge by accident must
// not stall a frame: at most this many bytes are read, and a longer file
// counts as not holding a whole number.
inline constexpr std::size_t highScoreReadLimit = 4096;

// The score held by the high-score file's bytes: decimal digits with an
// optional sign, white space around them and a UTF-8 BOM before them. Empty
// when the bytes hold anything else or are longer than highScoreReadLimit.
// Numbers past the int range saturate to INT_MIN or INT_MAX.
std::optional<int> parseStoredScore(std::string_view contents);

}  // namespace nuukan
