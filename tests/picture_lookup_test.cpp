#include "shell/picture_lookup.h"

#include <gtest/gtest.h>

#include <vector>

#include "temp_folder.h"

namespace nuukan {
namespace {

TEST(PictureFileName, IsTheNameOnDisk) {
  EXPECT_EQ(pictureFileName(PictureName::tensin), "tensin.png");
  EXPECT_EQ(pictureFileName(PictureName::timer_nu), "timer_nu.png");
}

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
  const auto folders = pictureFolders({
      .workingFolder = c.workingFolder,
      .executableFolder = c.executableFolder,
      .dataFromExecutable = "../share/nuukan-game",
      .fromBuildFolder = c.fromBuildFolder,
      .sourceAssets = "/src/game/assets",
  });
  std::vector<std::filesystem::path> expected(c.expected.begin(), c.expected.end());
  EXPECT_EQ(folders, expected);
}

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

TEST(SameFolder, FollowsLinksAndNeedsBothToExist) {
  testing::TempFolder root;
  const auto build = root.path() / "build";
  std::filesystem::create_directories(build);
  std::filesystem::create_directory_symlink(build, root.path() / "link-to-build");
  EXPECT_TRUE(sameFolder(build, build));
  EXPECT_TRUE(sameFolder(build, root.path() / "link-to-build"));
  EXPECT_TRUE(sameFolder(root.path() / "build/../build", build));
  EXPECT_FALSE(sameFolder(build, root.path()));
  EXPECT_FALSE(sameFolder(root.path() / "gone", root.path() / "gone"));
}

}  // namespace
}  // namespace nuukan
