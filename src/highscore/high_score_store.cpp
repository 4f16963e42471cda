#include "highscore/high_score_store.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "highscore/stored_score.h"

namespace nuukan {

namespace fs = std::filesystem;

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
// Only for reading: a failed close of a read loses nothing.
using ReadHandle = std::unique_ptr<std::FILE, FileCloser>;

// C calls need not set errno, and a short write sets none at all.
std::string reasonFor(int error, const char* otherwise = "unknown reason") {
  return error == 0 ? otherwise : std::generic_category().message(error);
}

constexpr const char* shortWrite = "not every byte was written";

// C++20 streams cannot refuse an existing file, but C's "x" mode can; that is
// what keeps two copies of the game from both creating the file.
std::FILE* openExclusive(const fs::path& path) {
  errno = 0;
  return std::fopen(path.string().c_str(), "wbx");
}

// The rename must not reach the disk before the digits do, or a crash could
// leave an empty file where the score was.
bool flushToDisk(std::FILE* file) {
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

// Makes the rename itself survive a crash. Some file systems refuse to sync
// a folder; the new score is already in place then, so failure is ignored.
void flushFolderToDisk(const fs::path& folder) {
#ifdef _WIN32
  (void)folder;  // NTFS journals the rename; there is no folder handle to sync
#else
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
#endif
}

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

std::string hexName(unsigned long value) {
  char buffer[2 * sizeof value];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, 16).ptr;
  return std::string(buffer, end);
}

fs::path folderOf(const fs::path& file) {
  const fs::path folder = file.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

std::optional<fs::path> absoluteFolder(const char* value) {
  if (value == nullptr || *value == '\0') return std::nullopt;
  fs::path folder(value);
  if (!folder.is_absolute()) return std::nullopt;
  return folder;
}

}  // namespace

HighScoreStore::HighScoreStore(std::optional<fs::path> file, std::ostream& errors)
    : HighScoreStore(std::move(file), errors, writeWithFwrite) {}

HighScoreStore::HighScoreStore(std::optional<fs::path> file, std::ostream& errors,
                               ContentWriter writeContent)
    : file_(std::move(file)),
      errors_(errors),
      writeContent_(std::move(writeContent)),
      temporaryNames_(std::random_device{}()) {
  if (!file_) {
    reportOnce("no home folder to keep the high score in, so scores are not kept", {}, "");
  }
}

int HighScoreStore::getHigh() { return readOrCreate().value; }

int HighScoreStore::setHigh(int point) {
  const Stored now = readOrCreate();
  if (now.known && now.value < point) replaceContent(std::to_string(point));
  return std::max(now.value, point);
}

HighScoreStore::Stored HighScoreStore::readOrCreate() {
  if (!file_) return {};
  std::error_code error;
  const fs::file_status status = fs::status(*file_, error);
  if (status.type() == fs::file_type::not_found) return createWithZero();
  if (error) {
    reportOnce("cannot look up", *file_, error.message());
    return {};
  }
  // Opening a FIFO or device could block the frame; a folder cannot be read.
  if (!fs::is_regular_file(status)) {
    reportOnce("cannot use", *file_, "it is not a regular file");
    return {};
  }
  return readExisting();
}

HighScoreStore::Stored HighScoreStore::readExisting() {
  errno = 0;
  const ReadHandle in(std::fopen(file_->string().c_str(), "rb"));
  if (!in) {
    reportOnce("cannot open", *file_, reasonFor(errno));
    return {};
  }
  // One byte past the limit tells a file at the limit from a longer one.
  std::string content(highScoreReadLimit + 1, '\0');
  content.resize(std::fread(content.data(), 1, content.size(), in.get()));
  if (std::ferror(in.get())) {
    reportOnce("cannot read", *file_, reasonFor(errno));
    return {};
  }
  const std::optional<int> number = parseStoredScore(content);
  if (!number) {
    reportOnce("ignoring", *file_, "it does not hold a whole number, so it counts as 0");
    return {0, true};
  }
  return {*number, true};
}

HighScoreStore::Stored HighScoreStore::createWithZero() {
  const fs::path folder = folderOf(*file_);
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    reportOnce("cannot create the folder", folder, error.message());
    return {};
  }
  std::FILE* out = openExclusive(*file_);
  if (out == nullptr) {
    const int openError = errno;
    // Another copy of the game made the file since the existence test.
    if (fs::is_regular_file(*file_, error)) return readExisting();
    reportOnce("cannot create", *file_, reasonFor(openError));
    return {};
  }
  // No sync to disk here: a crash could at worst leave the file empty, which
  // reads as 0 just as "0" does.
  if (!writeAndClose(out, "0", writeContent_, false)) {
    const int writeError = errno;
    // Left half-made, the file would read as no score forever; removing it
    // lets a later call try again.
    fs::remove(*file_, error);
    reportOnce("cannot write", *file_, reasonFor(writeError, shortWrite));
    return {};
  }
  return {0, true};
}

void HighScoreStore::replaceContent(const std::string& digits) {
  fs::path temporary;
  std::FILE* out = openTemporary(temporary);
  if (out == nullptr) {
    reportOnce("cannot create a temporary file in", folderOf(*file_), reasonFor(errno));
    return;
  }
  std::error_code error;
  if (!writeAndClose(out, digits, writeContent_, true)) {
    const int writeError = errno;
    fs::remove(temporary, error);
    reportOnce("cannot save the new high score to", *file_, reasonFor(writeError, shortWrite));
    return;
  }
  // The rename swaps the whole file at once, so a reader sees the old score
  // or the new one, never a torn mix.
  fs::rename(temporary, *file_, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    reportOnce("cannot replace", *file_, error.message());
    return;
  }
  flushFolderToDisk(folderOf(*file_));
}

// The temporary file sits beside the real one, since a rename across file
// systems is not atomic. A random name made exclusively keeps two copies of
// the game from writing into the same temporary file.
std::FILE* HighScoreStore::openTemporary(fs::path& temporary) {
  constexpr int attempts = 8;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    temporary = *file_;
    temporary += "." + hexName(temporaryNames_()) + ".tmp";
    if (std::FILE* out = openExclusive(temporary)) return out;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

// The store is asked about 71 times a second, so a lasting problem would
// flood the stream if it were reported on every call.
void HighScoreStore::reportOnce(const std::string& what, const fs::path& where,
                                const std::string& reason) {
  std::ostringstream line;
  line << "high score: " << what;
  if (!where.empty()) line << ' ' << where;
  const std::string key = line.str();
  if (!reported_.insert(key).second) return;
  errors_ << key;
  if (!reason.empty()) errors_ << ": " << reason;
  errors_ << '\n';
}

std::optional<fs::path> defaultHighScorePath() {
  return defaultHighScorePath([](const char* name) { return std::getenv(name); });
}

std::optional<fs::path> defaultHighScorePath(const EnvironmentLookup& lookup) {
#ifdef _WIN32
  (void)lookup;
  return fs::path("C:\\dorozeroda\\high.txt");
#else
  if (const auto data = absoluteFolder(lookup("XDG_DATA_HOME"))) {
    return *data / "dorozeroda" / "high.txt";
  }
  if (const auto home = absoluteFolder(lookup("HOME"))) {
    return *home / ".local" / "share" / "dorozeroda" / "high.txt";
  }
  return std::nullopt;
#endif
}

}  // namespace nuukan
