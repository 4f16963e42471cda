#include "frontends/windows/pictures.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <fstream>

#include "frontends/windows/picture_files.h"
#include "test_support.h"

namespace nuukan {
namespace {

namespace fs = std::filesystem;

const fs::path assets = NUUKAN_ASSETS_DIR;

class WindowsPictures : public ::testing::Test {
 protected:
  void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  void TearDown() override { CoUninitialize(); }
  testing::TempFolder folder_;

  void copyPicture(const char* name, const fs::path& to) {
    fs::create_directories(to);
    fs::copy_file(assets / name, to / name, fs::copy_options::overwrite_existing);
  }
  // The first bytes of the real picture only, as a broken download leaves it.
  void truncatedPicture(const char* name, const fs::path& to) {
    fs::create_directories(to);
    std::ifstream in(assets / name, std::ios::binary);
    std::string start(200, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    std::ofstream(to / name, std::ios::binary) << start;
  }
};

TEST_F(WindowsPictures, KeepsThePicturesAlpha) {
  std::string reason;
  const auto tensin = loadBitmap(assets / "tensin.png", reason);
  ASSERT_TRUE(tensin) << reason;
  EXPECT_EQ(tensin->width, 120);
  EXPECT_EQ(tensin->height, 120);
  EXPECT_EQ(tensin->pixels.front() >> 24, 0u) << "the corner is transparent";
  EXPECT_EQ(tensin->pixels[60 * 120 + 60] >> 24, 255u) << "the middle is opaque";
  for (const std::uint32_t pixel : tensin->pixels) {
    const std::uint32_t alpha = pixel >> 24;
    ASSERT_LE((pixel >> 16) & 0xFF, alpha) << "not premultiplied";
  }
}

TEST_F(WindowsPictures, ABrokenPictureSaysWhy) {
  truncatedPicture("tensin.png", folder_.path());
  std::string reason;
  EXPECT_FALSE(loadBitmap(folder_.path() / "tensin.png", reason));
  EXPECT_FALSE(reason.empty());
}

TEST_F(WindowsPictures, ResamplesForAScaledScreen) {
  std::string reason;
  const auto timer = loadBitmap(assets / "timer_nu.png", reason);
  ASSERT_TRUE(timer);
  const Bitmap larger = resampled(*timer, 240, 240);
  EXPECT_EQ(larger.width, 240);
  EXPECT_EQ(larger.pixels.size(), 240u * 240u);
}

// The core's rule chooses the folder; these show WIC's pictures and
// reasons reach it, and the Windows game's two folders.
TEST_F(WindowsPictures, TakesBothFromTheExecutablesFolderWhenTheWorkingOneLacksOne) {
  const fs::path working = folder_.path() / "working";
  const fs::path beside = folder_.path() / "beside the exe";
  copyPicture("tensin.png", working);  // the timer is missing here
  copyPicture("tensin.png", beside);
  copyPicture("timer_nu.png", beside);
  std::string error;
  const auto pictures = loadGamePictures(gamePictureFolders(working, beside), error);
  ASSERT_TRUE(pictures) << error;
  EXPECT_EQ(pictures->timer_nu.width, 160);
  EXPECT_EQ(pictures->tensin.width, 120);
}

TEST_F(WindowsPictures, ABrokenPictureStopsStartUpWithWICsReason) {
  const fs::path working = folder_.path() / "working";
  const fs::path beside = folder_.path() / "beside";
  truncatedPicture("timer_nu.png", working);
  copyPicture("tensin.png", working);
  copyPicture("tensin.png", beside);
  copyPicture("timer_nu.png", beside);
  std::string error;
  EXPECT_FALSE(loadGamePictures(gamePictureFolders(working, beside), error));
  EXPECT_NE(error.find("timer_nu.png"), std::string::npos) << error;
  EXPECT_NE(error.find(working.string()), std::string::npos) << error;
  EXPECT_EQ(error.find(beside.string()), std::string::npos) << error;
}

TEST_F(WindowsPictures, NoPicturesAnywhereNamesBothFoldersTried) {
  const fs::path working = folder_.path() / "working";
  const fs::path beside = folder_.path() / "beside";
  fs::create_directories(working);
  fs::create_directories(beside);
  std::string error;
  EXPECT_FALSE(loadGamePictures(gamePictureFolders(working, beside), error));
  EXPECT_NE(error.find(working.string()), std::string::npos) << error;
  EXPECT_NE(error.find(beside.string()), std::string::npos) << error;
}

}  // namespace
}  // namespace nuukan
