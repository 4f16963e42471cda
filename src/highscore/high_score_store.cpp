#include "highscore/high_score_store.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <span>
#include <system_error>
#include <utility>

#include "highscore/file_lock.h"
#include "highscore/stored_score.h"
#include "highscore/whole_file.h"

namespace nuukan {

namespace fs = std::filesystem;

namespace {

// Another copy holds the lock for a read (microseconds) or a replace, whose
// sync to disk can take tens of milliseconds. Past this the frame goes on
// without writing and the next one tries again, so a copy stopped while
// holding the lock cannot freeze this one.
constexpr std::chrono::milliseconds lockPatience{50};

// C calls need not set errno, and a short write sets none at all.
std::string reasonFor(int error, const char* otherwise) {
  return error == 0 ? otherwise : std::generic_category().message(error);
}

constexpr const char* shortWrite = "not every byte was written";

std::size_t writeWithFwrite(std::FILE* file, std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), file);
}

// Writes, flushes and closes in one go so that every failure along the way
// counts: a full disk often shows only at the flush or the close.
bool writeAndClose(std::FILE* file, std::string_view bytes,
                   const HighScoreStore::ContentWriter& writeContent, bool toDisk) {
  errno = 0;
  bool written = writeContent(file, bytes) == bytes.size();
  written = written && std::fflush(file) == 0 && !std::ferror(file);
  written = written && (!toDisk || flushToDisk(file));
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}

fs::path folderOf(const fs::path& file) {
  const fs::path folder = file.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

fs::path besideWithSuffix(const fs::path& file, const char* suffix) {
  fs::path beside = file;
  beside += suffix;
  return beside;
}

}  // namespace

ScoreFiles::ScoreFiles(const fs::path& score)
    : score(score),
      folder(folderOf(score)),
      lock(besideWithSuffix(score, ".lock")),
      temporary(besideWithSuffix(score, ".tmp")) {}

namespace {

// Paths go into messages as they are: streaming a path would quote it, and on
// Windows double every backslash.
std::string shown(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

#ifndef _WIN32
std::optional<fs::path> absoluteFolder(const char* value) {
  if (value == nullptr || *value == '\0') return std::nullopt;
  fs::path folder(value);
  if (!folder.is_absolute()) return std::nullopt;
  return folder;
}
#endif

}  // namespace

HighScoreStore::HighScoreStore(std::optional<HighScorePlace> place, std::ostream& errors)
    : HighScoreStore(std::move(place), errors, writeWithFwrite) {}

HighScoreStore::HighScoreStore(std::optional<HighScorePlace> place, std::ostream& errors,
                               ContentWriter writeContent)
    : place_(std::move(place)), errors_(errors), writeContent_(std::move(writeContent)) {
  if (place_) files_.emplace(place_->file);
  if (!place_) {
    reportOnce("no home folder to keep the high score in, so scores are not kept", {}, "");
  }
}

int HighScoreStore::getHigh() { return readAndOffer(std::nullopt).value; }

int HighScoreStore::setHigh(int point) {
  const Stored now = readAndOffer(point);
  couldNotSave_ = point > (now.known ? now.value : 0);
  return std::max(now.value, point);
}

// Reads, compares and replaces with the lock held, so that what is compared
// is what is replaced: no other copy can save a better score in between.
HighScoreStore::Stored HighScoreStore::readAndOffer(std::optional<int> offer) {
  if (!place_) return {};
  const ScoreFiles* files = followLinks();
  if (files == nullptr || !makeFolder(files->folder)) return {};
  const fs::path& target = files->score;
  const fs::path& lockFile = files->lock;
  const FileLock lock(lockFile, lockPatience);
  if (lock.busy()) {
    reportOnce("waited in vain for another copy of the game to let go of", lockFile,
               "trying again later");
    return readWithoutWriting(target);
  }
  // Where locks do not work at all, going on unlocked still saves scores,
  // as the game did before it took turns.
  if (!lock.held()) reportOnce("cannot lock", lockFile, lock.failure() + "; going on without it");

  std::error_code error;
  const fs::file_status status = fs::status(target, error);
  if (status.type() == fs::file_type::not_found) {
    Stored created = createWithZero(*files);
    if (created.known && offer && *offer > 0 &&
        writeThroughTemporary(*files, std::to_string(*offer), true)) {
      created.value = *offer;
    }
    return created;
  }
  Stored stored = readExisting(target, status, error);
  if (stored.known && offer && stored.value < *offer && mayReplace(target, status) &&
      writeThroughTemporary(*files, std::to_string(*offer), true)) {
    stored.value = *offer;
  }
  return stored;
}

// A high.txt that is a link is the player's way of keeping the score
// elsewhere: the score is read and written where the link leads.
const ScoreFiles* HighScoreStore::followLinks() {
  const fs::path& file = place_->file;
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(file, error))) return &*files_;
  fs::path target = fs::canonical(file, error);
  if (!error) {
    if (!linked_ || linked_->score != target) linked_.emplace(target);
    return &*linked_;
  }
  if (error == std::errc::no_such_file_or_directory) {
    std::error_code ignored;
    reportOnce("cannot use", file,
               "it is a link to " + shown(fs::read_symlink(file, ignored)) +
                   ", which does not exist");
  } else {
    reportOnce("cannot follow the link", file, error.message());
  }
  return nullptr;
}

bool HighScoreStore::makeFolder(const fs::path& folder) {
  std::error_code error;
  if (fs::is_directory(folder, error)) return true;
  const fs::path& home = place_->home;
  if (!home.empty() && !fs::is_directory(home, error)) {
    const bool missing = !fs::exists(fs::symlink_status(home, error));
    reportOnce("no home folder", home,
               std::string(missing ? "it does not exist" : "it is not a folder") +
                   ", so scores are not kept");
    return false;
  }
  fs::create_directories(folder, error);
  if (error) {
    reportOnce("cannot create the folder", folder, error.message());
    return false;
  }
  return true;
}

// A replace is one rename, so the file can be read without the lock; only
// making or replacing it has to wait for it.
HighScoreStore::Stored HighScoreStore::readWithoutWriting(const fs::path& target) {
  std::error_code error;
  const fs::file_status status = fs::status(target, error);
  if (status.type() == fs::file_type::not_found) return {};
  return readExisting(target, status, error);
}

HighScoreStore::Stored HighScoreStore::readExisting(const fs::path& target,
                                                    const fs::file_status& status,
                                                    const std::error_code& lookUp) {
  if (lookUp) {
    reportOnce("cannot look up", target, lookUp.message());
    return {};
  }
  // Opening a FIFO or device could block the frame; a folder cannot be read.
  if (!fs::is_regular_file(status)) {
    reportOnce("cannot use", target, "it is not a regular file");
    return {};
  }
  // One byte past the limit tells a file at the limit from a longer one.
  if (readBuffer_.empty()) readBuffer_.resize(highScoreReadLimit + 1);
  const WholeRead read = readWholeFile(target, readBuffer_);
  if (!read.failure.empty()) {
    reportOnce("cannot read", target, read.failure);
    return {};
  }
  if (read.length > highScoreReadLimit) {
    reportOnce("leaving alone", target,
               "it is longer than " + std::to_string(highScoreReadLimit / 1024) +
                   " KiB, so the score it holds is unknown");
    return {};
  }
  const std::optional<int> number =
      parseStoredScore(std::string_view(readBuffer_.data(), read.length));
  if (!number) {
    reportOnce("ignoring", target, "it does not hold a whole number, so it counts as 0");
    return {0, true};
  }
  return {*number, true};
}

HighScoreStore::Stored HighScoreStore::createWithZero(const ScoreFiles& files) {
  // No sync to disk here: a crash could at worst leave the file empty, which
  // counts as 0 just as "0" does.
  if (!writeThroughTemporary(files, "0", false)) return {};
  return {0, true};
}

// A file without write permission is one the player has frozen: its score is
// kept as it is, and the rename that could replace it anyway is not tried.
bool HighScoreStore::mayReplace(const fs::path& target, const fs::file_status& status) {
  if ((status.permissions() & fs::perms::owner_write) != fs::perms::none) return true;
  reportOnce("not saving to", target, "it is read-only, so the score in it is kept");
  return false;
}

// The bytes go into a temporary file beside the real one, and a rename puts
// it in the real one's place at once: a reader sees the old score or the new
// one, never a torn mix, and a failed write leaves the old file untouched.
// With the lock held one fixed name serves, so a copy killed while writing
// leaves one stale file at most, which the next write takes over.
bool HighScoreStore::writeThroughTemporary(const ScoreFiles& files, std::string_view digits,
                                           bool toDisk) {
  const fs::path& target = files.score;
  const fs::path& temporary = files.temporary;
  std::string failure;
  std::FILE* out = createEmptyFile(temporary, failure);
  if (out == nullptr) {
    reportOnce("cannot create", temporary, failure);
    return false;
  }
  std::error_code ignored;
  if (!writeAndClose(out, digits, writeContent_, toDisk)) {
    const int writeError = errno;
    fs::remove(temporary, ignored);
    reportOnce("cannot save the high score to", target, reasonFor(writeError, shortWrite));
    return false;
  }
  failure = replaceFile(temporary, target);
  if (!failure.empty()) {
    fs::remove(temporary, ignored);
    reportOnce("cannot replace", target, failure);
    return false;
  }
  if (toDisk) flushFolderToDisk(files.folder);
  return true;
}

// The store is asked about 71 times a second, so a lasting problem would
// flood the stream if it were reported on every call.
void HighScoreStore::reportOnce(const std::string& what, const fs::path& where,
                                const std::string& reason) {
  std::string key = "high score: " + what;
  if (!where.empty()) key += ' ' + shown(where);
  if (!reported_.insert(key).second) return;
  errors_ << key;
  if (!reason.empty()) errors_ << ": " << reason;
  errors_ << '\n';
}

std::optional<HighScorePlace> defaultHighScorePath() {
  return defaultHighScorePath([](const char* name) { return std::getenv(name); });
}

std::optional<HighScorePlace> defaultHighScorePath(const EnvironmentLookup& lookup) {
#ifdef _WIN32
  (void)lookup;
  return HighScorePlace{"C:\\dorozeroda\\high.txt", "C:\\"};
#else
  if (const auto data = absoluteFolder(lookup("XDG_DATA_HOME"))) {
    return HighScorePlace{*data / "dorozeroda" / "high.txt", *data};
  }
  if (const auto home = absoluteFolder(lookup("HOME"))) {
    return HighScorePlace{*home / ".local" / "share" / "dorozeroda" / "high.txt", *home};
  }
  return std::nullopt;
#endif
}

}  // namespace nuukan
