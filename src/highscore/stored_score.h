#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace nuukan {

// The store reads the file every frame, so a file grown huge by accident must
// not stall a frame: at most this many bytes are read. A longer file is not
// taken for a score of 0 but left alone, since what it holds is unknown.
inline constexpr std::size_t highScoreReadLimit = 64 * 1024;

// The score held by the high-score file's bytes: decimal digits with an
// optional sign, white space of any length around them and a UTF-8 BOM before
// them. Full-width digits, signs and spaces, as a Japanese input method types
// them, count as their ASCII forms, in UTF-8 or in Shift_JIS (what Notepad
// saves as "ANSI" on a Japanese Windows). Empty when the bytes hold anything
// else or are longer than highScoreReadLimit. Numbers past the int range
// saturate to INT_MIN or INT_MAX.
std::optional<int> parseStoredScore(std::string_view contents);

}  // namespace nuukan
