#include "highscore/stored_score.h"

#include <algorithm>
#include <climits>

namespace nuukan {

namespace {

// Someone editing the file by hand in Notepad may save it with a BOM; the
// digits after it are still plainly the score, so it is tolerated.
constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view whiteSpace = " \t\n\v\f\r";

std::string_view trimWhiteSpace(std::string_view text) {
  const auto first = text.find_first_not_of(whiteSpace);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(whiteSpace);
  return text.substr(first, last - first + 1);
}

// Numbers past the int range saturate rather than fail: a too-large stored
// score must still beat every round so that it is never overwritten.
std::optional<int> parseWholeNumber(std::string_view text) {
  if (text.starts_with(utf8Bom)) text.remove_prefix(utf8Bom.size());
  text = trimWhiteSpace(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  constexpr long long saturation = static_cast<long long>(INT_MAX) + 1;
  long long magnitude = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return std::nullopt;
    magnitude = std::min(magnitude * 10 + (digit - '0'), saturation);
  }
  if (negative) return static_cast<int>(-magnitude);
  return static_cast<int>(std::min<long long>(magnitude, INT_MAX));
}

}  // namespace

std::optional<int> parseStoredScore(std::string_view contents) {
  if (contents.size() > highScoreReadLimit) return std::nullopt;
  return parseWholeNumber(contents);
}

}  // namespace nuukan
