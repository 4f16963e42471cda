#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "highscore/stored_score.h"

namespace nuukan::fuzzing {

// What must hold for any bytes found in the high-score file. Returns what
// broke, or an empty string. Shared by the fuzzer and the corpus replay.
inline std::string storedScoreFault(std::string_view contents) {
  constexpr std::string_view digits = "0123456789";
  const std::optional<int> score = parseStoredScore(contents);
  if (!score) {
    const bool plainDigits = !contents.empty() && contents.size() <= 9 &&
                             contents.find_first_not_of(digits) == std::string_view::npos;
    return plainDigits ? "plain digits were refused" : "";
  }
  if (contents.size() > highScoreReadLimit) return "read past the limit";
  if (contents.find_first_of(digits) == std::string_view::npos) return "a score from no digit";
  // What the store writes back must read as the same score.
  if (parseStoredScore(std::to_string(*score)) != score) return "the score does not read back";
  // Trailing white space is allowed, trailing text is not.
  if (contents.size() < highScoreReadLimit) {
    if (parseStoredScore(std::string(contents) + "\n") != score) return "a line end changed it";
    if (parseStoredScore(std::string(contents) + "x")) return "trailing text was accepted";
  }
  return {};
}

}  // namespace nuukan::fuzzing
