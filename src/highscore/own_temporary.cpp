/*
 * Gives each write made without the lock a temporary file name of its own beside the score, and
 * removes such files left by processes that have ended. A name has the form <score name>.<process
 * id>.<write number>.tmp. A counter in each process keeps its writes apart, and the process id
 * keeps processes apart. The cleanup reads each name back into its process id and removes the file
 * only when that process is another one known to be gone.
 */
#include "highscore/own_temporary.h"

#include <atomic>
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif

namespace nuukan {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view suffix = ".tmp";

#ifdef _WIN32
unsigned long thisProcess() { return GetCurrentProcessId(); }

bool isRunning(unsigned long process) {
  HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process));
  // Only ERROR_INVALID_PARAMETER means no such process; any other failure to open it, such as
  // access denied, counts as running.
  if (handle == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
  DWORD status = 0;
  // An exit code that cannot be read also counts as running.
  const bool running = !GetExitCodeProcess(handle, &status) || status == STILL_ACTIVE;
  CloseHandle(handle);
  return running;
}
#else
unsigned long thisProcess() { return static_cast<unsigned long>(getpid()); }

// A process of another user answers EPERM, and one that cannot be asked at
// all is taken for running: only a process known to be gone loses its file.
bool isRunning(unsigned long process) {
  return kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH;
}
#endif

std::string prefixFor(const fs::path& score) {
  const std::u8string name = score.filename().u8string();
  // The UTF-8 bytes are copied unchanged, so the prefix is compared byte for byte with the names
  // read below.
  return std::string(name.begin(), name.end()) + '.';
}

// The process that wrote a file named <prefix><process>.<write>.tmp.
bool processOf(std::string_view name, std::string_view prefix, unsigned long& process) {
  // "high.txt.tmp", the file written with the lock held, is both too.
  if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
      !name.ends_with(suffix)) {
    return false;
  }
  name.remove_prefix(prefix.size());
  name.remove_suffix(suffix.size());
  const auto dot = name.find('.');
  // For example, "high.txt.1234.5.tmp" becomes "1234.5" with the dot at 4; a name with no dot, no
  // process or no write number is refused.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return false;
  // The digits must run right up to the dot: "12a.3" stops at 'a' and is refused.
  const auto [end, error] = std::from_chars(name.data(), name.data() + dot, process);
  if (error != std::errc() || end != name.data() + dot) return false;
  return name.substr(dot + 1).find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

fs::path ownTemporaryBeside(const fs::path& score) {
  // Atomic, so two threads of one process never get the same write number.
  static std::atomic<unsigned long> writes = 0;
  std::string name = ".";
  name += std::to_string(thisProcess());
  name += '.';
  name += std::to_string(++writes);
  name += suffix;
  fs::path temporary = score;
  temporary += name;
  return temporary;
}

void removeTemporariesOfEndedCopies(const fs::path& score) {
  const std::string prefix = prefixFor(score);
  // A score path with no folder part is looked for in the current folder.
  const fs::path folder = score.parent_path().empty() ? fs::path(".") : score.parent_path();
  std::error_code error;
  for (fs::directory_iterator entry(folder, error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    const std::u8string name = entry->path().filename().u8string();
    unsigned long process = 0;
    std::error_code ignored;
    if (!processOf(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()),
                   prefix, process)) {
      continue;
    }
    // This process's own files are never removed here, and a failed removal is ignored.
    if (process != thisProcess() && !isRunning(process)) fs::remove(entry->path(), ignored);
  }
}

}  // namespace nuukan
