#include "highscore/high_score_store.h"
#include "highscore/whole_file.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

// Who the player is, as the store asks the system (geteuid), unless a test
// pretends another: a seam at link time, since the test's own definition
// stands in for the C library's for every caller in this program.
#ifdef __linux__
#include <sys/syscall.h>

namespace {
std::optional<uid_t> pretendedPlayer;
constexpr bool canPretendAnotherPlayer = true;
}  // namespace

extern "C" uid_t geteuid() noexcept {
  return pretendedPlayer ? *pretendedPlayer : static_cast<uid_t>(syscall(SYS_geteuid));
}
#elif !defined(_WIN32)
namespace {
std::optional<uid_t> pretendedPlayer;
constexpr bool canPretendAnotherPlayer = false;
}  // namespace
#endif

namespace nuukan {

void PrintTo(const HighScorePlace& place, std::ostream* out) {
  *out << place.file.string() << " below " << place.home.string();
}

namespace {

namespace fs = std::filesystem;
using testing::contentOf;
using testing::entriesOf;
using testing::lineCount;
using testing::linesInto;
using testing::makeFifo;
using testing::writeContent;

// Where each test keeps its score, below its own folder.
fs::path scoreFolder(const fs::path& root) { return root / "data" / "dorozeroda"; }
fs::path scoreFile(const fs::path& root) { return scoreFolder(root) / "high.txt"; }

// Each test gets its own folder, so the tests can run side by side and never
// touch a real player's score.
class HighScoreFolder : public ::testing::Test {
 protected:
  fs::path folder() const { return scoreFolder(root_); }
  fs::path file() const { return scoreFile(root_); }

  void writeFile(const std::string& bytes) const { writeContent(file(), bytes); }

  testing::TempFolder temp_;
  const fs::path root_ = temp_.path();
  // The lock file stays: removing it could let two copies in at once.
  const std::vector<std::string> filesKept{"high.txt", "high.txt.lock"};
};

struct OfferCase {
  const char* name;
  std::optional<std::string> before;  // no file at all when empty
  int offer;
  int high;  // what getHigh reports before the offer
  int returned;
  std::string after;
  bool rewritten;
  bool reported;  // one line: not a whole number, or too long to know
  bool unsaved = false;
};

// Names the case in failure messages instead of a dump of its bytes.
void PrintTo(const OfferCase& c, std::ostream* out) { *out << c.name; }

class HighScoreOffer : public HighScoreFolder,
                       public ::testing::WithParamInterface<OfferCase> {};

TEST_P(HighScoreOffer, ReturnsHighAndRewritesOnlyWhenBeaten) {
  const OfferCase& c = GetParam();
  if (c.before) writeFile(*c.before);
  std::ostringstream errors;
  int writes = 0;
  HighScoreStore store(file(), linesInto(errors), [&writes](std::FILE* out, std::string_view bytes) {
    ++writes;
    return std::fwrite(bytes.data(), 1, bytes.size(), out);
  });

  EXPECT_EQ(store.getHigh(), c.high);
  const int writesBeforeOffer = writes;
  EXPECT_EQ(store.setHigh(c.offer), c.returned);

  EXPECT_EQ(contentOf(file()), c.after);
  EXPECT_EQ(writes > writesBeforeOffer, c.rewritten);
  EXPECT_EQ(store.couldNotSave(), c.unsaved);
  EXPECT_EQ(entriesOf(folder()), filesKept);
  EXPECT_EQ(lineCount(errors), c.reported ? 1 : 0) << errors.str();
}

const std::string bom = "\xEF\xBB\xBF";
const std::string lineEnds(5000, '\n');
const std::string fullWidth12 = "\xEF\xBC\x91\xEF\xBC\x92";  // １２
const std::string fullWidthMinus3 = "\xEF\xBC\x8D\xEF\xBC\x93";  // －３
const std::string fullWidthPlus5 = "\xEF\xBC\x8B\xEF\xBC\x95";  // ＋５
const std::string ideographicSpace = "\xE3\x80\x80";
const std::string shiftJis12 = "\x82\x50\x82\x51";  // １２ as Notepad saves it in ANSI
const std::string noBreakSpace = "\xC2\xA0";

std::string utf16LittleEndian(std::string_view ascii) {
  std::string bytes = "\xFF\xFE";
  for (const char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

std::string utf16BigEndian(std::string_view ascii) {
  std::string bytes = "\xFE\xFF";
  for (const char c : ascii) bytes += std::string{'\0', c};
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Contents, HighScoreOffer,
    ::testing::Values(
        OfferCase{"NoFileCreatesZero", std::nullopt, 0, 0, 0, "0", false, false},
        OfferCase{"NoFileThenBeaten", std::nullopt, 4, 0, 4, "4", true, false},
        OfferCase{"LowerOfferKeepsStored", "7", 5, 7, 7, "7", false, false},
        OfferCase{"EqualOfferKeepsStored", "7", 7, 7, 7, "7", false, false},
        OfferCase{"HigherOfferReplaces", "7", 9, 7, 9, "9", true, false},
        OfferCase{"LineEndIgnored", "12\n", 0, 12, 12, "12\n", false, false},
        OfferCase{"NegativeBeatenByZero", "-3", 0, -3, 0, "0", true, false},
        OfferCase{"SignAndSpacesKept", "  +5 \n", 3, 5, 5, "  +5 \n", false, false},
        OfferCase{"SignAndSpacesBeaten", "  +5 \n", 8, 5, 8, "8", true, false},
        OfferCase{"BomTolerated", bom + "42", 10, 42, 42, bom + "42", false, false},
        OfferCase{"EmptyNotRewrittenForZero", "", 0, 0, 0, "", false, true},
        OfferCase{"EmptyBeaten", "", 1, 0, 1, "1", true, true},
        OfferCase{"TextIsNoScore", "abc", 0, 0, 0, "abc", false, true},
        OfferCase{"TrailingTextIsKept", "12abc", 3, 0, 3, "12abc", false, true, true},
        OfferCase{"NulBetweenTheDigitsIsKept", std::string("1\0" "2", 3), 5, 0, 5,
                  std::string("1\0" "2", 3), false, true, true},
        OfferCase{"PastIntRangeNeverLowered", "99999999999", INT_MAX, INT_MAX, INT_MAX,
                  "99999999999", false, false},
        OfferCase{"HugelyNegativeBeatenByZero", "-99999999999", 0, INT_MIN, 0, "0", true,
                  false},
        OfferCase{"ManyLineEndsAfterTheScore", "7" + lineEnds, 1, 7, 7, "7" + lineEnds, false,
                  false},
        OfferCase{"ManyLineEndsBeforeTheScore", lineEnds + "7", 9, 7, 9, "9", true, false},
        OfferCase{"AtReadLimitStillRead", std::string(highScoreReadLimit - 1, ' ') + "6", 0,
                  6, 6, std::string(highScoreReadLimit - 1, ' ') + "6", false, false},
        OfferCase{"PastReadLimitIsUnknownAndKept", std::string(highScoreReadLimit, ' ') + "6", 9,
                  0, 9, std::string(highScoreReadLimit, ' ') + "6", false, true, true},
        OfferCase{"PastReadLimitOfferingZero", std::string(highScoreReadLimit + 1, '9'), 0,
                  0, 0, std::string(highScoreReadLimit + 1, '9'), false, true},
        OfferCase{"FullWidthDigitsKept", fullWidth12, 5, 12, 12, fullWidth12, false, false},
        OfferCase{"FullWidthDigitsBeaten", fullWidth12, 13, 12, 13, "13", true, false},
        OfferCase{"FullWidthMinusBeatenByZero", fullWidthMinus3, 0, -3, 0, "0", true, false},
        OfferCase{"FullWidthPlusKept", fullWidthPlus5, 4, 5, 5, fullWidthPlus5, false, false},
        OfferCase{"MixedWidthDigitsKept", "1\xEF\xBC\x92", 5, 12, 12, "1\xEF\xBC\x92", false,
                  false},
        OfferCase{"IdeographicSpaceAroundKept", ideographicSpace + fullWidth12 + ideographicSpace,
                  5, 12, 12, ideographicSpace + fullWidth12 + ideographicSpace, false, false},
        OfferCase{"ShiftJisDigitsKept", shiftJis12, 5, 12, 12, shiftJis12, false, false},
        OfferCase{"FullWidthThenTextIsKept", fullWidth12 + "abc", 5, 0, 5, fullWidth12 + "abc",
                  false, true, true},
        OfferCase{"KanjiIsNoScore", "\xE5\x8D\x81", 0, 0, 0, "\xE5\x8D\x81", false, true},
        // Saved by other editors and tools, and by Notepad as "Unicode".
        OfferCase{"Utf16LittleEndianKept", utf16LittleEndian("9"), 2, 9, 9, utf16LittleEndian("9"),
                  false, false},
        OfferCase{"Utf16LittleEndianBeaten", utf16LittleEndian("12\r\n"), 13, 12, 13, "13", true,
                  false},
        OfferCase{"Utf16BigEndianKept", utf16BigEndian("12"), 3, 12, 12, utf16BigEndian("12"), false,
                  false},
        OfferCase{"Utf16FullWidthKept", "\xFF\xFE\x11\xFF\x12\xFF", 3, 12, 12,
                  "\xFF\xFE\x11\xFF\x12\xFF", false, false},
        OfferCase{"Utf16OddByteIsKept", utf16LittleEndian("7") + "x", 9, 0, 9,
                  utf16LittleEndian("7") + "x", false, true, true},
        OfferCase{"NulAfterTheDigitsKept", std::string("7\0", 2), 2, 7, 7, std::string("7\0", 2),
                  false, false},
        OfferCase{"EndOfFileMarkKept", "7\r\n\x1A", 2, 7, 7, "7\r\n\x1A", false, false},
        OfferCase{"NoBreakSpaceKept", noBreakSpace + "7" + noBreakSpace, 2, 7, 7,
                  noBreakSpace + "7" + noBreakSpace, false, false},
        OfferCase{"EndOfFileMarkBeforeTheDigitsKept", "\x1A" "7", 9, 0, 9, "\x1A" "7", false, true,
                  true},
        OfferCase{"NotesAreKept", "notes", 3, 0, 3, "notes", false, true, true},
        OfferCase{"PointsInKanjiAreKept", "12\xE7\x82\xB9", 13, 0, 13, "12\xE7\x82\xB9", false, true,
                  true},
        OfferCase{"ThousandsSeparatorIsKept", "1,234", 5, 0, 5, "1,234", false, true, true},
        OfferCase{"OnlyNulsAndSpacesBeaten", std::string("\0\0 \n\0", 5), 4, 0, 4, "4", true,
                  true}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return info.param.name; });

// These places break the store without relying on permissions, so they hold
// even when the tests run as root. Each is reported in one line, however many
// frames ask, and the game goes on; the store leaves the place as it found it.
struct Broken {
  fs::path named;    // the path the line names; empty when there is none
  std::string says;  // and what else it says
};

struct BrokenPlaceCase {
  const char* name;
  Broken (*breakPlace)(const fs::path& root);
  bool saves;  // the score is kept all the same
  bool (*leftAlone)(const fs::path& root);
  bool noPlace = false;  // no place for the file at all
};

void PrintTo(const BrokenPlaceCase& c, std::ostream* out) { *out << c.name; }

fs::path linkTarget(const fs::path& root) { return root / "elsewhere" / "score.txt"; }

const BrokenPlaceCase brokenPlaces[] = {
    {"FolderAtFile",
     [](const fs::path& root) {
       fs::create_directories(scoreFile(root) / "inside");
       return Broken{scoreFile(root), "it is not a regular file"};
     },
     false, [](const fs::path& root) { return fs::exists(scoreFile(root) / "inside"); }},
    {"FileAtFolder",
     [](const fs::path& root) {
       fs::create_directories(scoreFolder(root).parent_path());
       std::ofstream(scoreFolder(root)) << "not a folder";
       return Broken{scoreFolder(root), ""};
     },
     false, [](const fs::path& root) { return contentOf(scoreFolder(root)) == "not a folder"; }},
    {"NoPath", [](const fs::path&) { return Broken{{}, "no home folder"}; }, false,
     [](const fs::path& root) { return entriesOf(root).empty(); }, true},
#ifndef _WIN32
    // Windows has no FIFOs in folders, and mingw's libstdc++ makes no links.
    {"FifoAtFile",
     [](const fs::path& root) {
       fs::create_directories(scoreFolder(root));
       EXPECT_TRUE(makeFifo(scoreFile(root)));
       return Broken{scoreFile(root), "it is not a regular file"};
     },
     false, [](const fs::path& root) { return fs::is_fifo(scoreFile(root)); }},
    // The lock is only a way to take turns: the score is saved without it.
    {"FifoAtTheLock",
     [](const fs::path& root) {
       fs::create_directories(scoreFolder(root));
       EXPECT_TRUE(makeFifo(scoreFolder(root) / "high.txt.lock"));
       return Broken{scoreFolder(root) / "high.txt.lock", "not a regular file; going on without it"};
     },
     true, [](const fs::path& root) { return fs::is_fifo(scoreFolder(root) / "high.txt.lock"); }},
    {"DanglingLink",
     [](const fs::path& root) {
       fs::create_directories(scoreFolder(root));
       fs::create_directories(linkTarget(root).parent_path());
       fs::create_symlink(linkTarget(root), scoreFile(root));
       return Broken{scoreFile(root), "it is a link to " + linkTarget(root).string() + ", which does not exist"};
     },
     false,
     [](const fs::path& root) { return fs::is_symlink(scoreFile(root)) && !fs::exists(linkTarget(root)); }},
    {"LinkLoop",
     [](const fs::path& root) {
       fs::create_directories(scoreFolder(root));
       fs::create_symlink("loop", scoreFolder(root) / "loop");
       fs::create_symlink("loop", scoreFile(root));
       return Broken{scoreFile(root), "symbolic links"};
     },
     false, [](const fs::path& root) { return fs::read_symlink(scoreFile(root)) == "loop"; }},
#endif
};

class HighScoreBrokenPlace : public HighScoreFolder,
                             public ::testing::WithParamInterface<BrokenPlaceCase> {};

TEST_P(HighScoreBrokenPlace, GameGoesOnAndOneLineIsReported) {
  const BrokenPlaceCase& c = GetParam();
  const Broken broken = c.breakPlace(root_);
  std::ostringstream errors;
  HighScoreStore store(c.noPlace ? std::nullopt : std::optional<HighScorePlace>(file()),
                       linesInto(errors));

  int high = 0;
  for (int frame = 0; frame < 100; ++frame) {
    EXPECT_EQ(store.getHigh(), high);
    EXPECT_EQ(store.setHigh(5), 5);
    if (c.saves) high = 5;
    EXPECT_EQ(store.setHigh(0), high);
  }
  EXPECT_EQ(store.setHigh(5), 5);
  EXPECT_EQ(store.couldNotSave(), !c.saves);

  ASSERT_EQ(lineCount(errors), 1) << errors.str();
  EXPECT_NE(errors.str().find(broken.named.string()), std::string::npos) << errors.str();
  EXPECT_NE(errors.str().find(broken.says), std::string::npos) << errors.str();
  if (c.saves) {
    EXPECT_EQ(contentOf(file()), "5");
  }
  EXPECT_TRUE(c.leftAlone(root_));
}

INSTANTIATE_TEST_SUITE_P(Places, HighScoreBrokenPlace, ::testing::ValuesIn(brokenPlaces),
                         [](const ::testing::TestParamInfo<BrokenPlaceCase>& info) {
                           return std::string(info.param.name);
                         });

// Puts out only the first byte, as a full disk would.
std::size_t writeFirstByteOnly(std::FILE* out, std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, std::min<std::size_t>(bytes.size(), 1), out);
}

TEST_F(HighScoreFolder, FailedReplaceKeepsOldScoreAndLeavesNoTemporaryFile) {
  writeFile("7");
  std::ostringstream errors;
  HighScoreStore store(file(), linesInto(errors), writeFirstByteOnly);

  for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(store.setHigh(123), 123);

  EXPECT_EQ(contentOf(file()), "7");
  EXPECT_EQ(entriesOf(folder()), filesKept);
  EXPECT_EQ(lineCount(errors), 1) << errors.str();
  EXPECT_TRUE(store.couldNotSave());
  EXPECT_EQ(store.getHigh(), 7);
}

TEST_F(HighScoreFolder, FailedCreationLeavesNoHalfMadeFile) {
  std::ostringstream errors;
  HighScoreStore store(file(), linesInto(errors), [](std::FILE*, std::string_view) -> std::size_t {
    return 0;
  });

  EXPECT_EQ(store.getHigh(), 0);
  EXPECT_EQ(store.setHigh(3), 3);

  EXPECT_EQ(entriesOf(folder()), std::vector<std::string>{"high.txt.lock"});
  EXPECT_EQ(lineCount(errors), 1) << errors.str();
  EXPECT_TRUE(store.couldNotSave());
}

TEST_F(HighScoreFolder, TheUnsavedStateLastsUntilASaveWorks) {
  writeFile("7");
  bool diskFull = true;
  std::chrono::steady_clock::time_point now{};
  HighScoreSystem system;
  system.writeContent = [&diskFull](std::FILE* out, std::string_view bytes) {
    return diskFull ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), out);
  };
  system.now = [&now] { return now; };
  std::ostringstream errors;
  HighScoreStore store(file(), linesInto(errors), system);

  for (int frame = 0; frame < 5; ++frame) {
    EXPECT_EQ(store.setHigh(8), 8);
    EXPECT_TRUE(store.couldNotSave());
    now += RetryBackOff::longestWait;
  }
  EXPECT_EQ(contentOf(file()), "7");
  diskFull = false;
  EXPECT_EQ(store.setHigh(8), 8);
  EXPECT_FALSE(store.couldNotSave());
  EXPECT_EQ(contentOf(file()), "8");
  EXPECT_EQ(store.setHigh(3), 8);
  EXPECT_FALSE(store.couldNotSave());
}

// The result screen offers its score on every frame, 71 times a second.
TEST_F(HighScoreFolder, AReplaceThatKeepsFailingIsTriedLessAndLessOften) {
  writeFile("7");
  testing::FailingReplace failing;
  std::ostringstream errors;
  HighScoreStore store(file(), linesInto(errors), failing.system());

  failing.forFiveSeconds(std::chrono::milliseconds(14), [&](int) {
    EXPECT_EQ(store.setHigh(9), 9);
    EXPECT_TRUE(store.couldNotSave());
  });

  std::string tries;
  EXPECT_TRUE(failing.triedLessAndLessOften(tries)) << tries;
  EXPECT_EQ(contentOf(file()), "7");
  EXPECT_EQ(entriesOf(folder()), filesKept);
  EXPECT_EQ(lineCount(errors), 1) << errors.str();
}

#ifdef _WIN32
// Another program holds high.txt open without sharing it for deletion, as an
// editor or a virus scanner may: every replace is refused ("Access denied").
TEST_F(HighScoreFolder, AFileHeldOpenElsewhereIsTriedLessAndLessOften) {
  writeFile("7");
  HANDLE held = CreateFileW(file().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  testing::FailingReplace held_open;
  std::ostringstream errors;
  HighScoreStore store(file(), linesInto(errors), held_open.system(replaceFile));

  held_open.forFiveSeconds(std::chrono::milliseconds(14), [&](int) {
    EXPECT_EQ(store.setHigh(9), 9);
    EXPECT_TRUE(store.couldNotSave());
  });
  CloseHandle(held);

  std::string tries;
  EXPECT_TRUE(held_open.triedLessAndLessOften(tries)) << tries;
  EXPECT_EQ(contentOf(file()), "7");
  EXPECT_EQ(entriesOf(folder()), filesKept);
  held_open.now += RetryBackOff::longestWait;
  EXPECT_EQ(store.setHigh(9), 9);
  EXPECT_FALSE(store.couldNotSave());
  EXPECT_EQ(contentOf(file()), "9");
}
#endif

// Another copy of the game, here a second store on the same file, acts while
// this one is in the middle of writing: that is where two copies collided.
class HighScoreTwoCopies : public HighScoreFolder {
 protected:
  HighScoreStore::ContentWriter interruptedBy(std::function<void()> otherCopy,
                                              bool writeFails = false) {
    return [otherCopy, writeFails](std::FILE* out, std::string_view bytes) -> std::size_t {
      otherCopy();
      return writeFails ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), out);
    };
  }
  void SetUp() override {
    HighScoreFolder::SetUp();
    otherCopy.emplace(file(), linesInto(otherErrors));
  }
  std::ostringstream errors;
  std::ostringstream otherErrors;
  HighScoreStore& other() { return *otherCopy; }
  std::optional<HighScoreStore> otherCopy;
};

TEST_F(HighScoreTwoCopies, ABetterScoreSavedMeanwhileIsNeverReplaced) {
  writeFile("5");
  HighScoreStore store(file(), linesInto(errors), interruptedBy([this] { other().setHigh(9); }));

  EXPECT_EQ(store.setHigh(7), 7);

  // The other copy either saved its 9 and kept it, or knows it has not saved
  // it yet and does so on its next frame.
  EXPECT_TRUE(contentOf(file()) == "9" || other().couldNotSave())
      << ::testing::PrintToString(contentOf(file()));
  EXPECT_EQ(other().setHigh(9), 9);
  EXPECT_FALSE(other().couldNotSave());
  EXPECT_EQ(contentOf(file()), "9");
  EXPECT_EQ(store.setHigh(7), 9);
}

TEST_F(HighScoreTwoCopies, AFailedFirstWriteNeverRemovesAnotherCopysScore) {
  HighScoreStore store(file(), linesInto(errors), interruptedBy([this] { other().setHigh(6); }, true));

  EXPECT_EQ(store.getHigh(), 0);

  EXPECT_TRUE(contentOf(file()) == "6" || other().couldNotSave())
      << ::testing::PrintToString(contentOf(file()));
  EXPECT_EQ(other().setHigh(6), 6);
  EXPECT_FALSE(other().couldNotSave());
  EXPECT_EQ(contentOf(file()), "6");
}

TEST_F(HighScoreTwoCopies, AFileBeingMadeIsNeverTakenForText) {
  int seen = -1;
  HighScoreStore store(file(), linesInto(errors),
                       interruptedBy([this, &seen] { seen = other().getHigh(); }));

  EXPECT_EQ(store.getHigh(), 0);

  EXPECT_EQ(seen, 0);
  EXPECT_EQ(otherErrors.str().find("whole number"), std::string::npos) << otherErrors.str();
  EXPECT_EQ(contentOf(file()), "0");
}

// Locking fails on some file systems (flock gives ENOLCK on a network home
// without a lock service), and wherever something other than a file stands
// at the lock's name. The store then goes on without it.
enum class NoLock { refusedByTheSystem, folderAtTheLock };

class HighScoreWithoutLock : public HighScoreFolder, public ::testing::WithParamInterface<NoLock> {
 protected:
  void SetUp() override {
    HighScoreFolder::SetUp();
    fs::create_directories(folder());
    if (GetParam() == NoLock::folderAtTheLock) fs::create_directory(folder() / "high.txt.lock");
    if (GetParam() == NoLock::refusedByTheSystem) {
      system.refuseLock = [] { return std::make_error_code(std::errc::no_lock_available).message(); };
    }
  }
  std::vector<std::string> filesLeft() const {
    if (GetParam() == NoLock::folderAtTheLock) return {"high.txt", "high.txt.lock"};
    return {"high.txt"};
  }
  // Another copy, which read the file before this one saved, renames its
  // lower score over it.
  void putOver(const std::string& lower) const {
    std::ofstream(folder() / "other.tmp", std::ios::binary) << lower;
    fs::rename(folder() / "other.tmp", file());
  }
  HighScoreSystem system;
  std::ostringstream errors;
};

TEST_P(HighScoreWithoutLock, SavesAndMakesTheFileWhole) {
  HighScoreStore store(file(), linesInto(errors), system);

  EXPECT_EQ(store.getHigh(), 0);
  EXPECT_EQ(contentOf(file()), "0");
  for (int frame = 0; frame < 20; ++frame) {
    EXPECT_EQ(store.setHigh(60), 60);
    EXPECT_FALSE(store.couldNotSave());
  }
  EXPECT_EQ(store.setHigh(2), 60);

  EXPECT_EQ(contentOf(file()), "60");
  EXPECT_EQ(entriesOf(folder()), filesLeft());
  ASSERT_EQ(lineCount(errors), 1) << errors.str();
  EXPECT_NE(errors.str().find("cannot lock"), std::string::npos) << errors.str();
}

TEST_P(HighScoreWithoutLock, ALowerScorePutOverOursIsSeenAndMendedOnTheNextFrame) {
  writeFile("50");
  bool overtaken = false;
  system.replace = [&](const fs::path& from, const fs::path& to) {
    std::string failure = replaceFile(from, to);
    if (!overtaken) putOver("55");
    overtaken = true;
    return failure;
  };
  HighScoreStore store(file(), linesInto(errors), system);

  EXPECT_EQ(store.setHigh(60), 60);
  EXPECT_TRUE(store.couldNotSave()) << "the 60 is not in the file";
  EXPECT_EQ(contentOf(file()), "55");
  EXPECT_EQ(store.setHigh(60), 60);
  EXPECT_FALSE(store.couldNotSave());
  EXPECT_EQ(contentOf(file()), "60");
  EXPECT_EQ(entriesOf(folder()), filesLeft());
}

TEST_P(HighScoreWithoutLock, AFileMadeByAnotherCopyMeanwhileIsNeverReplaced) {
  // The other copy makes the file and saves its 9 while this one writes its 0.
  HighScoreSystem racing = system;
  racing.writeContent = [this](std::FILE* out, std::string_view bytes) {
    if (!fs::exists(file())) putOver("9");
    return std::fwrite(bytes.data(), 1, bytes.size(), out);
  };
  HighScoreStore late(file(), linesInto(errors), racing);

  EXPECT_EQ(late.getHigh(), 9);
  EXPECT_EQ(contentOf(file()), "9");
  EXPECT_EQ(entriesOf(folder()), filesLeft());
}

INSTANTIATE_TEST_SUITE_P(Locks, HighScoreWithoutLock,
                         ::testing::Values(NoLock::refusedByTheSystem, NoLock::folderAtTheLock),
                         [](const ::testing::TestParamInfo<NoLock>& info) {
                           return info.param == NoLock::refusedByTheSystem ? "NoLocksAvailable"
                                                                           : "FolderAtTheLock";
                         });

TEST_F(HighScoreFolder, AReadOnlyFileIsReadButNeverWritten) {
  writeFile("7");
  fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::ostringstream errors;
  HighScoreStore store(file(), linesInto(errors));

  for (int frame = 0; frame < 20; ++frame) {
    EXPECT_EQ(store.setHigh(5), 7);
    EXPECT_FALSE(store.couldNotSave());
    EXPECT_EQ(store.setHigh(9), 9);
    EXPECT_TRUE(store.couldNotSave());
  }

  EXPECT_EQ(contentOf(file()), "7");
  EXPECT_EQ(fs::status(file()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ASSERT_EQ(lineCount(errors), 1) << errors.str();
  EXPECT_NE(errors.str().find(file().string() + ": it is read-only"), std::string::npos)
      << errors.str();
  fs::permissions(file(), fs::perms::owner_write, fs::perm_options::add);
}

#ifndef _WIN32

// The player keeps the score elsewhere and links it in.
class HighScoreLink : public HighScoreFolder {
 protected:
  void SetUp() override {
    HighScoreFolder::SetUp();
    fs::create_directories(folder());
    fs::create_directories(elsewhere());
  }
  fs::path elsewhere() const { return root_ / "elsewhere"; }
  fs::path target() const { return elsewhere() / "score.txt"; }
  std::optional<std::string> targetContent() const { return contentOf(target()); }
  std::ostringstream errors;
};

TEST_F(HighScoreLink, TheScoreIsWrittenWhereTheLinkLeads) {
  std::ofstream(target()) << "3";
  fs::create_symlink("../../elsewhere/score.txt", file());
  HighScoreStore store(file(), linesInto(errors));

  EXPECT_EQ(store.setHigh(2), 3);
  EXPECT_EQ(store.setHigh(8), 8);

  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_EQ(targetContent(), "8");
  // The lock lives in the game's own folder, beside the link; nothing is
  // left beside the target.
  EXPECT_EQ(entriesOf(folder()), filesKept);
  EXPECT_EQ(entriesOf(elsewhere()), std::vector<std::string>{"score.txt"});
  EXPECT_EQ(errors.str(), "");
  EXPECT_FALSE(store.couldNotSave());
}

// A link in a folder that other users can write may have been put there by
// any of them. Run as root, the test gives the link and the folder to another
// user as the case asks. Run as anyone else, who can give nothing away, it
// makes the store see another player instead (see pretendedPlayer): the
// player's own link is then someone else's in the store's eyes, and a link
// that belongs to neither that player nor the folder's owner lies in the
// system's shared temporary folder, which is root's.
struct LinkOwnerCase {
  const char* name;
  bool linkIsOthers;
  bool folderIsOthers;
  bool followed;
};

void PrintTo(const LinkOwnerCase& c, std::ostream* out) { *out << c.name; }

class HighScoreLinkOwner : public HighScoreLink,
                           public ::testing::WithParamInterface<LinkOwnerCase> {
 protected:
  void TearDown() override {
    pretendedPlayer.reset();
    if (sharedLink_.empty()) return;
    std::error_code ignored;
    for (const std::string& name : besideTheLink()) fs::remove(sharedLink_.parent_path() / name, ignored);
  }

  // Where the link goes when its folder must belong to someone else and the
  // test cannot give one away: a folder of another user's that everyone may
  // write, with the sticky bit, as /tmp is.
  static std::optional<fs::path> sharedFolderOfAnotherUser() {
    for (const fs::path& candidate : {fs::temp_directory_path(), fs::path("/tmp"), fs::path("/var/tmp")}) {
      struct stat status {};
      if (stat(candidate.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX) != 0 &&
          (status.st_mode & S_IWOTH) != 0 && status.st_uid != geteuid()) {
        return candidate;
      }
    }
    return std::nullopt;
  }

  // The link, and whatever the store made beside it under its name.
  std::vector<std::string> besideTheLink() const {
    if (sharedLink_.empty()) return entriesOf(folder());
    std::vector<std::string> found;
    for (const std::string& name : entriesOf(sharedLink_.parent_path())) {
      if (name.starts_with(sharedLink_.filename().string())) found.push_back(name);
    }
    return found;
  }

  fs::path sharedLink_;
};

TEST_P(HighScoreLinkOwner, InAFolderOthersCanWriteOnlyTrustedLinksAreFollowed) {
  const LinkOwnerCase& c = GetParam();
  // nobody, or another where the test runs as nobody
  const uid_t someoneElse = geteuid() == 65534 ? 65533 : 65534;
  std::ofstream(target()) << "3";
  fs::path link = file();
  // Root can give a file away, but not the root of a user namespace that
  // maps no other user.
  const bool canGiveAway = lchown(target().c_str(), someoneElse, someoneElse) == 0 &&
                           lchown(target().c_str(), geteuid(), getegid()) == 0;
  fs::create_directories(folder());
  if (canGiveAway) {
    fs::create_symlink(target(), link);
    fs::permissions(folder(), fs::perms::all | fs::perms::sticky_bit);
    if (c.linkIsOthers) ASSERT_EQ(lchown(link.c_str(), someoneElse, someoneElse), 0);
    if (c.folderIsOthers) ASSERT_EQ(chown(folder().c_str(), someoneElse, someoneElse), 0);
  } else {
    if (!canPretendAnotherPlayer) GTEST_SKIP() << "no other player can be pretended here";
    if (c.linkIsOthers && !c.folderIsOthers) {
      const std::optional<fs::path> shared = sharedFolderOfAnotherUser();
      if (!shared) GTEST_SKIP() << "no folder of another user's that everyone may write";
      sharedLink_ = *shared / (root_.filename().string() + "-high.txt");
      link = sharedLink_;
    }
    fs::create_symlink(target(), link);
    fs::permissions(folder(), fs::perms::all | fs::perms::sticky_bit);
    if (c.linkIsOthers) pretendedPlayer = someoneElse;
  }
  const std::vector<std::string> linkAlone{link.filename().string()};
  HighScoreStore store(link, linesInto(errors));

  for (int frame = 0; frame < 20; ++frame) EXPECT_EQ(store.setHigh(8), 8);
  pretendedPlayer.reset();

  EXPECT_EQ(targetContent(), c.followed ? "8" : "3");
  EXPECT_EQ(store.couldNotSave(), !c.followed);
  // The lock of a link that is followed is beside the link, and nothing is
  // left beside its target.
  const std::vector<std::string> linkAndLock{link.filename().string(), link.filename().string() + ".lock"};
  EXPECT_EQ(besideTheLink(), c.followed ? linkAndLock : linkAlone);
  EXPECT_EQ(entriesOf(elsewhere()), std::vector<std::string>{"score.txt"});
  EXPECT_EQ(lineCount(errors), c.followed ? 0 : 1) << errors.str();
  if (!c.followed) {
    EXPECT_NE(errors.str().find("belongs to neither you nor the folder's owner"), std::string::npos)
        << errors.str();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Owners, HighScoreLinkOwner,
    ::testing::Values(LinkOwnerCase{"ThePlayers", false, false, true},
                      LinkOwnerCase{"AnotherUsers", true, false, false},
                      LinkOwnerCase{"TheFolderOwners", true, true, true}),
    [](const ::testing::TestParamInfo<LinkOwnerCase>& info) { return info.param.name; });

TEST_F(HighScoreLink, ALinkPlantedAtTheLockIsNeverFollowed) {
  std::ofstream(folder() / "high.txt") << "5";
  std::ofstream(elsewhere() / "victim") << "keep";
  fs::create_symlink(elsewhere() / "victim", folder() / "high.txt.lock");
  fs::create_symlink(elsewhere() / "made", folder() / "other.lock");
  HighScoreStore store(file(), linesInto(errors));
  HighScoreStore dangling(folder() / "other", linesInto(errors));

  for (int frame = 0; frame < 20; ++frame) {
    EXPECT_EQ(store.setHigh(9), 9);
    EXPECT_EQ(dangling.setHigh(4), 4);
  }

  EXPECT_EQ(contentOf(file()), "9");
  EXPECT_FALSE(store.couldNotSave());
  EXPECT_FALSE(dangling.couldNotSave());
  EXPECT_EQ(entriesOf(elsewhere()), std::vector<std::string>{"victim"}) << "nothing made there";
  EXPECT_EQ(contentOf(elsewhere() / "victim"), "keep");
  EXPECT_TRUE(fs::is_symlink(folder() / "high.txt.lock"));
}

// What the link leads to keeps its mode; a file that holds no score is not
// the game's to write.
struct LinkedFileCase {
  const char* name;
  const char* content;
  const char* after;
};

void PrintTo(const LinkedFileCase& c, std::ostream* out) { *out << c.name; }

class HighScoreLinkedFile : public HighScoreLink,
                            public ::testing::WithParamInterface<LinkedFileCase> {};

TEST_P(HighScoreLinkedFile, KeepsTheTargetsModeAndNeverWritesOverText) {
  const LinkedFileCase& c = GetParam();
  std::ofstream(target()) << c.content;
  fs::permissions(target(), fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(target(), file());
  HighScoreStore store(file(), linesInto(errors));

  for (int frame = 0; frame < 20; ++frame) EXPECT_EQ(store.setHigh(3), 3);

  EXPECT_EQ(targetContent(), c.after);
  EXPECT_EQ(store.couldNotSave(), std::string(c.after) != "3");
  EXPECT_EQ(fs::status(target()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(fs::is_symlink(file()));
}

// A link to a file of someone else's (as /etc/passwd, for a game run as
// root): the store creates nothing in that file's folder, not even a lock,
// unless the file holds a score (or nothing) about to be replaced. With
// locking refused too, where each write would have a temporary of its own.
struct LinkedElsewhereCase {
  const char* name;
  std::string content;
  bool readOnly;
  std::string after;  // what the file holds after the offers
};

void PrintTo(const LinkedElsewhereCase& c, std::ostream* out) { *out << c.name; }

class HighScoreLinkedElsewhere
    : public HighScoreLink,
      public ::testing::WithParamInterface<std::tuple<LinkedElsewhereCase, bool>> {};

TEST_P(HighScoreLinkedElsewhere, NothingIsMadeBesideTheTargetButAReplacedScore) {
  const auto& [c, lockRefused] = GetParam();
  std::ofstream(target(), std::ios::binary) << c.content;
  if (c.readOnly) fs::permissions(target(), fs::perms::owner_read);
  fs::create_symlink(target(), file());
  HighScoreSystem system;
  if (lockRefused) {
    system.refuseLock = [] { return std::make_error_code(std::errc::no_lock_available).message(); };
  }
  HighScoreStore store(file(), linesInto(errors), system);

  for (int frame = 0; frame < 20; ++frame) {
    store.getHigh();
    store.setHigh(7);
    EXPECT_EQ(entriesOf(elsewhere()), std::vector<std::string>{"score.txt"}) << "frame " << frame;
  }

  EXPECT_EQ(targetContent(), c.after);
  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_EQ(entriesOf(folder()), lockRefused ? std::vector<std::string>{"high.txt"} : filesKept);
  if (c.readOnly) fs::permissions(target(), fs::perms::owner_write, fs::perm_options::add);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, HighScoreLinkedElsewhere,
    ::testing::Combine(
        ::testing::Values(
            LinkedElsewhereCase{"Accounts", "root:x:0:0:root:/root:/bin/bash\n", false,
                                "root:x:0:0:root:/root:/bin/bash\n"},
            LinkedElsewhereCase{"TooLong", std::string(highScoreReadLimit + 1, '1'), false,
                                std::string(highScoreReadLimit + 1, '1')},
            LinkedElsewhereCase{"ReadOnlyScore", "5", true, "5"},
            LinkedElsewhereCase{"AHigherScore", "9", false, "9"},
            LinkedElsewhereCase{"ALowerScore", "2", false, "7"},
            LinkedElsewhereCase{"Nothing", "", false, "7"}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<LinkedElsewhereCase, bool>>& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "WithoutLocking" : "");
    });

INSTANTIATE_TEST_SUITE_P(Targets, HighScoreLinkedFile,
                         ::testing::Values(LinkedFileCase{"AScore", "1", "3"},
                                           LinkedFileCase{"Notes", "notes", "notes"}),
                         [](const ::testing::TestParamInfo<LinkedFileCase>& info) {
                           return info.param.name;
                         });

#endif

// Unset variables are null; recording the names asked for shows that no other
// variable steers where the score goes.
class FakeEnvironment {
 public:
  explicit FakeEnvironment(std::map<std::string, std::string> variables)
      : variables_(std::move(variables)) {}

  const char* operator()(const char* name) {
    asked.insert(name);
    const auto found = variables_.find(name);
    return found == variables_.end() ? nullptr : found->second.c_str();
  }

  std::set<std::string> asked;

 private:
  std::map<std::string, std::string> variables_;
};

#ifdef _WIN32

TEST(DefaultHighScorePath, IsFixedOnWindows) {
  FakeEnvironment environment({{"XDG_DATA_HOME", "D:\\data"}, {"HOME", "D:\\home"}});
  EXPECT_EQ(defaultHighScorePath(std::ref(environment)),
            HighScorePlace("C:\\dorozeroda\\high.txt", "C:\\"));
}

#else

struct PathCase {
  const char* name;
  std::map<std::string, std::string> variables;
  std::optional<HighScorePlace> expected;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class DefaultHighScorePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(DefaultHighScorePath, FollowsDataHomeThenHome) {
  FakeEnvironment environment(GetParam().variables);
  EXPECT_EQ(defaultHighScorePath(std::ref(environment)), GetParam().expected);
  for (const std::string& name : environment.asked) {
    EXPECT_TRUE(name == "XDG_DATA_HOME" || name == "HOME") << name;
  }
}

const HighScorePlace fromHome{"/home/player/.local/share/dorozeroda/high.txt", "/home/player"};
const HighScorePlace fromDataHome{"/srv/data/dorozeroda/high.txt", "/srv"};

INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultHighScorePath,
    ::testing::Values(
        PathCase{"DataHomeAbsolute",
                 {{"XDG_DATA_HOME", "/srv/data"}, {"HOME", "/home/player"}},
                 fromDataHome},
        PathCase{"DataHomeWithoutHome", {{"XDG_DATA_HOME", "/srv/data"}}, fromDataHome},
        PathCase{"DataHomeBelowHome",
                 {{"XDG_DATA_HOME", "/home/player/.local/share/"}, {"HOME", "/home/player"}},
                 fromHome},
        PathCase{"DataHomeEmpty", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/player"}}, fromHome},
        PathCase{"DataHomeRelative",
                 {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/player"}},
                 fromHome},
        PathCase{"DataHomeUnset", {{"HOME", "/home/player"}}, fromHome},
        PathCase{"NeitherSet", {}, std::nullopt},
        PathCase{"HomeEmpty", {{"HOME", ""}}, std::nullopt},
        PathCase{"BothRelative", {{"XDG_DATA_HOME", "data"}, {"HOME", "player"}},
                 std::nullopt}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.name; });

// The variables name folders that should be there; a mistyped home is
// reported rather than made. The folders below it are made, the player's
// alone (0700), as the XDG base directories have it.
struct HomeCase {
  const char* name;
  const char* home;  // below the test's folder
  bool homeExists;
  // XDG_DATA_HOME: below the test's folder when it starts with '/', as it
  // is otherwise; unset when null.
  const char* dataHome;
  bool dataHomeExists;
  const char* scoreFile;  // below the test's folder; null when no score is kept
  const char* missing;    // the folder reported missing when none is
};

void PrintTo(const HomeCase& c, std::ostream* out) { *out << c.name; }

class HighScoreHome : public HighScoreFolder, public ::testing::WithParamInterface<HomeCase> {
 protected:
  std::map<std::string, std::string> variables(const HomeCase& c) const {
    std::map<std::string, std::string> set{{"HOME", (root_ / c.home).string()}};
    if (c.dataHome == nullptr) return set;
    const std::string dataHome = c.dataHome;
    set["XDG_DATA_HOME"] = dataHome.starts_with('/') ? root_.string() + dataHome : dataHome;
    if (c.dataHomeExists) fs::create_directories(set["XDG_DATA_HOME"]);
    return set;
  }
};

TEST_P(HighScoreHome, MakesFoldersBelowTheHomeButNeverTheHomeItself) {
  const HomeCase& c = GetParam();
  const fs::path home = root_ / c.home;
  if (c.homeExists) fs::create_directories(home);
  FakeEnvironment environment(variables(c));
  std::ostringstream errors;
  HighScoreStore store(defaultHighScorePath(std::ref(environment)), linesInto(errors));

  for (int frame = 0; frame < 20; ++frame) EXPECT_EQ(store.setHigh(4), 4);

  if (c.scoreFile != nullptr) {
    EXPECT_EQ(contentOf(root_ / c.scoreFile), "4");
    EXPECT_EQ(lineCount(errors), 0) << errors.str();
    EXPECT_FALSE(store.couldNotSave());
    // Every folder the store made is the player's alone.
    const fs::path madeBelow = c.dataHomeExists ? fs::path(environment("XDG_DATA_HOME")) : home;
    for (fs::path made = (root_ / c.scoreFile).parent_path(); made != madeBelow && made != root_;
         made = made.parent_path()) {
      EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
    }
  } else {
    EXPECT_FALSE(fs::exists(root_ / c.missing));
    ASSERT_EQ(lineCount(errors), 1) << errors.str();
    EXPECT_NE(errors.str().find((root_ / c.missing).string() + ": it does not exist"),
              std::string::npos)
        << errors.str();
    EXPECT_TRUE(store.couldNotSave());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Homes, HighScoreHome,
    ::testing::Values(
        HomeCase{"FreshHome", "player", true, nullptr, false, "player/.local/share/dorozeroda/high.txt",
                 nullptr},
        HomeCase{"MissingHome", "nobody/here", false, nullptr, false, nullptr, "nobody/here"},
        HomeCase{"DataHomeThere", "player", true, "/data", true, "data/dorozeroda/high.txt", nullptr},
        HomeCase{"DataHomeMissingBelowHome", "player", true, "/player/.local/share", false,
                 "player/.local/share/dorozeroda/high.txt", nullptr},
        HomeCase{"DataHomeMissingElsewhere", "player", true, "/data", false,
                 "data/dorozeroda/high.txt", nullptr},
        HomeCase{"DataHomeMissingWithItsParent", "player", true, "/no/data", false, nullptr, "no"},
        HomeCase{"DataHomeRelative", "player", true, "data", false,
                 "player/.local/share/dorozeroda/high.txt", nullptr},
        HomeCase{"MissingHomeWithDataHomeInIt", "nobody", false, "/nobody/.local/share", false,
                 nullptr, "nobody"}),
    [](const ::testing::TestParamInfo<HomeCase>& info) { return info.param.name; });

#endif

}  // namespace
}  // namespace nuukan
