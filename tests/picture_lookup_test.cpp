/*
 * Tests how picture names map to file names, which folders are searched for pictures and in what
 * order, and what is reported about whatever lies under a picture's name. They also check when a 2
 * × file is offered and how findPictures picks the first folder holding both pictures. put lays a
 * chosen kind of file system entry under a name, and the parametrised tables pair each kind with
 * the answer expected. Cases that need POSIX links, FIFOs or permissions are skipped where the
 * platform lacks them. The unreadable case is asked through askedAsAnotherUserThanRoot so that
 * root, who reads any file, does not hide the denial.
 */
#include "shell/picture_lookup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <vector>

#include "test_support.h"

#ifndef _WIN32
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace nuukan {
namespace {

// The plain name adds .png to the enumerator's name, and the 2 × name puts @2x before it.
TEST(PictureFileName, IsTheNameOnDisk) {
  EXPECT_EQ(pictureFileName(PictureName::tensin), "tensin.png");
  EXPECT_EQ(pictureFileName(PictureName::timer_nu), "timer_nu.png");
  EXPECT_EQ(doublePictureFileName(PictureName::tensin), "tensin@2x.png");
  EXPECT_EQ(doublePictureFileName(PictureName::timer_nu), "timer_nu@2x.png");
}

// Inputs for pictureFolders and the folders expected back, in order.
struct FoldersCase {
  const char* name;
  const char* workingFolder;
  const char* executableFolder;
  bool fromBuildFolder;
  std::vector<const char*> expected;
};

void PrintTo(const FoldersCase& c, std::ostream* out) { *out << c.name; }

class PictureFolders : public ::testing::TestWithParam<FoldersCase> {};

TEST_P(PictureFolders, SourceAssetsOnlyForTheBuildFolder) {
  const FoldersCase& c = GetParam();
  // The data folder is the executable folder joined with a relative path and cleaned:
  // /usr/local/bin with ../share/nuukan-game gives /usr/local/share/nuukan-game. sourceAssets is
  // listed only when fromBuildFolder holds.
  const auto folders = pictureFolders({
      .workingFolder = c.workingFolder,
      .executableFolder = c.executableFolder,
      .dataFromExecutable = "../share/nuukan-game",
      .fromBuildFolder = c.fromBuildFolder,
      .sourceAssets = "/src/game/assets",
  });
  // The expected strings become paths so that paths are compared with paths.
  std::vector<std::filesystem::path> expected(c.expected.begin(), c.expected.end());
  EXPECT_EQ(folders, expected);
}

// The order is working folder, data folder, then source assets. In BuildFolder, /src/game/build
// with ../share/nuukan-game gives /src/game/share/nuukan-game. In AFolderIsTriedOnce the working
// folder already is the data folder, so it appears once. In StartedFromTheAssets the assets come
// first, as the working folder, and are not repeated at the end.
INSTANTIATE_TEST_SUITE_P(
    Core, PictureFolders,
    ::testing::Values(
        FoldersCase{"Installed", "/home/p/work", "/usr/local/bin", false,
                    {"/home/p/work", "/usr/local/share/nuukan-game"}},
        FoldersCase{"BuildFolder", "/home/p/work", "/src/game/build", true,
                    {"/home/p/work", "/src/game/share/nuukan-game", "/src/game/assets"}},
        FoldersCase{"NamesAreCleaned", "/home/p/./work/", "/usr/local/bin/../bin/", false,
                    {"/home/p/work", "/usr/local/share/nuukan-game"}},
        FoldersCase{"AFolderIsTriedOnce", "/usr/local/share/nuukan-game", "/usr/local/bin", false,
                    {"/usr/local/share/nuukan-game"}},
        FoldersCase{"StartedFromTheAssets", "/src/game/assets", "/src/game/build", true,
                    {"/src/game/assets", "/src/game/share/nuukan-game"}}),
    [](const auto& info) { return std::string(info.param.name); });

// sameFolder compares folders on disk, so a path spelled with .. matches, while a missing path
// never matches, not even itself.
TEST(SameFolder, NeedsBothToExist) {
  testing::TempFolder root;
  const auto build = root.path() / "build";
  std::filesystem::create_directories(build);
  EXPECT_TRUE(sameFolder(build, build));
  EXPECT_TRUE(sameFolder(root.path() / "build/../build", build));
  EXPECT_FALSE(sameFolder(build, root.path()));
  EXPECT_FALSE(sameFolder(root.path() / "gone", root.path() / "gone"));
}

// A link to the folder counts as the same folder in either argument order.
TEST(SameFolder, FollowsLinks) {
  testing::TempFolder root;
  const auto build = root.path() / "build";
  std::filesystem::create_directories(build);
  // libstdc++ for Windows (mingw-w64) cannot make symbolic links.
  std::error_code noLinks;
  // The error_code overload reports a failure instead of throwing, so the test can skip.
  std::filesystem::create_directory_symlink(build, root.path() / "link-to-build", noLinks);
  if (noLinks) GTEST_SKIP() << "no symbolic link can be made here: " << noLinks.message();
  EXPECT_TRUE(sameFolder(build, root.path() / "link-to-build"));
  EXPECT_TRUE(sameFolder(root.path() / "link-to-build", build));
}

// --- what lies under a picture's name --------------------------------------

using testing::makeFifo;

#ifdef _WIN32
// Decides which cases of the tables below can run here.
constexpr bool posixFiles = false;
#else
constexpr bool posixFiles = true;
#endif
// Under emscripten every file is root's and no process can be made.
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
constexpr bool usersOfTheirOwn = false;
#else
// False where one user owns every file or no child process can be made; the unreadable cases need
// both.
constexpr bool usersOfTheirOwn = true;
#endif

// What `look` gives when a user other than root asks it: as root, who reads
// every file, a child process becomes nobody for the question; anyone else
// is asked as they are. Nothing when no other user can be had (root of a
// user namespace that maps no one else).
using Answer = std::optional<std::string>;

// Returns an optional around Answer: the outer nullopt means no other user could be had, and the
// inner value is what look gave. As root, the question runs in a forked child that drops to nobody
// and sends the answer back through a pipe. A failed pipe or fork yields an Answer holding a text
// that no case expects, so the comparison fails and shows it.
template <typename Look>
std::optional<Answer> askedAsAnotherUserThanRoot(Look look) {
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
  return look();
#else
  if (geteuid() != 0) return look();
  int answer[2];
  if (pipe(answer) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no child process";
  if (child == 0) {
    close(answer[0]);
    constexpr uid_t nobody = 65534;
    // Supplementary groups and the group must go before the user, because once setuid has dropped
    // root the process may change neither. Exit status 4 means the drop failed.
    if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) _exit(4);
    const std::optional<std::string> said = look();
    // A one-character tag keeps a nullopt apart from any text: "=" followed by the text, or "-"
    // alone.
    const std::string sent = said ? "=" + *said : "-";
    // _exit skips the exit handlers and stdio buffers copied from the parent. Status 3 means the
    // answer was not written whole.
    _exit(write(answer[1], sent.data(), sent.size()) == static_cast<ssize_t>(sent.size()) ? 0 : 3);
  }
  // The parent closes its write end so that read sees end of file once the child exits.
  close(answer[1]);
  std::string got;
  char buffer[256];
  // Reads until end of file, because the answer can arrive in pieces.
  for (ssize_t n; (n = read(answer[0], buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<std::size_t>(n));
  close(answer[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // Status 4: the child could not become nobody, so the caller skips.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 4) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return Answer("the child as nobody failed, status " + std::to_string(status));
  if (got == "-") return Answer(std::nullopt);
  // Strips the "=" tag.
  return Answer(got.substr(1));
#endif
}

// The kinds of entry put can lay under a picture's name.
enum class Lying { picture, nothing, folder, fifo, danglingLink, linkLoop, linkToPicture, unreadable };

void put(const std::filesystem::path& file, Lying what) {
  namespace fs = std::filesystem;
  switch (what) {
    // The content is never decoded by the code under test here.
    case Lying::picture: std::ofstream(file) << "png"; break;
    case Lying::nothing: break;
    case Lying::folder: fs::create_directory(file); break;
    case Lying::fifo: ASSERT_TRUE(makeFifo(file)); break;
    // The link names gone.png beside it, which is never made.
    case Lying::danglingLink: fs::create_symlink(file.parent_path() / "gone.png", file); break;
    // A link to itself, so resolving it loops.
    case Lying::linkLoop: fs::create_symlink(file, file); break;
    case Lying::linkToPicture:
      // The real file is made before the link that points to it.
      std::ofstream(file.parent_path() / "real.png") << "png";
      fs::create_symlink(file.parent_path() / "real.png", file);
      break;
    case Lying::unreadable:
      std::ofstream(file) << "png";
      // No permission bits for anyone. Root still reads such a file, which is why the unreadable
      // cases ask as another user.
      fs::permissions(file, fs::perms::none);
      break;
  }
}

struct ProblemCase {
  const char* name;
  Lying what;
  std::optional<std::string> problem;  // nullopt: can be taken; "": missing
};

void PrintTo(const ProblemCase& c, std::ostream* out) { *out << c.name; }

class PictureFileProblem : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(PictureFileProblem, SaysWhatIsWrongWithoutOpeningAnythingButAFile) {
  const ProblemCase& c = GetParam();
  // Only the picture, missing and folder cases run without POSIX file kinds.
  if (c.what != Lying::picture && c.what != Lying::nothing && c.what != Lying::folder && !posixFiles)
    GTEST_SKIP() << "needs FIFOs, links and permissions as POSIX has them";
  if (c.what == Lying::unreadable && !usersOfTheirOwn) GTEST_SKIP() << "every file is root's here";
  testing::TempFolder folder;
  const auto file = folder.path() / "tensin.png";
  put(file, c.what);
  // Every other kind is asked directly, in this process.
  if (c.what != Lying::unreadable) {
    EXPECT_EQ(pictureFileProblem(file), c.problem);
    return;
  }
  // Nobody may come into the folder: only the file is closed to them.
  std::filesystem::permissions(folder.path(), std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
  // Asked as nobody; the outer optional is empty when no other user can be had.
  const std::optional<Answer> answer = askedAsAnotherUserThanRoot([&] { return pictureFileProblem(file); });
  if (!answer) GTEST_SKIP() << "root here cannot become another user";
  EXPECT_EQ(*answer, c.problem);
}

// Unreadable expects the system's message for a denied permission; Nothing expects the
// missing-file value.
INSTANTIATE_TEST_SUITE_P(
    Core, PictureFileProblem,
    ::testing::Values(ProblemCase{"Picture", Lying::picture, std::nullopt},
                      ProblemCase{"LinkToPicture", Lying::linkToPicture, std::nullopt},
                      ProblemCase{"Nothing", Lying::nothing, ""},
                      ProblemCase{"Folder", Lying::folder, "a folder, not a picture"},
                      ProblemCase{"Fifo", Lying::fifo, "a FIFO, not a regular file"},
                      ProblemCase{"DanglingLink", Lying::danglingLink, "a symbolic link to nothing"},
                      ProblemCase{"LinkLoop", Lying::linkLoop, "a loop of symbolic links"},
                      ProblemCase{"Unreadable", Lying::unreadable, "Permission denied"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a regular file that can be read is offered as a 2 × file; whatever
// else lies under its name is passed over without a word.
struct DoubleCase {
  const char* name;
  Lying what;
  bool offered;
};

void PrintTo(const DoubleCase& c, std::ostream* out) { *out << c.name; }

class DoublePictureFile : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(DoublePictureFile, IsBesideThePictureWhenThereIsAFileToRead) {
  const DoubleCase& c = GetParam();
  if (c.what != Lying::picture && c.what != Lying::nothing && c.what != Lying::folder && !posixFiles)
    GTEST_SKIP() << "needs FIFOs, links and permissions as POSIX has them";
  if (c.what == Lying::unreadable && !usersOfTheirOwn) GTEST_SKIP() << "every file is root's here";
  testing::TempFolder folder;
  // The plain tensin.png is laid so that doublePictureFile must not take it for a 2 × file.
  put(folder.path() / "tensin.png", Lying::picture);
  // The case's kind goes under the other picture's 2 × name.
  put(folder.path() / "timer_nu@2x.png", c.what);
  EXPECT_EQ(doublePictureFile(folder.path(), PictureName::tensin), std::nullopt)
      << "tensin.png is no 2 × file";
  // The found path becomes a string so the answer can cross the pipe from a child process.
  const auto offered = [&]() -> Answer {
    const auto file = doublePictureFile(folder.path(), PictureName::timer_nu);
    return file ? Answer(file->string()) : std::nullopt;
  };
  // When offered, the answer is the full path of the 2 × file in this folder.
  const Answer expected = c.offered ? Answer((folder.path() / "timer_nu@2x.png").string()) : std::nullopt;
  if (c.what != Lying::unreadable) {
    EXPECT_EQ(offered(), expected);
    return;
  }
  // As in the problem test, the folder is opened to others so that only the file denies them.
  std::filesystem::permissions(folder.path(), std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
  const std::optional<Answer> answer = askedAsAnotherUserThanRoot(offered);
  if (!answer) GTEST_SKIP() << "root here cannot become another user";
  EXPECT_EQ(*answer, expected);
}

// Only Picture and LinkToPicture are offered. A missing file, a folder, a FIFO, a dangling link
// and an unreadable file are all passed over.
INSTANTIATE_TEST_SUITE_P(
    Core, DoublePictureFile,
    ::testing::Values(DoubleCase{"Picture", Lying::picture, true},
                      DoubleCase{"LinkToPicture", Lying::linkToPicture, true},
                      DoubleCase{"Nothing", Lying::nothing, false},
                      DoubleCase{"Folder", Lying::folder, false},
                      DoubleCase{"Fifo", Lying::fifo, false},
                      DoubleCase{"DanglingLink", Lying::danglingLink, false},
                      DoubleCase{"Unreadable", Lying::unreadable, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- choosing the folder --------------------------------------------------

// Each folder holds, for tensin and timer_nu, a picture, nothing, or a file
// that does not decode; the loader says which folder it decoded from.
enum class Holds { good, none, damaged, fifo };

// Each pair says what tensin.png and timer_nu.png are in one folder. chosen indexes folders.
// inError holds fragments the error must contain, where #N stands for folder N's path.
struct SearchCase {
  const char* name;
  std::vector<std::pair<Holds, Holds>> folders;
  int chosen;  // -1 when start-up stops
  std::vector<std::string> inError;
};

void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

class FindPictures : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FindPictures, TakesTheFirstFolderWithBothAndStopsAtABrokenOne) {
  const SearchCase& c = GetParam();
  testing::TempFolder root;
  std::vector<std::filesystem::path> folders;
  for (std::size_t i = 0; i < c.folders.size(); ++i) {
    // Folders are named 0, 1 and so on under the root, in search order.
    folders.push_back(root.path() / std::to_string(i));
    std::filesystem::create_directory(folders.back());
    const auto [tensin, timer_nu] = c.folders[i];
    for (const auto& [holds, file] : {std::pair{tensin, "tensin.png"}, std::pair{timer_nu, "timer_nu.png"}}) {
      if (holds == Holds::good) std::ofstream(folders.back() / file) << "good";
      if (holds == Holds::damaged) std::ofstream(folders.back() / file) << "damaged";
      // Where no FIFO can be made the case cannot run.
      if (holds == Holds::fifo && !makeFifo(folders.back() / file)) GTEST_SKIP() << "no FIFOs here";
    }
  }
  std::map<PictureName, std::filesystem::path> loaded;
  // The loader reads the first word. "good" records the folder it loaded from; any other content
  // returns the text "damaged data" as the load error.
  const PictureSearch search = findPictures(folders, [&](PictureName name, const auto& file) {
    std::string content;
    std::ifstream(file) >> content;
    if (content != "good") return std::string("damaged data");
    loaded[name] = file.parent_path();
    return std::string();
  });
  if (c.chosen >= 0) {
    ASSERT_EQ(search.folder, folders[c.chosen]) << search.error;
    // Both pictures must have been loaded from the chosen folder, not one from each.
    EXPECT_EQ(loaded[PictureName::tensin], folders[c.chosen]);
    EXPECT_EQ(loaded[PictureName::timer_nu], folders[c.chosen]);
    return;
  }
  EXPECT_FALSE(search.folder);
  // The error must be a single line.
  EXPECT_EQ(search.error.find('\n'), std::string::npos) << search.error;
  for (std::string expected : c.inError) {
    const auto at = expected.find('#');
    // #N is two characters and N is a single digit, so "#0" becomes folder 0's path.
    if (at != std::string::npos) expected.replace(at, 2, folders[expected[at + 1] - '0'].string());
    EXPECT_NE(search.error.find(expected), std::string::npos) << expected << " in " << search.error;
  }
}

// A missing file, or half a pair, sends the search on to the next folder. A file that fails to
// load, or a FIFO, stops it even when a later folder is good. Opening a FIFO for reading waits for
// a writer, so its error must come from checking the entry. When no folder holds both, the error
// names each folder and the file it lacked.
INSTANTIATE_TEST_SUITE_P(
    Core, FindPictures,
    ::testing::Values(
        SearchCase{"FirstFolderWins", {{Holds::good, Holds::good}, {Holds::good, Holds::good}}, 0, {}},
        SearchCase{"MissingGoesOn", {{Holds::none, Holds::none}, {Holds::good, Holds::good}}, 1, {}},
        SearchCase{"HalfAFolderGoesOn", {{Holds::good, Holds::none}, {Holds::good, Holds::good}}, 1, {}},
        SearchCase{"DamagedStops",
                   {{Holds::good, Holds::damaged}, {Holds::good, Holds::good}},
                   -1,
                   {"cannot load the picture timer_nu.png from the folder #0: damaged data"}},
        SearchCase{"FifoStopsWithoutBeingOpened",
                   {{Holds::fifo, Holds::good}, {Holds::good, Holds::good}},
                   -1,
                   {"tensin.png from the folder #0: a FIFO, not a regular file"}},
        SearchCase{"NoneHoldsBoth",
                   {{Holds::none, Holds::good}, {Holds::good, Holds::none}},
                   -1,
                   {"no folder holds both", "#0 (tensin.png: no such file)",
                    "#1 (timer_nu.png: no such file)"}},
        SearchCase{"NoFolders", {}, -1, {"tried no folder"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nuukan
