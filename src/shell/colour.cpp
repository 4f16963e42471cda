/*
 * Turns the colour names the screens write into 8-bit RGB. Three names are fixed, and '#' is
 * followed by hex digits at one or two a channel; anything else yields nothing.
 */
#include "shell/colour.h"

namespace nuukan {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The hex digits after '#', one or two a channel.
std::optional<Rgb> parseHex(std::string_view digits) {
  // Only 3 or 6 digits pass. Four digits give perChannel 1, but 1 × 3 ≠ 4; seven give 2, but 6 ≠
  // 7; none give 0.
  const std::size_t perChannel = digits.size() / 3;
  if ((perChannel != 1 && perChannel != 2) || digits.size() != perChannel * 3) return std::nullopt;
  int channels[3];
  for (int channel = 0; channel < 3; ++channel) {
    int value = 0;
    for (std::size_t i = 0; i < perChannel; ++i) {
      const int digit = hexDigit(digits[channel * perChannel + i]);
      // Any character that is not a hex digit rejects the whole name, rather than producing a
      // partial colour.
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    // "#888" is "#888888".
    channels[channel] = perChannel == 1 ? value * 17 : value;
  }
  // Each value is at most 15 × 17 = 255 or 0xFF = 255, so the casts to 8 bits lose nothing.
  return Rgb{static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
             static_cast<std::uint8_t>(channels[2])};
}

}  // namespace

std::optional<Rgb> parseColour(std::string_view name) {
  if (name == "white") return Rgb{255, 255, 255};
  if (name == "black") return Rgb{0, 0, 0};
  if (name == "red") return Rgb{255, 0, 0};
  if (!name.empty() && name.front() == '#') return parseHex(name.substr(1));
  return std::nullopt;
}

// An unparsed name falls back to Rgb{}, whose channels are all 0, which is black.
Rgb colourOf(std::string_view name) { return parseColour(name).value_or(Rgb{}); }

}  // namespace nuukan
