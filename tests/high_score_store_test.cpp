#include "highscore/high_score_store.h"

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
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace nuukan {

void PrintTo(const HighScorePlace& place, std::ostream* out) {
  *out << place.file.string() << " below " << place.home.string();
}

namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
// Opening a FIFO for reading waits for a writer: a store that opened one
// would hang the frame.
void makeFifo(const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }
#endif

int lineCount(const std::ostringstream& errors) {
  const std::string text = errors.str();
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Each test gets its own folder, so the tests can run side by side and never
// touch a real player's score.
class HighScoreFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("nuukan_high_score_" + std::to_string(std::random_device{}()));
    ASSERT_TRUE(fs::create_directory(root_));
  }

  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  fs::path folder() const { return root_ / "data" / "dorozeroda"; }
  fs::path file() const { return folder() / "high.txt"; }

  void writeFile(const std::string& bytes) const {
    fs::create_directories(folder());
    std::ofstream(file(), std::ios::binary) << bytes;
  }

  std::string readFile() const {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::vector<std::string> folderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root_;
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
  HighScoreStore store(file(), errors, [&writes](std::FILE* out, std::string_view bytes) {
    ++writes;
    return std::fwrite(bytes.data(), 1, bytes.size(), out);
  });

  EXPECT_EQ(store.getHigh(), c.high);
  const int writesBeforeOffer = writes;
  EXPECT_EQ(store.setHigh(c.offer), c.returned);

  EXPECT_EQ(readFile(), c.after);
  EXPECT_EQ(writes > writesBeforeOffer, c.rewritten);
  EXPECT_EQ(store.couldNotSave(), c.unsaved);
  EXPECT_EQ(folderEntries(), filesKept);
  EXPECT_EQ(lineCount(errors), c.reported ? 1 : 0) << errors.str();
}

const std::string bom = "\xEF\xBB\xBF";
const std::string lineEnds(5000, '\n');
const std::string fullWidth12 = "\xEF\xBC\x91\xEF\xBC\x92";  // １２
const std::string fullWidthMinus3 = "\xEF\xBC\x8D\xEF\xBC\x93";  // －３
const std::string fullWidthPlus5 = "\xEF\xBC\x8B\xEF\xBC\x95";  // ＋５
const std::string ideographicSpace = "\xE3\x80\x80";
const std::string shiftJis12 = "\x82\x50\x82\x51";  // １２ as Notepad saves it in ANSI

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
        OfferCase{"TrailingTextIsNoScore", "12abc", 3, 0, 3, "3", true, true},
        OfferCase{"NulBytesAreNoScore", std::string("1\0" "2", 3), 0, 0, 0,
                  std::string("1\0" "2", 3), false, true},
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
        OfferCase{"FullWidthThenTextIsNoScore", fullWidth12 + "abc", 5, 0, 5, "5", true, true},
        OfferCase{"KanjiIsNoScore", "\xE5\x8D\x81", 0, 0, 0, "\xE5\x8D\x81", false, true}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return info.param.name; });

// These places break the store without relying on permissions, so they hold
// even when the tests run as root.
enum class BrokenPlace { folderAtFile, fileAtFolder, fifoAtFile, noPath };

class HighScoreBrokenPlace : public HighScoreFolder,
                             public ::testing::WithParamInterface<BrokenPlace> {
 protected:
  // The path the one error line must name, or empty when there is none.
  fs::path breakPlace() const {
    switch (GetParam()) {
      case BrokenPlace::folderAtFile:
        fs::create_directories(file() / "inside");
        return file();
      case BrokenPlace::fileAtFolder:
        fs::create_directories(folder().parent_path());
        std::ofstream(folder()) << "not a folder";
        return folder();
      case BrokenPlace::fifoAtFile:
#ifndef _WIN32
        fs::create_directories(folder());
        makeFifo(file());
#endif
        return file();
      case BrokenPlace::noPath:
        break;
    }
    return {};
  }
};

TEST_P(HighScoreBrokenPlace, GameGoesOnAndOneLineIsReported) {
  const fs::path named = breakPlace();
  std::ostringstream errors;
  HighScoreStore store(GetParam() == BrokenPlace::noPath ? std::nullopt
                                                         : std::optional<fs::path>(file()),
                       errors);

  for (int frame = 0; frame < 100; ++frame) {
    EXPECT_EQ(store.getHigh(), 0);
    EXPECT_EQ(store.setHigh(5), 5);
    EXPECT_EQ(store.setHigh(0), 0);
  }

  ASSERT_EQ(lineCount(errors), 1) << errors.str();
  EXPECT_NE(errors.str().find(named.string()), std::string::npos) << errors.str();
  if (GetParam() == BrokenPlace::folderAtFile) {
    EXPECT_TRUE(fs::exists(file() / "inside"));
  }
  if (GetParam() == BrokenPlace::fileAtFolder) {
    EXPECT_TRUE(fs::is_regular_file(folder()));
  }
}

// Windows has no FIFOs in folders.
const BrokenPlace brokenPlaces[] = {BrokenPlace::folderAtFile, BrokenPlace::fileAtFolder,
#ifndef _WIN32
                                    BrokenPlace::fifoAtFile,
#endif
                                    BrokenPlace::noPath};

INSTANTIATE_TEST_SUITE_P(Places, HighScoreBrokenPlace, ::testing::ValuesIn(brokenPlaces),
                         [](const ::testing::TestParamInfo<BrokenPlace>& info) {
                           switch (info.param) {
                             case BrokenPlace::folderAtFile: return "FolderAtFile";
                             case BrokenPlace::fileAtFolder: return "FileAtFolder";
                             case BrokenPlace::fifoAtFile: return "FifoAtFile";
                             case BrokenPlace::noPath: return "NoPath";
                           }
                           return "";
                         });

// Puts out only the first byte, as a full disk would.
std::size_t writeFirstByteOnly(std::FILE* out, std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, std::min<std::size_t>(bytes.size(), 1), out);
}

TEST_F(HighScoreFolder, FailedReplaceKeepsOldScoreAndLeavesNoTemporaryFile) {
  writeFile("7");
  std::ostringstream errors;
  HighScoreStore store(file(), errors, writeFirstByteOnly);

  for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(store.setHigh(123), 123);

  EXPECT_EQ(readFile(), "7");
  EXPECT_EQ(folderEntries(), filesKept);
  EXPECT_EQ(lineCount(errors), 1) << errors.str();
  EXPECT_TRUE(store.couldNotSave());
  EXPECT_EQ(store.getHigh(), 7);
}

TEST_F(HighScoreFolder, FailedCreationLeavesNoHalfMadeFile) {
  std::ostringstream errors;
  HighScoreStore store(file(), errors, [](std::FILE*, std::string_view) -> std::size_t {
    return 0;
  });

  EXPECT_EQ(store.getHigh(), 0);
  EXPECT_EQ(store.setHigh(3), 3);

  EXPECT_EQ(folderEntries(), std::vector<std::string>{"high.txt.lock"});
  EXPECT_EQ(lineCount(errors), 1) << errors.str();
  EXPECT_TRUE(store.couldNotSave());
}

TEST_F(HighScoreFolder, TheUnsavedStateLastsUntilASaveWorks) {
  writeFile("7");
  bool diskFull = true;
  std::ostringstream errors;
  HighScoreStore store(file(), errors, [&diskFull](std::FILE* out, std::string_view bytes) {
    return diskFull ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), out);
  });

  for (int frame = 0; frame < 5; ++frame) {
    EXPECT_EQ(store.setHigh(8), 8);
    EXPECT_TRUE(store.couldNotSave());
  }
  EXPECT_EQ(readFile(), "7");
  diskFull = false;
  EXPECT_EQ(store.setHigh(8), 8);
  EXPECT_FALSE(store.couldNotSave());
  EXPECT_EQ(readFile(), "8");
  EXPECT_EQ(store.setHigh(3), 8);
  EXPECT_FALSE(store.couldNotSave());
}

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
    otherCopy.emplace(file(), otherErrors);
  }
  std::ostringstream errors;
  std::ostringstream otherErrors;
  HighScoreStore& other() { return *otherCopy; }
  std::optional<HighScoreStore> otherCopy;
};

TEST_F(HighScoreTwoCopies, ABetterScoreSavedMeanwhileIsNeverReplaced) {
  writeFile("5");
  HighScoreStore store(file(), errors, interruptedBy([this] { other().setHigh(9); }));

  EXPECT_EQ(store.setHigh(7), 7);

  // The other copy either saved its 9 and kept it, or knows it has not saved
  // it yet and does so on its next frame.
  EXPECT_TRUE(readFile() == "9" || other().couldNotSave()) << readFile();
  EXPECT_EQ(other().setHigh(9), 9);
  EXPECT_FALSE(other().couldNotSave());
  EXPECT_EQ(readFile(), "9");
  EXPECT_EQ(store.setHigh(7), 9);
}

TEST_F(HighScoreTwoCopies, AFailedFirstWriteNeverRemovesAnotherCopysScore) {
  HighScoreStore store(file(), errors, interruptedBy([this] { other().setHigh(6); }, true));

  EXPECT_EQ(store.getHigh(), 0);

  EXPECT_TRUE(readFile() == "6" || other().couldNotSave()) << readFile();
  EXPECT_EQ(other().setHigh(6), 6);
  EXPECT_FALSE(other().couldNotSave());
  EXPECT_EQ(readFile(), "6");
}

TEST_F(HighScoreTwoCopies, AFileBeingMadeIsNeverTakenForText) {
  int seen = -1;
  HighScoreStore store(file(), errors, interruptedBy([this, &seen] { seen = other().getHigh(); }));

  EXPECT_EQ(store.getHigh(), 0);

  EXPECT_EQ(seen, 0);
  EXPECT_EQ(otherErrors.str().find("whole number"), std::string::npos) << otherErrors.str();
  EXPECT_EQ(readFile(), "0");
}

#ifndef _WIN32
TEST_F(HighScoreFolder, AFifoWhereTheLockGoesNeitherHangsNorStopsSaving) {
  writeFile("7");
  makeFifo(folder() / "high.txt.lock");
  std::ostringstream errors;
  HighScoreStore store(file(), errors);

  for (int frame = 0; frame < 20; ++frame) EXPECT_EQ(store.setHigh(9), 9);

  EXPECT_EQ(readFile(), "9");
  EXPECT_FALSE(store.couldNotSave());
  ASSERT_EQ(lineCount(errors), 1) << errors.str();
  EXPECT_NE(errors.str().find("not a regular file; going on without it"), std::string::npos)
      << errors.str();
}
#endif

TEST_F(HighScoreFolder, AReadOnlyFileIsReadButNeverWritten) {
  writeFile("7");
  fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::ostringstream errors;
  HighScoreStore store(file(), errors);

  for (int frame = 0; frame < 20; ++frame) {
    EXPECT_EQ(store.setHigh(5), 7);
    EXPECT_FALSE(store.couldNotSave());
    EXPECT_EQ(store.setHigh(9), 9);
    EXPECT_TRUE(store.couldNotSave());
  }

  EXPECT_EQ(readFile(), "7");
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
  std::string targetContent() const {
    std::ifstream in(target(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::string> entriesOf(const fs::path& place) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(place)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::ostringstream errors;
};

TEST_F(HighScoreLink, TheScoreIsWrittenWhereTheLinkLeads) {
  std::ofstream(target()) << "3";
  fs::create_symlink("../../elsewhere/score.txt", file());
  HighScoreStore store(file(), errors);

  EXPECT_EQ(store.setHigh(2), 3);
  EXPECT_EQ(store.setHigh(8), 8);

  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_EQ(targetContent(), "8");
  EXPECT_EQ(entriesOf(folder()), std::vector<std::string>{"high.txt"});
  EXPECT_EQ(entriesOf(elsewhere()), (std::vector<std::string>{"score.txt", "score.txt.lock"}));
  EXPECT_EQ(errors.str(), "");
  EXPECT_FALSE(store.couldNotSave());
}

TEST_F(HighScoreLink, ADanglingLinkSaysWhereItLeads) {
  fs::create_symlink(target(), file());
  HighScoreStore store(file(), errors);

  for (int frame = 0; frame < 20; ++frame) EXPECT_EQ(store.setHigh(4), 4);

  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_FALSE(fs::exists(target()));
  ASSERT_EQ(lineCount(errors), 1) << errors.str();
  EXPECT_NE(errors.str().find("it is a link to " + target().string() + ", which does not exist"),
            std::string::npos)
      << errors.str();
  EXPECT_TRUE(store.couldNotSave());
}

TEST_F(HighScoreLink, ALoopOfLinksIsReportedAsOne) {
  fs::create_symlink("loop", folder() / "loop");
  fs::create_symlink("loop", file());
  HighScoreStore store(file(), errors);

  for (int frame = 0; frame < 20; ++frame) EXPECT_EQ(store.setHigh(4), 4);

  ASSERT_EQ(lineCount(errors), 1) << errors.str();
  EXPECT_NE(errors.str().find("symbolic links"), std::string::npos) << errors.str();
}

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
const HighScorePlace fromDataHome{"/srv/data/dorozeroda/high.txt", "/srv/data"};

INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultHighScorePath,
    ::testing::Values(
        PathCase{"DataHomeAbsolute",
                 {{"XDG_DATA_HOME", "/srv/data"}, {"HOME", "/home/player"}},
                 fromDataHome},
        PathCase{"DataHomeWithoutHome", {{"XDG_DATA_HOME", "/srv/data"}}, fromDataHome},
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

// The variables name folders that should be there; a mistyped one is
// reported rather than made.
struct HomeCase {
  const char* name;
  const char* variable;
  const char* home;      // below the test's folder; made when `homeExists`
  bool homeExists;
  const char* fileBelowHome;  // where the score must end up, when it does
};

void PrintTo(const HomeCase& c, std::ostream* out) { *out << c.name; }

class HighScoreHome : public HighScoreFolder, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(HighScoreHome, MakesFoldersBelowTheHomeButNeverTheHomeItself) {
  const HomeCase& c = GetParam();
  const fs::path home = root_ / c.home;
  if (c.homeExists) fs::create_directories(home);
  FakeEnvironment environment({{c.variable, home.string()}});
  std::ostringstream errors;
  HighScoreStore store(defaultHighScorePath(std::ref(environment)), errors);

  for (int frame = 0; frame < 20; ++frame) EXPECT_EQ(store.setHigh(4), 4);

  if (c.homeExists) {
    std::ifstream in(home / c.fileBelowHome);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "4");
    EXPECT_EQ(lineCount(errors), 0) << errors.str();
    EXPECT_FALSE(store.couldNotSave());
  } else {
    EXPECT_FALSE(fs::exists(home));
    ASSERT_EQ(lineCount(errors), 1) << errors.str();
    EXPECT_NE(errors.str().find(home.string() + ": it does not exist"), std::string::npos)
        << errors.str();
    EXPECT_TRUE(store.couldNotSave());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Homes, HighScoreHome,
    ::testing::Values(
        HomeCase{"FreshHome", "HOME", "player", true, ".local/share/dorozeroda/high.txt"},
        HomeCase{"MissingHome", "HOME", "nobody/here", false, ""},
        HomeCase{"FreshDataHome", "XDG_DATA_HOME", "data", true, "dorozeroda/high.txt"},
        HomeCase{"MissingDataHome", "XDG_DATA_HOME", "no/data", false, ""}),
    [](const ::testing::TestParamInfo<HomeCase>& info) { return info.param.name; });

#endif

}  // namespace
}  // namespace nuukan
