// Several copies of the game on one high-score file, each a process of its
// own, as when a player starts the game twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "highscore/high_score_store.h"
#include "test_support.h"

#ifndef _WIN32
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

using testing::contentOf;
using testing::entriesOf;
using testing::lineCount;
using testing::linesInto;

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
  const std::optional<std::string> bytes = contentOf(file);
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

// Where locking fails, as on a network home without a lock service.
HighScoreSystem withLocking(bool refused) {
  HighScoreSystem system;
  if (refused) {
    system.refuseLock = [] { return std::make_error_code(std::errc::no_lock_available).message(); };
  }
  return system;
}

constexpr auto framePeriod = std::chrono::milliseconds(14);

// The result screen offers its score on every frame while it is up.
void stayOnTheResultScreen(HighScoreStore& store, int score, std::chrono::milliseconds howLong) {
  for (auto end = std::chrono::steady_clock::now() + howLong; std::chrono::steady_clock::now() < end;
       std::this_thread::sleep_for(framePeriod)) {
    store.setHigh(score);
  }
}

// Waiting on a busy lock is fine, and so is saying once that locking fails;
// any other line means a copy met a file it could not use.
int linesBeyond(const std::ostringstream& errors, int copy) {
  std::istringstream lines(errors.str());
  for (std::string line; std::getline(lines, line);) {
    if (line.find("waited in vain") == std::string::npos &&
        line.find("cannot lock") == std::string::npos) {
      std::fprintf(stderr, "copy %d: %s\n", copy, line.c_str());
      return 3;
    }
  }
  return 0;
}

// Each copy offers rising scores, interleaved with the other copies', so that
// most offers beat the stored score and copies keep replacing the file under
// each other. An unsaved offer is offered again, as the result screen does
// every frame. Without locking, a copy's last score is safe only while its
// result screen is up, so each stays on it for a second at the end.
int offerScores(const fs::path& file, int copy, int copies, int offers, bool lockRefused) {
  std::ostringstream errors;
  HighScoreStore store(file, linesInto(errors), withLocking(lockRefused));
  int score = 0;
  for (int offer = 0; offer < offers; ++offer) {
    score = offer * copies + copy;
    for (int frame = 0; store.setHigh(score) >= score && store.couldNotSave(); ++frame) {
      if (frame == 10000) return 2;
    }
  }
  if (lockRefused) stayOnTheResultScreen(store, score, std::chrono::seconds(1));
  return linesBeyond(errors, copy);
}

struct Crowd {
  int copies;
  int offers;  // by each copy
  bool lockRefused = false;
};

void PrintTo(const Crowd& crowd, std::ostream* out) {
  *out << crowd.copies << " copies x " << crowd.offers << " offers"
       << (crowd.lockRefused ? ", locking refused" : "");
}

class HighScoreCrowd : public ::testing::TestWithParam<Crowd> {};

TEST_P(HighScoreCrowd, OffersFromManyCopiesEndAtTheBestAndTheFileNeverFalls) {
  const int copies = GetParam().copies;
  const int offers = GetParam().offers;
  const bool lockRefused = GetParam().lockRefused;
  testing::TempFolder folder;
  const fs::path file = folder.path() / "dorozeroda" / "high.txt";

  std::vector<pid_t> pids;
  for (int copy = 0; copy < copies; ++copy) {
    pids.push_back(runCopy([&] { return offerScores(file, copy, copies, offers, lockRefused); }));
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
  EXPECT_EQ(contentOf(file), std::to_string(best));
  // Without locking, a copy may put its lower score over a higher one for a
  // moment; the copy whose score it was puts it back on its next frame.
  if (!lockRefused) EXPECT_EQ(watch.falls, 0);
  EXPECT_EQ(watch.empty, 0);
  EXPECT_EQ(watch.notANumber, 0);
  EXPECT_EQ(watch.vanished, 0);
  std::printf("%d copies x %d offers%s: file ends at %s (best %d); watcher read it %ld times, "
              "saw %ld falls, %ld empty, %ld not a number, %ld gone\n",
              copies, offers, lockRefused ? ", locking refused" : "", contentOf(file).value_or("nothing").c_str(), best, watch.reads,
              watch.falls, watch.empty, watch.notANumber, watch.vanished);
}

INSTANTIATE_TEST_SUITE_P(Copies, HighScoreCrowd,
                         ::testing::Values(Crowd{2, 120}, Crowd{8, 60}, Crowd{2, 120, true},
                                           Crowd{6, 60, true}),
                         [](const ::testing::TestParamInfo<Crowd>& info) {
                           return std::to_string(info.param.copies) + "Copies" +
                                  (info.param.lockRefused ? "WithoutLocking" : "");
                         });

// Three copies end their rounds at once over a stored 50, locking refused:
// two save 60 and 55, the third shows a round of 2. Each stays a second on
// its result screen, then says whether its last frame showed the line
// "could not save". NUUKAN_RACE_TRIALS sets the number of trials.
TEST(HighScoreRace, WithoutLockingEveryTrialEndsAtTheBestAndNoCopyBelievesALostScoreSaved) {
  const char* asked = std::getenv("NUUKAN_RACE_TRIALS");
  const int trials = asked != nullptr ? std::atoi(asked) : 3;
  const int scores[] = {60, 55, 2};
  int endedAtBest = 0;
  long emptyReads = 0;
  long notANumber = 0;
  long falseSaved = 0;
  long falls = 0;
  for (int trial = 0; trial < trials; ++trial) {
    testing::TempFolder folder;
    const fs::path file = folder.path() / "high.txt";
    std::ofstream(file) << "50";
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> pids;
    for (int copy = 0; copy < 3; ++copy) {
      pids.push_back(runCopy([&] {
        close(start[1]);
        char go = 0;
        if (read(start[0], &go, 1) != 1) return 4;
        std::ostringstream errors;
        HighScoreStore store(file, linesInto(errors), withLocking(true));
        stayOnTheResultScreen(store, scores[copy], std::chrono::seconds(1));
        if (linesBeyond(errors, copy) != 0) return 3;
        return store.couldNotSave() ? 1 : 0;
      }));
    }
    close(start[0]);
    std::atomic<bool> done = false;
    Watch watch;
    std::thread watcher([&] {
      while (!done) look(watch, file);
    });
    const char go[3] = {1, 1, 1};
    ASSERT_EQ(write(start[1], go, 3), 3);
    close(start[1]);
    std::vector<int> ends;
    for (const pid_t pid : pids) ends.push_back(endOf(pid));
    done = true;
    watcher.join();
    const std::optional<int> final = parseStoredScore(contentOf(file).value_or(""));
    endedAtBest += final == 60;
    emptyReads += watch.empty;
    notANumber += watch.notANumber;
    falls += watch.falls;
    for (int copy = 0; copy < 3; ++copy) {
      EXPECT_TRUE(ends[copy] == 0 || ends[copy] == 1) << "copy " << copy << " ended " << ends[copy];
      if (ends[copy] == 0 && final.value_or(0) < scores[copy]) ++falseSaved;
    }
  }
  EXPECT_EQ(endedAtBest, trials);
  EXPECT_EQ(emptyReads, 0);
  EXPECT_EQ(notANumber, 0);
  EXPECT_EQ(falseSaved, 0);
  std::printf("%d trials, locking refused: %d ended at the best; %ld empty reads, %ld not a "
              "number, %ld falls seen for a moment, %ld copies believing a lost score saved\n",
              trials, endedAtBest, emptyReads, notANumber, falls, falseSaved);
}

class HighScoreKills : public ::testing::TestWithParam<bool> {};

// With the lock, every copy writes the one temporary file, so kills leave one
// at most; without it, each copy writes its own, and the next copy's save
// removes the files of the copies that have ended: either way the last
// copy's file alone is left, and only until the next save.
TEST_P(HighScoreKills, CopiesKilledWhileWritingLeaveAFileEachAtMostUntilTheNextSave) {
  constexpr int kills = 20;
  const bool lockRefused = GetParam();
  testing::TempFolder folder;
  const fs::path file = folder.path() / "high.txt";
  std::ofstream(file) << "3";

  for (int kill = 0; kill < kills; ++kill) {
    const pid_t pid = runCopy([&] {
      std::ostringstream errors;
      HighScoreSystem system = withLocking(lockRefused);
      system.writeContent = [](std::FILE* out, std::string_view bytes) {
        std::fwrite(bytes.data(), 1, 1, out);
        std::fflush(out);
        raise(SIGKILL);
        return bytes.size();
      };
      HighScoreStore store(file, linesInto(errors), system);
      store.setHigh(100 + kill);
      return 0;
    });
    ASSERT_EQ(endOf(pid), 128 + SIGKILL);
  }
  const auto left = entriesOf(folder.path());
  EXPECT_EQ(std::count_if(left.begin(), left.end(),
                          [](const std::string& name) { return name.ends_with(".tmp"); }),
            1)
      << ::testing::PrintToString(left);
  EXPECT_EQ(contentOf(file), "3");

  std::ostringstream errors;
  HighScoreStore store(file, linesInto(errors), withLocking(lockRefused));
  EXPECT_EQ(store.setHigh(50), 50);
  EXPECT_FALSE(store.couldNotSave());
  EXPECT_EQ(contentOf(file), "50");
  const std::vector<std::string> kept =
      lockRefused ? std::vector<std::string>{"high.txt"}
                  : std::vector<std::string>{"high.txt", "high.txt.lock"};
  EXPECT_EQ(entriesOf(folder.path()), kept);
  EXPECT_EQ(lineCount(errors), lockRefused ? 1 : 0) << errors.str();
}

INSTANTIATE_TEST_SUITE_P(Locks, HighScoreKills, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithoutLocking" : "WithTheLock";
                         });

#endif

}  // namespace
}  // namespace nuukan
