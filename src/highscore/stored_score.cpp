#include "highscore/stored_score.h"

#include <algorithm>
#include <climits>

namespace nuukan {

namespace {

// Someone editing the file by hand in Notepad may save it with a BOM; the
// digits after it are still plainly the score, so it is tolerated.
constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view asciiWhiteSpace = " \t\n\v\f\r";

struct WideForm {
  std::string_view bytes;
  char ascii;
};

// The full-width forms, in UTF-8 and in Shift_JIS. No Shift_JIS pair is valid
// UTF-8 (each begins with a lone continuation byte), so the two cannot be
// mistaken for each other.
constexpr WideForm wideForms[] = {
    {"\xEF\xBC\x90", '0'}, {"\xEF\xBC\x91", '1'}, {"\xEF\xBC\x92", '2'}, {"\xEF\xBC\x93", '3'},
    {"\xEF\xBC\x94", '4'}, {"\xEF\xBC\x95", '5'}, {"\xEF\xBC\x96", '6'}, {"\xEF\xBC\x97", '7'},
    {"\xEF\xBC\x98", '8'}, {"\xEF\xBC\x99", '9'}, {"\xEF\xBC\x8B", '+'}, {"\xEF\xBC\x8D", '-'},
    {"\xE3\x80\x80", ' '},
    {"\x82\x4F", '0'},     {"\x82\x50", '1'},     {"\x82\x51", '2'},     {"\x82\x52", '3'},
    {"\x82\x53", '4'},     {"\x82\x54", '5'},     {"\x82\x55", '6'},     {"\x82\x56", '7'},
    {"\x82\x57", '8'},     {"\x82\x58", '9'},     {"\x81\x7B", '+'},     {"\x81\x7C", '-'},
    {"\x81\x40", ' '},
};

// Takes one character off the front of `text` and gives the ASCII character
// it stands for; any other byte is given as it is, and reads as no score.
char takeCharacter(std::string_view& text) {
  const auto first = static_cast<unsigned char>(text.front());
  if (first >= 0x80) {
    for (const WideForm& form : wideForms) {
      if (text.starts_with(form.bytes)) {
        text.remove_prefix(form.bytes.size());
        return form.ascii;
      }
    }
  }
  text.remove_prefix(1);
  return static_cast<char>(first);
}

bool isWhiteSpace(char c) { return asciiWhiteSpace.find(c) != std::string_view::npos; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Numbers past the int range saturate rather than fail: a too-large stored
// score must still beat every round so that it is never overwritten.
std::optional<int> parseWholeNumber(std::string_view text) {
  if (text.starts_with(utf8Bom)) text.remove_prefix(utf8Bom.size());
  constexpr long long saturation = static_cast<long long>(INT_MAX) + 1;
  enum class Expect { leadingSpaceOrSign, firstDigit, digits, trailingSpace };
  Expect expect = Expect::leadingSpaceOrSign;
  bool negative = false;
  long long magnitude = 0;
  while (!text.empty()) {
    const char c = takeCharacter(text);
    switch (expect) {
      case Expect::leadingSpaceOrSign:
        if (isWhiteSpace(c)) continue;
        expect = Expect::firstDigit;
        if (c == '+' || c == '-') {
          negative = c == '-';
          continue;
        }
        [[fallthrough]];
      case Expect::firstDigit:
        if (!isDigit(c)) return std::nullopt;
        expect = Expect::digits;
        [[fallthrough]];
      case Expect::digits:
        if (isDigit(c)) {
          magnitude = std::min(magnitude * 10 + (c - '0'), saturation);
          continue;
        }
        expect = Expect::trailingSpace;
        [[fallthrough]];
      case Expect::trailingSpace:
        if (!isWhiteSpace(c)) return std::nullopt;
        continue;
    }
  }
  if (expect == Expect::leadingSpaceOrSign || expect == Expect::firstDigit) return std::nullopt;
  if (negative) return static_cast<int>(-magnitude);
  return static_cast<int>(std::min<long long>(magnitude, INT_MAX));
}

}  // namespace

std::optional<int> parseStoredScore(std::string_view contents) {
  if (contents.size() > highScoreReadLimit) return std::nullopt;
  return parseWholeNumber(contents);
}

}  // namespace nuukan
