// What the C++ tests share: a folder of their own, the files in it as the
// game left them, a high-score store there, and a replace that keeps failing.
// Standard C++ only (and POSIX where a test needs it), so that the core's
// tests, the front ends' tests and the benchmarks can all use it.
#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "highscore/high_score_store.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace nuukan::testing {

// A folder of its own for one test, removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("nuukan-test-" + std::to_string(seed()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A file's bytes exactly as a reader without the lock finds them, or nothing
// when there is no file to read.
inline std::optional<std::string> contentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Puts the bytes in the file, making the folders above it.
inline void writeContent(const std::filesystem::path& file, std::string_view bytes) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// The names in a folder, sorted.
inline std::vector<std::string> entriesOf(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The store's lines gathered as the standard error stream would show them,
// each with its line end, for the tests to read back.
inline ErrorLines linesInto(std::ostringstream& errors) {
  return [&errors](std::string_view line) { errors << line << '\n'; };
}

// How many lines a stream of reports holds.
inline int lineCount(const std::ostringstream& errors) {
  const std::string text = errors.str();
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A FIFO at the path; false where the system has none (Windows). Opening one
// for reading waits for a writer, so code that opened it would hang.
inline bool makeFifo(const std::filesystem::path& file) {
#ifdef _WIN32
  (void)file;
  return false;
#else
  return mkfifo(file.c_str(), 0600) == 0;
#endif
}

// A high-score store in a folder of its own, as the frame routine gets one:
// the file at `name` below the folder, holding `before` when given.
struct TemporaryStore {
  explicit TemporaryStore(const std::filesystem::path& name = "dorozeroda/high.txt",
                          std::optional<std::string> before = std::nullopt,
                          HighScoreSystem system = {})
      : file(folder.path() / name), store(makeStore(file, before, errors, std::move(system))) {}

  TempFolder folder;
  std::filesystem::path file;
  std::ostringstream errors;
  HighScoreStore store;

 private:
  static HighScoreStore makeStore(const std::filesystem::path& file, const std::optional<std::string>& before,
                                  std::ostringstream& errors, HighScoreSystem system) {
    if (before) writeContent(file, *before);
    return HighScoreStore(file, linesInto(errors), std::move(system));
  }
};

// Every replace of the score file fails, as for an immutable file or one
// another program holds open; the clock is the test's to step. `tries` holds
// when each replace was tried, in seconds on that clock. Given a replace of
// its own (Windows' real one, on a file held open), it counts that one's tries.
struct FailingReplace {
  using Replace = HighScoreSystem::Replace;

  std::chrono::steady_clock::time_point now{};
  std::vector<double> tries;

  HighScoreSystem system(Replace replace = nullptr) {
    HighScoreSystem failing;
    failing.now = [this] { return now; };
    failing.replace = [this, replace](const std::filesystem::path& from, const std::filesystem::path& to) {
      tries.push_back(std::chrono::duration<double>(now.time_since_epoch()).count());
      return replace ? replace(from, to) : std::string("Operation not permitted");
    };
    return failing;
  }

  // Runs `frame` once every `period` for five seconds of the clock, as the
  // result screen offers its score on every frame, and counts the frames.
  template <typename Frame>
  int forFiveSeconds(std::chrono::steady_clock::duration period, Frame frame) {
    int frames = 0;
    for (; now.time_since_epoch() < std::chrono::seconds(5); now += period, ++frames) frame(frames);
    return frames;
  }

  // Over five seconds the store tries three to six times, and waits at
  // least half a second between two tries.
  bool triedLessAndLessOften(std::string& why) const {
    std::ostringstream said;
    said << tries.size() << " tries, at";
    for (const double at : tries) said << ' ' << at;
    why = said.str();
    if (tries.size() < 3 || tries.size() > 6) return false;
    for (std::size_t i = 1; i < tries.size(); ++i) {
      if (tries[i] - tries[i - 1] < 0.5) return false;
    }
    return true;
  }
};

}  // namespace nuukan::testing
