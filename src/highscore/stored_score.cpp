#include "highscore/stored_score.h"

#include <algorithm>
#include <climits>

namespace nuukan {

namespace {

// Someone editing the file by hand in Notepad may save it with a BOM, or as
// "Unicode" (UTF-16 after a BOM); the digits are still plainly the score.
constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view utf16LittleEndianBom = "\xFF\xFE";
constexpr std::string_view utf16BigEndianBom = "\xFE\xFF";

enum class Encoding { bytes, utf16LittleEndian, utf16BigEndian };

// Stands for bytes that are no character at all; never part of a score.
constexpr char32_t notACharacter = 0xFFFFFFFF;
constexpr char32_t fullWidthZero = 0xFF10;
constexpr char32_t fullWidthPlus = 0xFF0B;
constexpr char32_t fullWidthMinus = 0xFF0D;
constexpr char32_t ideographicSpace = 0x3000;
// Old tools end a text file with Ctrl-Z, the end-of-file mark of CP/M and DOS.
constexpr char32_t endOfFileMark = 0x1A;

struct ShiftJisForm {
  std::string_view bytes;
  char32_t character;
};

// The full-width forms in Shift_JIS. No Shift_JIS pair is valid UTF-8 (each
// begins with a lone continuation byte), so the two cannot be mistaken for
// each other.
constexpr ShiftJisForm shiftJisForms[] = {
    {"\x82\x4F", fullWidthZero + 0}, {"\x82\x50", fullWidthZero + 1},
    {"\x82\x51", fullWidthZero + 2}, {"\x82\x52", fullWidthZero + 3},
    {"\x82\x53", fullWidthZero + 4}, {"\x82\x54", fullWidthZero + 5},
    {"\x82\x55", fullWidthZero + 6}, {"\x82\x56", fullWidthZero + 7},
    {"\x82\x57", fullWidthZero + 8}, {"\x82\x58", fullWidthZero + 9},
    {"\x81\x7B", fullWidthPlus},     {"\x81\x7C", fullWidthMinus},
    {"\x81\x40", ideographicSpace},
};

unsigned byteAt(std::string_view text, std::size_t at) {
  return static_cast<unsigned char>(text[at]);
}

// One UTF-8 sequence off the front of `text`, or notACharacter when the
// bytes there are not one (overlong forms included, so that no odd spelling
// of a digit passes).
char32_t takeUtf8(std::string_view& text) {
  const unsigned first = byteAt(text, 0);
  std::size_t length = 0;
  char32_t character = 0;
  char32_t least = 0;
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2, character = first & 0x1F, least = 0x80;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3, character = first & 0x0F, least = 0x800;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4, character = first & 0x07, least = 0x10000;
  }
  if (length == 0 || text.size() < length) return notACharacter;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned next = byteAt(text, i);
    if ((next & 0xC0) != 0x80) return notACharacter;
    character = (character << 6) | (next & 0x3F);
  }
  if (character < least || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
    return notACharacter;
  }
  text.remove_prefix(length);
  return character;
}

char32_t takeByteCharacter(std::string_view& text) {
  const unsigned first = byteAt(text, 0);
  if (first < 0x80) {
    text.remove_prefix(1);
    return first;
  }
  if (const char32_t character = takeUtf8(text); character != notACharacter) return character;
  for (const ShiftJisForm& form : shiftJisForms) {
    if (text.starts_with(form.bytes)) {
      text.remove_prefix(form.bytes.size());
      return form.character;
    }
  }
  text.remove_prefix(1);
  return notACharacter;
}

// Surrogate pairs need not be joined: nothing outside the Basic Multilingual
// Plane is part of a score, and a lone surrogate is no character either way.
char32_t takeUtf16Unit(std::string_view& text, Encoding encoding) {
  if (text.size() < 2) {
    text = {};
    return notACharacter;
  }
  const unsigned low = byteAt(text, encoding == Encoding::utf16LittleEndian ? 0 : 1);
  const unsigned high = byteAt(text, encoding == Encoding::utf16LittleEndian ? 1 : 0);
  text.remove_prefix(2);
  const char32_t unit = (high << 8) | low;
  return unit >= 0xD800 && unit <= 0xDFFF ? notACharacter : unit;
}

// The file's characters one by one, in whichever encoding its first bytes
// name.
class Characters {
 public:
  explicit Characters(std::string_view contents) : text_(contents) {
    if (text_.starts_with(utf8Bom)) {
      text_.remove_prefix(utf8Bom.size());
    } else if (text_.starts_with(utf16LittleEndianBom)) {
      text_.remove_prefix(2), encoding_ = Encoding::utf16LittleEndian;
    } else if (text_.starts_with(utf16BigEndianBom)) {
      text_.remove_prefix(2), encoding_ = Encoding::utf16BigEndian;
    }
  }
  bool empty() const { return text_.empty(); }
  char32_t take() {
    return encoding_ == Encoding::bytes ? takeByteCharacter(text_) : takeUtf16Unit(text_, encoding_);
  }

 private:
  std::string_view text_;
  Encoding encoding_ = Encoding::bytes;
};

// Unicode's White_Space characters.
bool isWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == ideographicSpace;
}

bool isPadding(char32_t c) { return isWhiteSpace(c) || c == 0; }

std::optional<int> digitValue(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= fullWidthZero && c <= fullWidthZero + 9) return static_cast<int>(c - fullWidthZero);
  return std::nullopt;
}

bool isPlus(char32_t c) { return c == '+' || c == fullWidthPlus; }
bool isMinus(char32_t c) { return c == '-' || c == fullWidthMinus; }

// Numbers past the int range saturate rather than fail: a too-large stored
// score must still beat every round so that it is never overwritten.
std::optional<int> parseWholeNumber(Characters characters) {
  constexpr long long saturation = static_cast<long long>(INT_MAX) + 1;
  enum class Expect { leadingSpaceOrSign, firstDigit, digits, trailingSpace };
  Expect expect = Expect::leadingSpaceOrSign;
  bool negative = false;
  long long magnitude = 0;
  while (!characters.empty()) {
    const char32_t c = characters.take();
    switch (expect) {
      case Expect::leadingSpaceOrSign:
        if (isPadding(c)) continue;
        expect = Expect::firstDigit;
        if (isPlus(c) || isMinus(c)) {
          negative = isMinus(c);
          continue;
        }
        [[fallthrough]];
      case Expect::firstDigit:
        if (!digitValue(c)) return std::nullopt;
        expect = Expect::digits;
        [[fallthrough]];
      case Expect::digits:
        if (const auto digit = digitValue(c)) {
          magnitude = std::min(magnitude * 10 + *digit, saturation);
          continue;
        }
        expect = Expect::trailingSpace;
        [[fallthrough]];
      case Expect::trailingSpace:
        if (!isPadding(c) && c != endOfFileMark) return std::nullopt;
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
  return parseWholeNumber(Characters(contents));
}

bool holdsNoScoreYet(std::string_view contents) {
  if (contents.size() > highScoreReadLimit) return false;
  Characters characters(contents);
  while (!characters.empty()) {
    if (!isPadding(characters.take())) return false;
  }
  return true;
}

}  // namespace nuukan
