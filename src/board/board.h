#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace nuukan {

constexpr int boardSize = 12;
constexpr int wordLength = 4;

// Letters are single katakana code points, so a board reads naturally in
// tests: U"ヌーカン" is the word, one char32_t a letter.
using Letter = char32_t;
constexpr std::u32string_view targetWord = U"ヌーカン";
// The word's own four letters and the decoy ソ, which looks like ン.
constexpr std::array<Letter, 5> letterPool = {U'ヌ', U'ー', U'カ', U'ン', U'ソ'};

enum class Mark : std::uint8_t {
  unmarked = 0,
  marked = 1,  // clicked by the player
  scored = 2,  // part of a copy that already scored
};

// Both grids are indexed column first: table[x][y] is the letter of cell
// (x, y). They are empty until the first deal.
using LetterGrid = std::vector<std::array<Letter, boardSize>>;
using MarkGrid = std::vector<std::array<Mark, boardSize>>;

using Random = std::mt19937;

// Deals a fresh board: new grids of random pool letters, every mark cleared,
// then two copies of the word written over them.
void makeTable(LetterGrid& table, MarkGrid& pressed, Random& random);

// Writes one copy of the word at a random place, across or down, over
// whatever letters were there.
void putnu(LetterGrid& table, Random& random);

// Scores every copy whose four cells are all marked by the player, and makes
// its cells scored so that it never scores again. Returns the copies scored.
int pointCheck(const LetterGrid& table, MarkGrid& pressed);

}  // namespace nuukan
