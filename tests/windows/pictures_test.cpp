/*
 * Checks how the game's PNG pictures are loaded through WIC and which files the game draws.
 * loadBitmap reads one file into premultiplied 32-bit pixels or fills in a reason. resampled
 * scales a bitmap to a new size. loadGamePictures reads the whole set from the folders that
 * gamePictureFolders lists, the working folder and then the one beside the executable. The fixture
 * initialises COM around each test and gives it a temporary folder, into which copyPicture and
 * truncatedPicture place whole or cut-off copies of the shipped files, so each test lays out its
 * own folders.
 */
#include "frontends/windows/pictures.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "frontends/windows/picture_files.h"
#include "test_support.h"

namespace nuukan {
namespace {

namespace fs = std::filesystem;

// The shipped pictures, in the directory that NUUKAN_ASSETS_DIR names when the tests are built.
const fs::path assets = NUUKAN_ASSETS_DIR;

class WindowsPictures : public ::testing::Test {
 protected:
  void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  void TearDown() override { CoUninitialize(); }
  // A new, empty folder for each test.
  testing::TempFolder folder_;

  void copyPicture(const char* name, const fs::path& to) {
    fs::create_directories(to);
    // overwrite_existing lets a later copy replace an earlier one of the same name instead of
    // throwing.
    fs::copy_file(assets / name, to / name, fs::copy_options::overwrite_existing);
  }
  // The first bytes of the real picture only, as a broken download leaves it.
  void truncatedPicture(const char* name, const fs::path& to) {
    fs::create_directories(to);
    std::ifstream in(assets / name, std::ios::binary);
    // The string holds 200 zero bytes first, so the file written is always 200 bytes long,
    // zero-padded if the source were shorter.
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
  // Alpha sits in the top byte. Tensin is 120 × 120, so its top-left corner must be clear and the
  // pixel at (60, 60), index 60 × 120 + 60, opaque.
  EXPECT_EQ(tensin->pixels.front() >> 24, 0u) << "the corner is transparent";
  EXPECT_EQ(tensin->pixels[60 * 120 + 60] >> 24, 255u) << "the middle is opaque";
  for (const std::uint32_t pixel : tensin->pixels) {
    const std::uint32_t alpha = pixel >> 24;
    // Premultiplied means no channel exceeds alpha; this checks the channel at bits 16 to 23 of
    // every pixel.
    ASSERT_LE((pixel >> 16) & 0xFF, alpha) << "not premultiplied";
  }
}

TEST_F(WindowsPictures, ABrokenPictureSaysWhy) {
  truncatedPicture("tensin.png", folder_.path());
  std::string reason;
  // A file cut off after 200 bytes fails to load, and the reason must not be empty.
  EXPECT_FALSE(loadBitmap(folder_.path() / "tensin.png", reason));
  EXPECT_FALSE(reason.empty());
}

// Each channel of a premultiplied pixel.
int channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// Twice as large, every pixel of the picture lies between the darkest and
// the lightest of the four source pixels nearest to where it came from, in
// every channel and in alpha; and the picture is not left blank or black.
TEST_F(WindowsPictures, ResamplesForAScaledScreen) {
  std::string reason;
  const auto timer = loadBitmap(assets / "timer_nu.png", reason);
  ASSERT_TRUE(timer) << reason;
  const Bitmap larger = resampled(*timer, 2 * timer->width, 2 * timer->height);
  ASSERT_EQ(larger.width, 2 * timer->width);
  ASSERT_EQ(larger.height, 2 * timer->height);
  ASSERT_EQ(larger.pixels.size(), static_cast<std::size_t>(larger.width) * larger.height);
  const auto at = [](const Bitmap& bitmap, int x, int y) {
    x = std::clamp(x, 0, bitmap.width - 1);
    y = std::clamp(y, 0, bitmap.height - 1);
    return bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x];
  };
  int outside = 0;
  long opaque = 0;
  for (int y = 0; y < larger.height; ++y) {
    for (int x = 0; x < larger.width; ++x) {
      const std::uint32_t pixel = at(larger, x, y);
      opaque += pixel >> 24 == 255;
      // Where the pixel's centre falls in the source, and its neighbours.
      const int sx = (2 * x + 1 - 2) / 4;
      // As for sx: output pixel y has its centre at (y + 0.5) / 2 in the source, and half a pixel
      // less gives (2y + 1 − 2) / 4. For y = 5 that is 9 / 4 = 2, so source rows 1 to 4 are
      // searched.
      const int sy = (2 * y + 1 - 2) / 4;
      // The three colour channels and alpha, each checked on its own.
      for (const int shift : {0, 8, 16, 24}) {
        int low = 255;
        int high = 0;
        // A 4 × 4 window from sx − 1 to sx + 2, with indexes past the edges clamped by at.
        for (const int dx : {-1, 0, 1, 2}) {
          for (const int dy : {-1, 0, 1, 2}) {
            const int value = channel(at(*timer, sx + dx, sy + dy), shift);
            low = std::min(low, value);
            high = std::max(high, value);
          }
        }
        const int value = channel(pixel, shift);
        // One unit of slack on either side allows for rounding.
        if (value < low - 1 || value > high + 1) ++outside;
      }
    }
  }
  EXPECT_EQ(outside, 0);
  long opaqueBefore = 0;
  for (const std::uint32_t pixel : timer->pixels) opaqueBefore += pixel >> 24 == 255;
  // Twice as wide and twice as high gives four times the pixels, so the opaque count should land
  // between three and five times the source's.
  EXPECT_GT(opaque, 3 * opaqueBefore) << "about four times the opaque pixels";
  EXPECT_LT(opaque, 5 * opaqueBefore) << "about four times the opaque pixels";
}

// The core's rule chooses the folder; these show WIC's pictures and
// reasons reach it, and the Windows game's two folders.
TEST_F(WindowsPictures, TakesBothFromTheExecutablesFolderWhenTheWorkingOneLacksOne) {
  const fs::path working = folder_.path() / "working";
  const fs::path beside = folder_.path() / "beside the exe";
  // The working folder lacks the timer, yet loading must still succeed, with the timer at 160
  // pixels wide and tensin at 120.
  copyPicture("tensin.png", working);  // the timer is missing here
  copyPicture("tensin.png", beside);
  copyPicture("timer_nu.png", beside);
  std::string error;
  const auto pictures = loadGamePictures(gamePictureFolders(working, beside), error);
  ASSERT_TRUE(pictures) << error;
  EXPECT_EQ(pictures->timer_nu.width, 160);
  EXPECT_EQ(pictures->tensin.width, 120);
}

// What lies beside the game's own timer as timer_nu@2x.png: only a file of
// exactly twice its size is drawn at a scale above 100 %; anything else is
// passed over, and the 1 × timer resampled as where there is none.
enum class Finer { none, twice, tensinsOwn, truncated };

// name labels the gtest case; taken is whether the 2 × timer is expected at scale 2.
struct FinerCase {
  const char* name;
  Finer finer;
  bool taken;
};

void PrintTo(const FinerCase& c, std::ostream* out) { *out << c.name; }

class WindowsFinerPicture : public WindowsPictures, public ::testing::WithParamInterface<FinerCase> {};

TEST_P(WindowsFinerPicture, IsTakenOnlyAtTwiceTheSize) {
  const FinerCase& c = GetParam();
  const fs::path working = folder_.path() / "working";
  copyPicture("tensin.png", working);
  copyPicture("timer_nu.png", working);
  // Twice puts the real 2 × timer in place, while TensinsOwn puts tensin's 2 × file under the
  // timer's 2 × name, a valid picture of the wrong size. Truncated writes a cut-off file there,
  // and None writes nothing.
  const std::map<Finer, const char*> copied = {{Finer::twice, "timer_nu@2x.png"},
                                               {Finer::tensinsOwn, "tensin@2x.png"}};
  if (copied.contains(c.finer)) fs::copy_file(assets / copied.at(c.finer), working / "timer_nu@2x.png");
  if (c.finer == Finer::truncated) truncatedPicture("timer_nu@2x.png", working);
  std::string error;
  // The beside folder is never created; everything the game needs is in working.
  const auto pictures = loadGamePictures(gamePictureFolders(working, folder_.path() / "beside"), error);
  ASSERT_TRUE(pictures) << error;
  // When taken, the 2 × timer is 320 wide, twice 160; when passed over, scale 2 draws from the
  // 160-wide 1 × file, and scale 1 always does.
  EXPECT_EQ(pictures->drawnFrom(PictureName::timer_nu, 2).width, c.taken ? 320 : 160);
  EXPECT_EQ(pictures->drawnFrom(PictureName::timer_nu, 1).width, 160);
  EXPECT_EQ(pictures->drawnFrom(PictureName::tensin, 2).width, 120) << "tensin has no 2 × file here";
}

INSTANTIATE_TEST_SUITE_P(FrontEnd, WindowsFinerPicture,
                         ::testing::Values(FinerCase{"None", Finer::none, false},
                                           FinerCase{"Twice", Finer::twice, true},
                                           FinerCase{"TensinsOwn", Finer::tensinsOwn, false},
                                           FinerCase{"Truncated", Finer::truncated, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowsPictures, ABrokenPictureStopsStartUpWithWICsReason) {
  const fs::path working = folder_.path() / "working";
  const fs::path beside = folder_.path() / "beside";
  // A broken timer in the working folder stops loading even though beside holds good copies, and
  // the error names that file and the working folder but not beside.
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
  // Both folders exist but hold nothing, and the error must name each one tried.
  EXPECT_FALSE(loadGamePictures(gamePictureFolders(working, beside), error));
  EXPECT_NE(error.find(working.string()), std::string::npos) << error;
  EXPECT_NE(error.find(beside.string()), std::string::npos) << error;
}

}  // namespace
}  // namespace nuukan
