#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "highscore/stored_score.h"

namespace nuukan {

// Keeps the best score in one small text file holding its decimal digits.
// Every call opens, reads and closes the file again, so other copies of the
// game see each other's scores; nothing is held open between calls. No call
// throws: a file that cannot be used is reported once per distinct failure on
// `errors` and the game goes on without it.
class HighScoreStore {
 public:
  // Puts the bytes into the open file and says how many went out. Tests swap
  // in one that fails, to show a failed write leaves the old score intact.
  using ContentWriter = std::function<std::size_t(std::FILE*, std::string_view)>;

  // `file` is empty when no place for the file could be found (no home
  // folder): then nothing is read or written and that is reported once.
  explicit HighScoreStore(std::optional<std::filesystem::path> file,
                          std::ostream& errors = std::cerr);
  HighScoreStore(std::optional<std::filesystem::path> file, std::ostream& errors,
                 ContentWriter writeContent);

  // The stored high score; creates the folder and a file holding "0" when
  // absent. A file not holding a whole number counts as 0, one holding a
  // number past the int range as INT_MAX.
  int getHigh();

  // Offers a round's score (>= 0) and returns the high score after the offer.
  // The file is written only when the offer beats what it holds.
  int setHigh(int point);

 private:
  struct Stored {
    int value = 0;
    // False when the file could not be read or made: its score is unknown,
    // so writing over it might lower it.
    bool known = false;
  };

  Stored readOrCreate();
  Stored readExisting();
  Stored createWithZero();
  void replaceContent(const std::string& digits);
  std::FILE* openTemporary(std::filesystem::path& temporary);
  void reportOnce(const std::string& what, const std::filesystem::path& where,
                  const std::string& reason);

  std::optional<std::filesystem::path> file_;
  std::ostream& errors_;
  ContentWriter writeContent_;
  std::set<std::string> reported_;
  std::minstd_rand temporaryNames_;
};

// Lets tests supply the environment; returns the variable's value or null.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The game's default file: on Windows exactly "C:\dorozeroda\high.txt";
// elsewhere $XDG_DATA_HOME/dorozeroda/high.txt, or
// $HOME/.local/share/dorozeroda/high.txt when XDG_DATA_HOME is unset, empty or
// not an absolute path. Empty when neither gives a place. Only these two
// variables are read.
std::optional<std::filesystem::path> defaultHighScorePath();
std::optional<std::filesystem::path> defaultHighScorePath(const EnvironmentLookup& lookup);

}  // namespace nuukan
