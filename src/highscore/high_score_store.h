#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "highscore/error_lines.h"
#include "highscore/retry_back_off.h"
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
// copy takes, and the temporary file a new score is written to first while
// the lock is held. Where high.txt is a link, the score is its target's, and
// the lock stays beside the link, in the game's own folder.
struct ScoreFiles {
  explicit ScoreFiles(const std::filesystem::path& score);
  std::filesystem::path score, folder, lock, temporary;
};

// The calls through which the store reaches the disk and the clock. Tests
// swap in ones that fail, or a clock they step, to show what the store does
// then; any left empty are the real ones.
struct HighScoreSystem {
  // Puts the bytes into the open file and says how many went out.
  using ContentWriter = std::function<std::size_t(std::FILE*, std::string_view)>;
  // Puts the file `from` in the place of `to`; says why not, or nothing.
  using Replace =
      std::function<std::string(const std::filesystem::path& from, const std::filesystem::path& to)>;
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // Why locking fails, as on a file system without locks; empty to lock.
  using LockRefusal = std::function<std::string()>;

  ContentWriter writeContent;
  Replace replace;
  Clock now;
  LockRefusal refuseLock;
};

// Keeps the best score in one small text file holding its decimal digits.
// Every call opens, reads and closes the file again, so other copies of the
// game see each other's scores; nothing is held open between calls. Copies
// take turns through a lock file beside the score, so that none replaces a
// score another has just saved; where locking fails, each copy checks after
// its replace that its score is what the file holds. No call throws: a file
// that cannot be used is reported once per distinct failure on `errors` and
// the game goes on without it.
class HighScoreStore {
 public:
  using ContentWriter = HighScoreSystem::ContentWriter;

  // `place` is empty when no place for the file could be found (no home
  // folder): then nothing is read or written and that is reported once.
  explicit HighScoreStore(std::optional<HighScorePlace> place, ErrorLines errors = toStandardError);
  HighScoreStore(std::optional<HighScorePlace> place, ErrorLines errors, ContentWriter writeContent);
  HighScoreStore(std::optional<HighScorePlace> place, ErrorLines errors, HighScoreSystem system);

  // The stored high score; creates the folder and a file holding "0" when
  // absent. A file not holding a whole number counts as 0 but is never
  // written over (unless it holds nothing but white space); one holding a
  // number past the int range counts as INT_MAX.
  int getHigh();

  // Offers a round's score (>= 0) and returns the high score after the offer.
  // The file is written only when the offer beats what it holds. After a
  // failed write the next waits, longer after each failure, so a disk that
  // keeps refusing is not hammered on every frame.
  int setHigh(int point);

  // True when the last offer beat the stored score but is not in the file: the
  // disk is full, the file read-only or holding something else, another copy
  // kept the lock too long or put a lower score over it; or the lasting copy
  // kept elsewhere was refused (below). The next offer tries again.
  bool couldNotSave() const { return couldNotSave_ || lastingCopyRefused_; }

  // Where the file does not outlive the program (the page keeps it in
  // memory), the high score counts as unsaved while the place that does
  // outlive it refuses it.
  void setLastingCopyRefused(bool refused) { lastingCopyRefused_ = refused; }

 private:
  struct Stored {
    int value = 0;
    // False when the file could not be read or made, or holds something
    // other than a score: writing over it might lower it or lose it.
    bool known = false;
  };
  // Overtaken: another copy changed the file meanwhile; it is read again.
  enum class Written { saved, failed, overtaken };

  Stored readAndOffer(std::optional<int> offer);
  // `guarded`: the lock held keeps other copies from the file's one fixed
  // temporary name; otherwise each write has a temporary of its own.
  Stored offerTo(const ScoreFiles& files, std::optional<int> offer, bool guarded);
  const ScoreFiles* followLinks();
  bool makeFolder(const std::filesystem::path& folder);
  Stored readWithoutWriting(const std::filesystem::path& target);
  Stored readExisting(const std::filesystem::path& target, const std::filesystem::file_status& status,
                      const std::error_code& lookUp);
  bool createWithZero(const ScoreFiles& files, bool guarded);
  bool mayReplace(const std::filesystem::path& target, const std::filesystem::file_status& status);
  Written replaceWith(const ScoreFiles& files, int score, std::filesystem::perms kept, bool guarded);
  bool writeTemporary(const std::filesystem::path& temporary, const std::filesystem::path& target,
                      std::string_view digits, bool toDisk, bool checked);
  bool holdsExactly(const std::filesystem::path& file, std::string_view bytes);
  bool mayWrite();
  void wrote(bool worked);
  void reportOnce(const std::string& what, const std::filesystem::path& where,
                  const std::string& reason);

  std::optional<HighScorePlace> place_;
  std::optional<ScoreFiles> files_;   // for the file itself
  std::optional<ScoreFiles> linked_;  // for where it leads, when it is a link
  ErrorLines errors_;
  HighScoreSystem system_;
  RetryBackOff backOff_;
  std::set<std::string> reported_;
  std::vector<char> readBuffer_;
  bool couldNotSave_ = false;
  bool lastingCopyRefused_ = false;
};

// Lets tests supply the environment; returns the variable's value or null.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The game's default file: on Windows exactly "C:\dorozeroda\high.txt";
// elsewhere $XDG_DATA_HOME/dorozeroda/high.txt, or
// $HOME/.local/share/dorozeroda/high.txt when XDG_DATA_HOME is unset, empty or
// not an absolute path. The place's home is $HOME, or, for an XDG_DATA_HOME
// outside it, the folder that holds XDG_DATA_HOME: the folders below it are
// made when missing, that one never. Empty when neither gives a place. Only
// these two variables are read.
std::optional<HighScorePlace> defaultHighScorePath();
std::optional<HighScorePlace> defaultHighScorePath(const EnvironmentLookup& lookup);

}  // namespace nuukan
