#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nuukan {

// Every string the page draws with gets a number once; only strings not yet
// handed to the page cross over again, so a frame that draws the same texts
// as the last one sends no text at all.
class StringTable {
 public:
  int idOf(std::string_view string);

  // The strings numbered since the last takeFresh(), in number order: their
  // UTF-8 bytes end to end and the length of each.
  void takeFresh();
  const std::vector<char>& freshBytes() const { return freshBytes_; }
  const std::vector<std::int32_t>& freshLengths() const { return freshLengths_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, Hash, std::equal_to<>> ids_;
  std::vector<std::string_view> pending_;
  std::vector<char> freshBytes_;
  std::vector<std::int32_t> freshLengths_;
};

}  // namespace nuukan
