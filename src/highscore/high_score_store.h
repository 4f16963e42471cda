#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "highscore/stored_score.h"

namespace nuukan {

// Where the high-score file goes.
struct HighScorePlace {
  HighScorePlace(std::filesystem::path file, std::filesystem::path home = {})
      : file(std::move(file)), home(std::move(home)) {}
  bool operator==(const HighScorePlace&) const = default;

  std::filesystem::path file;
  // The folder the player's account names (the home folder, or the drive on
  // Windows). The store makes the missing folders between it and the file but
  // never this one: a home that is not there is a mistake to report, not a
  // folder to make. Empty: every missing folder is made.
  std::filesystem::path home;
};

// The score file and the files beside it that the store uses: the lock every
// copy takes, and the temporary file a new score is written to first.
struct ScoreFiles {
  explicit ScoreFiles(const std::filesystem::path& score);
  std::filesystem::path score, folder, lock, temporary;
};

// Keeps the best score in one small text file holding its decimal digits.
// Every call opens, reads and closes the file again, so other copies of the
// game see each other's scores; nothing is held open between calls. Copies
// take turns through a lock file beside the score, so that none replaces a
// score another has just saved. No call throws: a file that cannot be used is
// reported once per distinct failure on `errors` and the game goes on without
// it.
class HighScoreStore {
 public:
  // Puts the bytes into the open file and says how many went out. Tests swap
  // in one that fails, to show a failed write leaves the old score intact.
  using ContentWriter = std::function<std::size_t(std::FILE*, std::string_view)>;

  // `place` is empty when no place for the file could be found (no home
  // folder): then nothing is read or written and that is reported once.
  explicit HighScoreStore(std::optional<HighScorePlace> place, std::ostream& errors = std::cerr);
  HighScoreStore(std::optional<HighScorePlace> place, std::ostream& errors,
                 ContentWriter writeContent);

  // The stored high score; creates the folder and a file holding "0" when
  // absent. A file not holding a whole number counts as 0, one holding a
  // number past the int range as INT_MAX.
  int getHigh();

  // Offers a round's score (>= 0) and returns the high score after the offer.
  // The file is written only when the offer beats what it holds.
  int setHigh(int point);

  // True when the last offer beat the stored score but is not in the file: the
  // disk is full, the file read-only or unknown, or another copy kept the
  // lock too long. The next offer tries again.
  bool couldNotSave() const { return couldNotSave_; }

 private:
  struct Stored {
    int value = 0;
    // False when the file could not be read or made: its score is unknown,
    // so writing over it might lower it.
    bool known = false;
  };

  Stored readAndOffer(std::optional<int> offer);
  const ScoreFiles* followLinks();
  bool makeFolder(const std::filesystem::path& folder);
  Stored readWithoutWriting(const std::filesystem::path& target);
  Stored readExisting(const std::filesystem::path& target, const std::filesystem::file_status& status,
                      const std::error_code& lookUp);
  Stored createWithZero(const ScoreFiles& files);
  bool mayReplace(const std::filesystem::path& target, const std::filesystem::file_status& status);
  bool writeThroughTemporary(const ScoreFiles& files, std::string_view digits, bool toDisk);
  void reportOnce(const std::string& what, const std::filesystem::path& where,
                  const std::string& reason);

  std::optional<HighScorePlace> place_;
  std::optional<ScoreFiles> files_;   // for the file itself
  std::optional<ScoreFiles> linked_;  // for where it leads, when it is a link
  std::ostream& errors_;
  ContentWriter writeContent_;
  std::set<std::string> reported_;
  std::vector<char> readBuffer_;
  bool couldNotSave_ = false;
};

// Lets tests supply the environment; returns the variable's value or null.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The game's default file: on Windows exactly "C:\dorozeroda\high.txt";
// elsewhere $XDG_DATA_HOME/dorozeroda/high.txt, or
// $HOME/.local/share/dorozeroda/high.txt when XDG_DATA_HOME is unset, empty or
// not an absolute path. The folder the variable names is the place's home.
// Empty when neither gives a place. Only these two variables are read.
std::optional<HighScorePlace> defaultHighScorePath();
std::optional<HighScorePlace> defaultHighScorePath(const EnvironmentLookup& lookup);

}  // namespace nuukan
