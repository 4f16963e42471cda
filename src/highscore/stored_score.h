#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace nuukan {

// The store reads the file every frame, so a file grown huge by accident must
// not stall a frame: at most this many bytes are read. A longer file is not
// taken for a score of 0 but left alone, since what it holds is unknown.
inline constexpr std::size_t highScoreReadLimit = 64 * 1024;

// The score held by the high-score file's bytes (or by the browser's stored
// value): decimal digits with an optional sign, Unicode white space of any
// length around them, NULs around them and Ctrl-Z marks after them, as editors
// and old tools leave them. The bytes are UTF-8, with or without a BOM, or
// UTF-16 in either byte order after its BOM, as Notepad saves "Unicode".
// Full-width digits, signs and spaces, as a Japanese input method types them,
// count as their ASCII forms, in these encodings and in Shift_JIS (what
// Notepad saves as "ANSI" on a Japanese Windows). Empty when the bytes hold
// anything else or are longer than highScoreReadLimit. Numbers past the int
// range saturate to INT_MIN or INT_MAX.
std::optional<int> parseStoredScore(std::string_view contents);

// True for bytes holding no score yet: nothing at all, or only white space
// and NULs, as a file just made or emptied by a crash holds. Such a file
// counts as 0 and may be written over; any other bytes that are not a score
// are the player's, and are never written over.
bool holdsNoScoreYet(std::string_view contents);

}  // namespace nuukan
