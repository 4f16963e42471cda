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

namespace nuukan {
namespace {

namespace fs = std::filesystem;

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
};

struct OfferCase {
  const char* name;
  std::optional<std::string> before;  // no file at all when empty
  int offer;
  int high;  // what getHigh reports before the offer
  int returned;
  std::string after;
  bool rewritten;
  bool notedAsNotANumber;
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
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"high.txt"});
  EXPECT_EQ(lineCount(errors), c.notedAsNotANumber ? 1 : 0) << errors.str();
}

const std::string bom = "\xEF\xBB\xBF";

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
        OfferCase{"AtReadLimitStillRead", std::string(highScoreReadLimit - 1, ' ') + "6", 0,
                  6, 6, std::string(highScoreReadLimit - 1, ' ') + "6", false, false},
        OfferCase{"PastReadLimitIsNoScore", std::string(highScoreReadLimit, ' ') + "6", 0, 0,
                  0, std::string(highScoreReadLimit, ' ') + "6", false, true}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return info.param.name; });

// These places break the store without relying on permissions, so they hold
// even when the tests run as root.
enum class BrokenPlace { folderAtFile, fileAtFolder, noPath };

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

INSTANTIATE_TEST_SUITE_P(Places, HighScoreBrokenPlace,
                         ::testing::Values(BrokenPlace::folderAtFile,
                                           BrokenPlace::fileAtFolder, BrokenPlace::noPath),
                         [](const ::testing::TestParamInfo<BrokenPlace>& info) {
                           switch (info.param) {
                             case BrokenPlace::folderAtFile: return "FolderAtFile";
                             case BrokenPlace::fileAtFolder: return "FileAtFolder";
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
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"high.txt"});
  EXPECT_EQ(lineCount(errors), 1) << errors.str();
  EXPECT_EQ(store.getHigh(), 7);
}

TEST_F(HighScoreFolder, FailedCreationLeavesNoHalfMadeFile) {
  std::ostringstream errors;
  HighScoreStore store(file(), errors, [](std::FILE*, std::string_view) -> std::size_t {
    return 0;
  });

  EXPECT_EQ(store.getHigh(), 0);
  EXPECT_EQ(store.setHigh(3), 3);

  EXPECT_TRUE(folderEntries().empty());
  EXPECT_EQ(lineCount(errors), 1) << errors.str();
}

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
            fs::path("C:\\dorozeroda\\high.txt"));
}

#else

struct PathCase {
  const char* name;
  std::map<std::string, std::string> variables;
  std::optional<fs::path> expected;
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

const fs::path fromHome = "/home/player/.local/share/dorozeroda/high.txt";

INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultHighScorePath,
    ::testing::Values(
        PathCase{"DataHomeAbsolute",
                 {{"XDG_DATA_HOME", "/srv/data"}, {"HOME", "/home/player"}},
                 fs::path("/srv/data/dorozeroda/high.txt")},
        PathCase{"DataHomeWithoutHome",
                 {{"XDG_DATA_HOME", "/srv/data"}},
                 fs::path("/srv/data/dorozeroda/high.txt")},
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

#endif

}  // namespace
}  // namespace nuukan
