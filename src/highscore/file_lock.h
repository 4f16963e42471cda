#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace nuukan {

// An advisory lock on a small file of its own, which every copy of the game
// takes before it reads or replaces the high score, so that two copies take
// turns. The lock goes with the holder: a copy that is killed while holding it
// lets go at once. The file itself is left in place, since removing a lock
// file others may be waiting on would let two copies in at once.
class FileLock {
 public:
  // Waits at most `patience` for another holder to let go, so that a stuck
  // copy cannot freeze this one's frames.
  FileLock(const std::filesystem::path& lockFile, std::chrono::milliseconds patience);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return held_; }
  // True when another holder kept it past the patience.
  bool busy() const { return busy_; }
  // Why the lock file could not be opened or locked; empty when held or busy.
  const std::string& failure() const { return failure_; }

 private:
  bool open(const std::filesystem::path& lockFile);
  bool tryLock();

#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int descriptor_ = -1;
#endif
  bool held_ = false;
  bool busy_ = false;
  std::string failure_;
};

}  // namespace nuukan
