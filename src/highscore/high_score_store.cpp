#include "highscore/high_score_store.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <span>
#include <system_error>
#include <utility>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "highscore/file_lock.h"
#include "highscore/own_temporary.h"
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
  folder = folder.lexically_normal();
  if (folder.filename().empty() && folder.has_parent_path()) folder = folder.parent_path();
  return folder;
}

bool isWithin(const fs::path& folder, const fs::path& outer) {
  const fs::path relative = folder.lexically_relative(outer);
  return !relative.empty() && *relative.begin() != "..";
}
#endif

HighScoreSystem withWriter(HighScoreStore::ContentWriter writeContent) {
  HighScoreSystem system;
  system.writeContent = std::move(writeContent);
  return system;
}

}  // namespace

HighScoreStore::HighScoreStore(std::optional<HighScorePlace> place, ErrorLines errors)
    : HighScoreStore(std::move(place), std::move(errors), HighScoreSystem{}) {}

HighScoreStore::HighScoreStore(std::optional<HighScorePlace> place, ErrorLines errors,
                               ContentWriter writeContent)
    : HighScoreStore(std::move(place), std::move(errors), withWriter(std::move(writeContent))) {}

HighScoreStore::HighScoreStore(std::optional<HighScorePlace> place, ErrorLines errors,
                               HighScoreSystem system)
    : place_(std::move(place)), errors_(std::move(errors)), system_(std::move(system)) {
  if (!system_.writeContent) system_.writeContent = writeWithFwrite;
  if (!system_.replace) system_.replace = replaceFile;
  if (!system_.now) system_.now = [] { return std::chrono::steady_clock::now(); };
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
  std::string refusal = system_.refuseLock ? system_.refuseLock() : std::string();
  std::optional<FileLock> lock;
  if (refusal.empty()) {
    lock.emplace(files->lock, lockPatience);
    if (lock->busy()) {
      reportOnce("waited in vain for another copy of the game to let go of", files->lock,
                 "trying again later");
      return readWithoutWriting(files->score);
    }
    if (!lock->held()) refusal = lock->failure();
  }
  // Where locks do not work at all (a network file system without a lock
  // service, a folder where the lock file goes), scores are still saved.
  if (!refusal.empty()) {
    reportOnce("cannot lock", files->lock,
               refusal + "; going on without it, checking the file after every save");
  }
  // The temporary beside a link's target is one of this write's own, checked
  // as where there is no lock: another copy may reach the target by another
  // link, and so through another lock.
  const bool sharedTemporary = refusal.empty() && files == &*files_;
  return offerTo(*files, offer, sharedTemporary);
}

HighScoreStore::Stored HighScoreStore::offerTo(const ScoreFiles& files, std::optional<int> offer,
                                               bool guarded) {
  const fs::path& target = files.score;
  std::error_code error;
  fs::file_status status = fs::status(target, error);
  if (status.type() == fs::file_type::not_found) {
    if (!createWithZero(files, guarded)) return {};
    // Made by this copy, or by another one just before.
    status = fs::status(target, error);
  }
  Stored stored = readExisting(target, status, error);
  if (!stored.known || !offer || stored.value >= *offer || !mayReplace(target, status)) {
    return stored;
  }
  switch (replaceWith(files, *offer, status.permissions(), guarded)) {
    case Written::saved:
      stored.value = *offer;
      break;
    case Written::overtaken:
      stored = readWithoutWriting(target);
      break;
    case Written::failed:
      break;
  }
  return stored;
}

namespace {

#ifdef _WIN32
std::string refusalToFollow(const fs::path&) { return {}; }
#else
// In a folder others can write, anyone may have put the link there to point
// the game's writes at a file of their choosing. As Linux's protected_symlinks
// does in sticky folders, such a link is followed only when it belongs to the
// player or to the folder's owner.
std::string refusalToFollow(const fs::path& link) {
  struct stat linkStatus {};
  struct stat folderStatus {};
  if (lstat(link.c_str(), &linkStatus) != 0 || stat(folderOf(link).c_str(), &folderStatus) != 0) {
    return {};
  }
  if ((folderStatus.st_mode & (S_IWGRP | S_IWOTH)) == 0) return {};
  if (linkStatus.st_uid == geteuid() || linkStatus.st_uid == folderStatus.st_uid) return {};
  return "it is a link in a folder others can write, and belongs to neither you nor the "
         "folder's owner, so scores are not kept";
}
#endif

// As many links in a row as Linux follows before it calls it a loop.
constexpr int mostLinksInARow = 40;

}  // namespace

// A high.txt that is a link is the player's way of keeping the score
// elsewhere: the score is read and written where the link leads. Each link
// on the way is checked before it is followed.
const ScoreFiles* HighScoreStore::followLinks() {
  const fs::path& file = place_->file;
  std::error_code error;
  fs::path at = file;
  for (int links = 0; fs::is_symlink(fs::symlink_status(at, error)); ++links) {
    if (links == mostLinksInARow) {
      reportOnce("cannot follow the link", file,
                 std::make_error_code(std::errc::too_many_symbolic_link_levels).message());
      return nullptr;
    }
    if (const std::string refusal = refusalToFollow(at); !refusal.empty()) {
      reportOnce("not following", at, refusal);
      return nullptr;
    }
    const fs::path leadsTo = fs::read_symlink(at, error);
    if (error) {
      reportOnce("cannot follow the link", at, error.message());
      return nullptr;
    }
    at = leadsTo.is_absolute() ? leadsTo : folderOf(at) / leadsTo;
  }
  if (at == file) return &*files_;
  fs::path target = fs::canonical(at, error);
  if (!error) {
    // The lock stays in the game's own folder, beside the link: nothing is
    // made beside the target unless it holds a score about to be replaced.
    if (!linked_ || linked_->score != target) {
      linked_.emplace(target);
      linked_->lock = files_->lock;
    }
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

// The folders are the player's alone (0700, as the XDG base directories
// have it), made from the top down so each gets its mode as it is made.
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
  std::vector<fs::path> missing;
  for (fs::path at = folder; !fs::exists(fs::symlink_status(at, error)); at = at.parent_path()) {
    missing.push_back(at);
    if (at == at.parent_path()) break;
  }
  for (auto made = missing.rbegin(); made != missing.rend(); ++made) {
    if (!fs::create_directory(*made, error) && error) break;
#ifndef _WIN32
    fs::permissions(*made, fs::perms::owner_all, error);
#endif
  }
  if (!fs::is_directory(folder, error)) {
    if (!error) error = std::make_error_code(std::errc::not_a_directory);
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
  const std::string_view contents(readBuffer_.data(), read.length);
  if (const std::optional<int> number = parseStoredScore(contents)) return {*number, true};
  if (holdsNoScoreYet(contents)) {
    reportOnce("ignoring", target, "it holds no score yet, so it counts as 0");
    return {0, true};
  }
  reportOnce("leaving alone", target,
             "it does not hold a whole number, so the score it holds is unknown");
  return {};
}

// No sync to disk here: a crash could at worst leave the file empty, which
// counts as 0 just as "0" does. The file is put in place only where none is,
// so a copy that finds no file never replaces one another copy has just made.
bool HighScoreStore::createWithZero(const ScoreFiles& files, bool guarded) {
  if (!mayWrite()) return false;
  const fs::path temporary = guarded ? files.temporary : ownTemporaryBeside(files.score);
  if (!writeTemporary(temporary, files.score, "0", false, !guarded)) {
    wrote(false);
    return false;
  }
  bool taken = false;
  const std::string failure = placeNewFile(temporary, files.score, taken);
  std::error_code ignored;
  if (taken || !failure.empty()) fs::remove(temporary, ignored);
  if (!failure.empty()) reportOnce("cannot create", files.score, failure);
  wrote(failure.empty());
  return failure.empty();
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
// leaves one stale file at most, which the next write takes over. Without it,
// and beside a link's target (whose lock is beside the link), each write has
// a file of its own, checked before the rename; the score is
// read again just before the rename and read back after it, since another
// copy may have saved a better one, or put a lower one over ours.
HighScoreStore::Written HighScoreStore::replaceWith(const ScoreFiles& files, int score,
                                                    fs::perms kept, bool guarded) {
  if (!mayWrite()) return Written::failed;
  removeTemporariesOfEndedCopies(files.score);
  const fs::path temporary = guarded ? files.temporary : ownTemporaryBeside(files.score);
  const std::string digits = std::to_string(score);
  if (!writeTemporary(temporary, files.score, digits, true, !guarded)) {
    wrote(false);
    return Written::failed;
  }
  std::error_code ignored;
  // The sync to disk may have taken long: without the lock, the file is read
  // again just before the rename, so that only a score saved in the last
  // moment can be put under ours.
  if (!guarded) {
    const Stored now = readWithoutWriting(files.score);
    if (!now.known || now.value >= score) {
      fs::remove(temporary, ignored);
      return Written::overtaken;
    }
  }
#ifndef _WIN32
  // The mode the player gave the file stays, wherever a link led.
  fs::permissions(temporary, kept & fs::perms::all, ignored);
#else
  (void)kept;
#endif
  const std::string failure = system_.replace(temporary, files.score);
  if (!failure.empty()) {
    fs::remove(temporary, ignored);
    reportOnce("cannot replace", files.score, failure);
    wrote(false);
    return Written::failed;
  }
  flushFolderToDisk(files.folder);
  wrote(true);
  if (guarded) return Written::saved;
  const Stored now = readWithoutWriting(files.score);
  return now.known && now.value >= score ? Written::saved : Written::overtaken;
}

bool HighScoreStore::writeTemporary(const fs::path& temporary, const fs::path& target,
                                    std::string_view digits, bool toDisk, bool checked) {
  std::string failure;
  std::FILE* out = createEmptyFile(temporary, failure);
  if (out == nullptr) {
    reportOnce("cannot create a temporary file beside", target, failure);
    return false;
  }
  std::error_code ignored;
  if (!writeAndClose(out, digits, system_.writeContent, toDisk)) {
    const int writeError = errno;
    fs::remove(temporary, ignored);
    reportOnce("cannot save the high score to", target, reasonFor(writeError, shortWrite));
    return false;
  }
  if (checked && !holdsExactly(temporary, digits)) {
    fs::remove(temporary, ignored);
    reportOnce("cannot save the high score to", target, "the new file did not read back whole");
    return false;
  }
  return true;
}

bool HighScoreStore::holdsExactly(const fs::path& file, std::string_view bytes) {
  if (readBuffer_.empty()) readBuffer_.resize(highScoreReadLimit + 1);
  const WholeRead read = readWholeFile(file, readBuffer_);
  return read.failure.empty() && std::string_view(readBuffer_.data(), read.length) == bytes;
}

bool HighScoreStore::mayWrite() { return backOff_.mayTry(system_.now()); }

void HighScoreStore::wrote(bool worked) {
  if (worked) {
    backOff_.worked();
  } else {
    backOff_.failed(system_.now());
  }
}

// The store is asked about 71 times a second, so a lasting problem would
// flood the stream if it were reported on every call.
void HighScoreStore::reportOnce(const std::string& what, const fs::path& where,
                                const std::string& reason) {
  std::string key = "high score: " + what;
  if (!where.empty()) key += ' ' + shown(where);
  if (!reported_.insert(key).second) return;
  errors_(reason.empty() ? key : key + ": " + reason);
}

std::optional<HighScorePlace> defaultHighScorePath() {
  return defaultHighScorePath([](const char* name) { return std::getenv(name); });
}

std::optional<HighScorePlace> defaultHighScorePath(const EnvironmentLookup& lookup) {
#ifdef _WIN32
  (void)lookup;
  return HighScorePlace{"C:\\dorozeroda\\high.txt", "C:\\"};
#else
  const auto home = absoluteFolder(lookup("HOME"));
  if (const auto data = absoluteFolder(lookup("XDG_DATA_HOME"))) {
    return HighScorePlace{*data / "dorozeroda" / "high.txt",
                          home && isWithin(*data, *home) ? *home : data->parent_path()};
  }
  if (home) return HighScorePlace{*home / ".local" / "share" / "dorozeroda" / "high.txt", *home};
  return std::nullopt;
#endif
}

}  // namespace nuukan
