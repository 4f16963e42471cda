#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "highscore/stored_score.h"

namespace nuukan::fuzzing {

// What must hold for any bytes found in the high-score file. Returns what
// broke, or an empty string. Shared by the fuzzer and the corpus replay.
// Whether the bytes hold a digit, in ASCII or full width (UTF-8, UTF-16 or
// Shift_JIS).
inline bool holdsDigit(std::string_view contents) {
  for (std::size_t i = 0; i < contents.size(); ++i) {
    const auto byte = static_cast<unsigned char>(contents[i]);
    if (byte >= '0' && byte <= '9') return true;
    const auto next = i + 1 < contents.size() ? static_cast<unsigned char>(contents[i + 1]) : 0;
    const auto third = i + 2 < contents.size() ? static_cast<unsigned char>(contents[i + 2]) : 0;
    if (byte == 0xEF && next == 0xBC && third >= 0x90 && third <= 0x99) return true;
    if (byte == 0x82 && next >= 0x4F && next <= 0x58) return true;
    if (byte >= 0x10 && byte <= 0x19 && next == 0xFF) return true;
    if (byte == 0xFF && next >= 0x10 && next <= 0x19) return true;
  }
  return false;
}

// The same digits as a Japanese input method types them.
inline std::string fullWidth(std::string_view asciiDigits) {
  std::string wide;
  for (const char digit : asciiDigits) {
    wide += "\xEF\xBC";
    wide += static_cast<char>(0x90 + (digit - '0'));
  }
  return wide;
}

inline std::string storedScoreFault(std::string_view contents) {
  constexpr std::string_view digits = "0123456789";
  const std::optional<int> score = parseStoredScore(contents);
  const bool plainDigits = !contents.empty() && contents.size() <= 9 &&
                           contents.find_first_not_of(digits) == std::string_view::npos;
  if (plainDigits && parseStoredScore(fullWidth(contents)) != score) {
    return "full-width digits read differently";
  }
  if (!score) return plainDigits ? "plain digits were refused" : "";
  if (contents.size() > highScoreReadLimit) return "read past the limit";
  if (!holdsDigit(contents)) return "a score from no digit";
  // What the store writes back must read as the same score.
  if (parseStoredScore(std::to_string(*score)) != score) return "the score does not read back";
  // Trailing white space is allowed, trailing text is not, in the bytes'
  // own encoding.
  const auto inEncoding = [contents](char c) {
    if (contents.starts_with("\xFF\xFE")) return std::string{c, '\0'};
    if (contents.starts_with("\xFE\xFF")) return std::string{'\0', c};
    return std::string{c};
  };
  if (contents.size() + 1 < highScoreReadLimit) {
    if (parseStoredScore(std::string(contents) + inEncoding('\n')) != score) {
      return "a line end changed it";
    }
    if (parseStoredScore(std::string(contents) + inEncoding('x'))) return "trailing text was accepted";
  }
  if (holdsNoScoreYet(contents)) return "a score that also holds no score";
  return {};
}

}  // namespace nuukan::fuzzing
