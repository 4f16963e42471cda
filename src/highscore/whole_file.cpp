#include "highscore/whole_file.h"

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace nuukan {

namespace {

#ifdef _WIN32
std::string lastError() {
  return std::system_category().message(static_cast<int>(GetLastError()));
}
#endif

std::string errnoMessage() { return std::generic_category().message(errno); }

}  // namespace

#ifdef _WIN32

WholeRead readWholeFile(const std::filesystem::path& path, std::span<char> buffer) {
  // Shared for everything, so that this copy reading never makes another
  // copy's replace fail.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {0, lastError()};
  WholeRead read;
  if (GetFileType(file) != FILE_TYPE_DISK) {
    read.failure = "it is not a regular file";
  }
  while (read.failure.empty() && read.length < buffer.size()) {
    DWORD got = 0;
    const auto wanted = static_cast<DWORD>(buffer.size() - read.length);
    if (!ReadFile(file, buffer.data() + read.length, wanted, &got, nullptr)) {
      read.failure = lastError();
    } else if (got == 0) {
      break;
    }
    read.length += got;
  }
  CloseHandle(file);
  return read;
}

std::FILE* createEmptyFile(const std::filesystem::path& path, std::string& failure) {
  if (!DeleteFileW(path.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
    failure = lastError();
    return nullptr;
  }
  // msvcrt's fopen(..., "wbx") truncates an existing file; _O_EXCL refuses it.
  errno = 0;
  const int descriptor =
      _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (descriptor < 0) {
    failure = errnoMessage();
    return nullptr;
  }
  std::FILE* file = _fdopen(descriptor, "wb");
  if (file == nullptr) {
    failure = errnoMessage();
    _close(descriptor);
  }
  return file;
}

bool flushToDisk(std::FILE* file) { return _commit(_fileno(file)) == 0; }

std::string replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Fails with "access denied" while another program has `to` open without
  // sharing it for deletion; the caller keeps the old file and tries again.
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return {};
  }
  return lastError();
}

std::string placeNewFile(const std::filesystem::path& from, const std::filesystem::path& to,
                         bool& taken) {
  taken = false;
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return {};
  const DWORD error = GetLastError();
  taken = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
  return taken ? std::string() : lastError();
}

void flushFolderToDisk(const std::filesystem::path&) {
  // NTFS journals the move, and MOVEFILE_WRITE_THROUGH waited for it.
}

#else

WholeRead readWholeFile(const std::filesystem::path& path, std::span<char> buffer) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (descriptor < 0) return {0, errnoMessage()};
  WholeRead read;
  struct stat status {};
  if (fstat(descriptor, &status) != 0) {
    read.failure = errnoMessage();
  } else if (!S_ISREG(status.st_mode)) {
    read.failure = "it is not a regular file";
  }
  while (read.failure.empty() && read.length < buffer.size()) {
    const ssize_t got = ::read(descriptor, buffer.data() + read.length, buffer.size() - read.length);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) read.failure = errnoMessage();
    if (got <= 0) break;
    read.length += static_cast<std::size_t>(got);
  }
  close(descriptor);
  return read;
}

std::FILE* createEmptyFile(const std::filesystem::path& path, std::string& failure) {
  if (unlink(path.c_str()) != 0 && errno != ENOENT) {
    failure = errnoMessage();
    return nullptr;
  }
  // O_EXCL also refuses a link put at `path` since the unlink.
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    failure = errnoMessage();
    return nullptr;
  }
  std::FILE* file = fdopen(descriptor, "wb");
  if (file == nullptr) {
    failure = errnoMessage();
    close(descriptor);
  }
  return file;
}

bool flushToDisk(std::FILE* file) { return fsync(fileno(file)) == 0; }

std::string replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (rename(from.c_str(), to.c_str()) == 0) return {};
  return errnoMessage();
}

std::string placeNewFile(const std::filesystem::path& from, const std::filesystem::path& to,
                         bool& taken) {
  taken = false;
  // A hard link is made only where nothing is. File systems without hard
  // links (FAT, some network shares, the browser's) get a rename where
  // nothing was found a moment before.
  struct stat status {};
  if (link(from.c_str(), to.c_str()) == 0) {
    unlink(from.c_str());
    return {};
  }
  taken = errno == EEXIST || lstat(to.c_str(), &status) == 0;
  return taken ? std::string() : replaceFile(from, to);
}

void flushFolderToDisk(const std::filesystem::path& folder) {
  // Some file systems refuse to sync a folder; the new file is in place
  // already then, so a failure is ignored.
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

#endif

}  // namespace nuukan
