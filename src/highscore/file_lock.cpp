#include "highscore/file_lock.h"

#include <cerrno>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace nuukan {

FileLock::FileLock(const std::filesystem::path& lockFile, std::chrono::milliseconds patience) {
  if (!open(lockFile)) return;
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  while (!tryLock()) {
    if (!failure_.empty()) return;
    if (std::chrono::steady_clock::now() >= giveUp) {
      busy_ = true;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds{1});
  }
  held_ = true;
}

#ifdef _WIN32

bool FileLock::open(const std::filesystem::path& lockFile) {
  // Shared for everything, so that holding the file open never stands in the
  // way of another copy opening or locking it. A link under the lock's name
  // is opened itself, never followed.
  HANDLE handle = CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                              nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    failure_ = std::system_category().message(static_cast<int>(GetLastError()));
    return false;
  }
  handle_ = handle;
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    failure_ = "it is not a regular file";
    return false;
  }
  return true;
}

bool FileLock::tryLock() {
  OVERLAPPED firstByte{};
  if (LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                 &firstByte)) {
    return true;
  }
  const DWORD error = GetLastError();
  if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
    failure_ = std::system_category().message(static_cast<int>(error));
  }
  return false;
}

FileLock::~FileLock() {
  if (handle_ == nullptr) return;
  if (held_) {
    OVERLAPPED firstByte{};
    UnlockFileEx(handle_, 0, 1, 0, &firstByte);
  }
  CloseHandle(handle_);
}

#else

bool FileLock::open(const std::filesystem::path& lockFile) {
  // Non-blocking, so that a FIFO put under the lock's name cannot hang the
  // open; it is refused below. Never through a link: in a folder others can
  // write, a link planted under the lock's name would have the game make or
  // open a file of the planter's choosing.
  constexpr int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW;
  descriptor_ = ::open(lockFile.c_str(), flags | O_RDWR | O_CREAT, 0644);
  if (descriptor_ < 0) {
    const int openError = errno;
    // A lock file that is not ours to write can still be locked through a
    // read-only descriptor.
    if (openError == EACCES) descriptor_ = ::open(lockFile.c_str(), flags | O_RDONLY);
    if (descriptor_ < 0) {
      failure_ = std::generic_category().message(openError);
      return false;
    }
  }
  struct stat status {};
  if (fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
    failure_ = "it is not a regular file";
    return false;
  }
  return true;
}

bool FileLock::tryLock() {
  if (flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return true;
  if (errno != EWOULDBLOCK && errno != EINTR) failure_ = std::generic_category().message(errno);
  return false;
}

FileLock::~FileLock() {
  // Closing the descriptor lets go of the lock.
  if (descriptor_ >= 0) close(descriptor_);
}

#endif

}  // namespace nuukan
