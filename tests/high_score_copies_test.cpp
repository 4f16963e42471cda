// Several copies of the game on one high-score file, each a process of its
// own, as when a player starts the game twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "highscore/high_score_store.h"
#include "temp_folder.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace nuukan {
namespace {

#ifndef _WIN32

namespace fs = std::filesystem;

// Runs `body` in a child process and gives its pid. The child never returns
// into the test framework: its exit status is what `body` returns. A copy
// stuck for a minute is ended by SIGALRM, so a hang fails the test instead of
// stalling it.
template <typename Body>
pid_t runCopy(Body body) {
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(60);
    _exit(body());
  }
  return pid;
}

// How a copy ended: its exit status, or 128 + the signal that ended it.
int endOf(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The file's bytes exactly as a reader without the lock finds them; empty
// when there is no file.
std::optional<std::string> bytesOf(const fs::path& file) {
  const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  std::string bytes;
  char buffer[256];
  ssize_t got = 0;
  while ((got = read(descriptor, buffer, sizeof buffer)) > 0) bytes.append(buffer, got);
  close(descriptor);
  return bytes;
}

// What a copy sees of the file while the others write.
struct Watch {
  long reads = 0;
  long falls = 0;
  long empty = 0;
  long notANumber = 0;
  long vanished = 0;  // gone again after it was first made
  int last = -1;
};

void look(Watch& watch, const fs::path& file) {
  const std::optional<std::string> bytes = bytesOf(file);
  ++watch.reads;
  if (!bytes) {
    if (watch.last >= 0) ++watch.vanished;
    return;
  }
  if (bytes->empty()) {
    ++watch.empty;
    return;
  }
  const std::optional<int> value = parseStoredScore(*bytes);
  if (!value) {
    ++watch.notANumber;
    return;
  }
  if (*value < watch.last) ++watch.falls;
  watch.last = std::max(watch.last, *value);
}

// Each copy offers rising scores, interleaved with the other copies', so that
// most offers beat the stored score and copies keep replacing the file under
// each other. An unsaved offer is offered again, as the result screen does
// every frame.
int offerScores(const fs::path& file, int copy, int copies, int offers) {
  std::ostringstream errors;
  HighScoreStore store(file, errors);
  for (int offer = 0; offer < offers; ++offer) {
    const int score = offer * copies + copy;
    for (int frame = 0; store.setHigh(score) >= score && store.couldNotSave(); ++frame) {
      if (frame == 10000) return 2;
    }
  }
  // Waiting on a busy lock is fine; any other line means a copy met a file
  // it could not use.
  std::istringstream lines(errors.str());
  for (std::string line; std::getline(lines, line);) {
    if (line.find("waited in vain") == std::string::npos) {
      std::fprintf(stderr, "copy %d: %s\n", copy, line.c_str());
      return 3;
    }
  }
  return 0;
}

struct Crowd {
  int copies;
  int offers;  // by each copy
};

void PrintTo(const Crowd& crowd, std::ostream* out) {
  *out << crowd.copies << " copies x " << crowd.offers << " offers";
}

class HighScoreCrowd : public ::testing::TestWithParam<Crowd> {};

TEST_P(HighScoreCrowd, OffersFromManyCopiesEndAtTheBestAndTheFileNeverFalls) {
  const int copies = GetParam().copies;
  const int offers = GetParam().offers;
  testing::TempFolder folder;
  const fs::path file = folder.path() / "dorozeroda" / "high.txt";

  std::vector<pid_t> pids;
  for (int copy = 0; copy < copies; ++copy) {
    pids.push_back(runCopy([&] { return offerScores(file, copy, copies, offers); }));
  }
  // The watcher reads beside them until every copy is done.
  std::atomic<bool> done = false;
  Watch watch;
  std::thread watcher([&] {
    while (!done) look(watch, file);
  });
  for (int copy = 0; copy < copies; ++copy) EXPECT_EQ(endOf(pids[copy]), 0) << "copy " << copy;
  done = true;
  watcher.join();
  look(watch, file);

  const int best = copies * offers - 1;
  EXPECT_EQ(bytesOf(file), std::to_string(best));
  EXPECT_EQ(watch.falls, 0);
  EXPECT_EQ(watch.empty, 0);
  EXPECT_EQ(watch.notANumber, 0);
  EXPECT_EQ(watch.vanished, 0);
  std::printf("%d copies x %d offers: file ends at %s (best %d); watcher read it %ld times, "
              "saw %ld falls, %ld empty, %ld not a number, %ld gone\n",
              copies, offers, bytesOf(file).value_or("nothing").c_str(), best, watch.reads,
              watch.falls, watch.empty, watch.notANumber, watch.vanished);
}

INSTANTIATE_TEST_SUITE_P(Copies, HighScoreCrowd,
                         ::testing::Values(Crowd{2, 120}, Crowd{8, 60}),
                         [](const ::testing::TestParamInfo<Crowd>& info) {
                           return std::to_string(info.param.copies) + "Copies";
                         });

std::vector<std::string> entriesOf(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(HighScoreCopies, CopiesKilledWhileWritingLeaveOneTemporaryFileAtMost) {
  constexpr int kills = 20;
  testing::TempFolder folder;
  const fs::path file = folder.path() / "high.txt";
  std::ofstream(file) << "3";

  for (int kill = 0; kill < kills; ++kill) {
    const pid_t pid = runCopy([&] {
      std::ostringstream errors;
      HighScoreStore store(file, errors, [](std::FILE* out, std::string_view bytes) {
        std::fwrite(bytes.data(), 1, 1, out);
        std::fflush(out);
        raise(SIGKILL);
        return bytes.size();
      });
      store.setHigh(100 + kill);
      return 0;
    });
    ASSERT_EQ(endOf(pid), 128 + SIGKILL);
  }
  const auto left = entriesOf(folder.path());
  EXPECT_LE(std::count_if(left.begin(), left.end(),
                          [](const std::string& name) { return name.ends_with(".tmp"); }),
            1)
      << ::testing::PrintToString(left);
  EXPECT_EQ(contentOf(file), "3");

  std::ostringstream errors;
  HighScoreStore store(file, errors);
  EXPECT_EQ(store.setHigh(50), 50);
  EXPECT_FALSE(store.couldNotSave());
  EXPECT_EQ(contentOf(file), "50");
  EXPECT_EQ(entriesOf(folder.path()), (std::vector<std::string>{"high.txt", "high.txt.lock"}));
  EXPECT_EQ(errors.str(), "");
}

#endif

}  // namespace
}  // namespace nuukan
