#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace nuukan {

// An sRGB colour, 8 bits a channel.
struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

// The colours the screens write: "white", "black", "red", "#RGB" and
// "#RRGGBB". Nothing for any other text, so that a painter never guesses.
std::optional<Rgb> parseColour(std::string_view name);

// What a painter fills with: black for a name the screens never write, as a
// toolkit does, though every colour drawn is known to parse.
Rgb colourOf(std::string_view name);

}  // namespace nuukan
