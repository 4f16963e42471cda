/*
 * Tests loadPicturesFromFirst. It takes a list of folders and an error string and returns an
 * optional Pictures holding tensin and timer_nu. It can also report which folder it chose. The
 * tests build folders in QTemporaryDir from copies of the real assets, truncated files, generated
 * images or plain text. They then check what loads and what the one-line error names. The cases
 * cover a missing or broken picture, the pixel size limit, the optional 2 × timer_nu file and the
 * search order across several folders.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "frontends/qt/pictures.h"

namespace nuukan {
namespace {

// The real assets folder, named by the NUUKAN_ASSETS_DIR macro, must load both pictures.
TEST(Pictures, LoadFromTheFolderTheGameStartsIn) {
  QString error;
  const auto pictures = loadPicturesFromFirst({QStringLiteral(NUUKAN_ASSETS_DIR)}, error);
  ASSERT_TRUE(pictures) << error.toStdString();
  EXPECT_FALSE(pictures->tensin.isNull());
  EXPECT_FALSE(pictures->timer_nu.isNull());
}

// withTensin copies the real tensin.png in, timerNuTruncated writes a cut-down timer_nu.png, and
// named is the file the error must mention.
struct BrokenFolderCase {
  const char* name;
  bool withTensin;
  bool timerNuTruncated;
  const char* named;
};

void PrintTo(const BrokenFolderCase& c, std::ostream* out) { *out << c.name; }

class MissingPicture : public ::testing::TestWithParam<BrokenFolderCase> {};

// "Neither" lacks tensin.png, so the error names that file rather than timer_nu.png. Every error
// must also carry the folder's absolute path and stay on one line.
TEST_P(MissingPicture, SaysWhichFileFromWhere) {
  const BrokenFolderCase& c = GetParam();
  QTemporaryDir folder;
  const QDir assets(QStringLiteral(NUUKAN_ASSETS_DIR));
  if (c.withTensin) QFile::copy(assets.filePath("tensin.png"), folder.filePath("tensin.png"));
  if (c.timerNuTruncated) {
    QFile whole(assets.filePath("timer_nu.png"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile part(folder.filePath("timer_nu.png"));
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    // Writing a third of the real file leaves timer_nu.png present but incomplete, so the failure
    // is a broken file rather than a missing one.
    part.write(whole.read(whole.size() / 3));
  }
  QString error;
  EXPECT_FALSE(loadPicturesFromFirst({folder.path()}, error));
  EXPECT_TRUE(error.contains(QLatin1String(c.named))) << error.toStdString();
  EXPECT_TRUE(error.contains(QDir(folder.path()).absolutePath())) << error.toStdString();
  EXPECT_FALSE(error.contains('\n'));
}

INSTANTIATE_TEST_SUITE_P(FrontEnd, MissingPicture,
                         ::testing::Values(BrokenFolderCase{"Neither", false, false, "tensin.png"},
                                           BrokenFolderCase{"NoTimer", true, false, "timer_nu.png"},
                                           BrokenFolderCase{"TruncatedTimer", true, true, "timer_nu.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The size rule is asked before decoding, with the size the file's header
// gives; a picture right at the limit still loads.
TEST(Pictures, ATooLargePictureIsRefusedByItsSize) {
  // The limit includes 4096: a picture 4096 wide loads and one 4097 wide is refused. The error
  // gives the refused size as "4097 × 1 pixels".
  for (const int width : {4096, 4097}) {
    QTemporaryDir folder;
    const QDir assets(QStringLiteral(NUUKAN_ASSETS_DIR));
    QFile::copy(assets.filePath("timer_nu.png"), folder.filePath("timer_nu.png"));
    // A one-bit, one-row image keeps even the over-wide file small on disk.
    QImage wide(width, 1, QImage::Format_Mono);
    wide.fill(0);
    ASSERT_TRUE(wide.save(folder.filePath("tensin.png")));
    QString error;
    const auto pictures = loadPicturesFromFirst({folder.path()}, error);
    if (width == 4096) {
      EXPECT_TRUE(pictures) << error.toStdString();
    } else {
      EXPECT_FALSE(pictures);
      EXPECT_TRUE(error.contains(QString::fromUtf8("tensin.png"))) << error.toStdString();
      EXPECT_TRUE(error.contains(QString::fromUtf8("too large: 4097 × 1 pixels"))) << error.toStdString();
    }
  }
}

// --- the 2 × files ---------------------------------------------------------

enum class Finer { none, twice, oneTooWide, sameSize, truncated, notAPicture };

// taken says whether the 2 × file's blue should be the picture drawn at ratio 2.
struct FinerCase {
  const char* name;
  Finer finer;
  bool taken;
};

void PrintTo(const FinerCase& c, std::ostream* out) { *out << c.name; }

class FinerPicture : public ::testing::TestWithParam<FinerCase> {
 protected:
  static bool save(QSize size, QColor colour, const QString& file) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image.save(file);
  }
};

// A 10 × 10 yellow timer, and beside it a blue 2 × file of some kind. Only a
// 20 × 20 one is drawn at a ratio above 1, and then over the same 10 × 10
// canvas pixels; whatever else lies there leaves the 1 × picture to draw,
// and never stops the game.
TEST_P(FinerPicture, IsTakenOnlyAtTwiceTheSize) {
  const FinerCase& c = GetParam();
  QTemporaryDir folder;
  const QDir dir(folder.path());
  ASSERT_TRUE(save({10, 10}, Qt::yellow, dir.filePath("tensin.png")));
  ASSERT_TRUE(save({10, 10}, Qt::yellow, dir.filePath("timer_nu.png")));
  const QString finer = dir.filePath("timer_nu@2x.png");
  // Only the cases that save a real image have a size here. For none and notAPicture, contains is
  // false and nothing is saved.
  const std::map<Finer, QSize> sizes = {{Finer::twice, {20, 20}}, {Finer::oneTooWide, {21, 20}},
                                        {Finer::sameSize, {10, 10}}, {Finer::truncated, {20, 20}}};
  if (sizes.contains(c.finer)) {
    ASSERT_TRUE(save(sizes.at(c.finer), Qt::blue, finer));
  }
  if (c.finer == Finer::truncated) {
    // Halving the saved 20 × 20 file leaves a 2 × file of the right size in its header that cannot
    // fully decode.
    ASSERT_TRUE(QFile::resize(finer, QFileInfo(finer).size() / 2));
  }
  if (c.finer == Finer::notAPicture) {
    QFile text(finer);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture\n");
  }

  QString error;
  const auto pictures = loadPicturesFromFirst({folder.path()}, error);
  ASSERT_TRUE(pictures) << error.toStdString();
  // Whatever the 2 × file held, the ratio-2 picture keeps the 1 × device-independent size. At
  // ratio 1 the picture stays yellow, and tensin, with no 2 × file, falls back to its 1 × picture.
  const QPixmap& fine = pictures->at(PictureName::timer_nu, 2);
  EXPECT_EQ(fine.toImage().pixelColor(0, 0), c.taken ? QColor(Qt::blue) : QColor(Qt::yellow));
  EXPECT_EQ(fine.deviceIndependentSize(), QSizeF(10, 10)) << "the 1 × size sets the layout";
  EXPECT_EQ(pictures->at(PictureName::timer_nu, 1).toImage().pixelColor(0, 0), QColor(Qt::yellow));
  EXPECT_EQ(pictures->at(PictureName::tensin, 2).toImage().pixelColor(0, 0), QColor(Qt::yellow))
      << "tensin has no 2 × file";
}

INSTANTIATE_TEST_SUITE_P(FrontEnd, FinerPicture,
                         ::testing::Values(FinerCase{"None", Finer::none, false},
                                           FinerCase{"Twice", Finer::twice, true},
                                           FinerCase{"OneTooWide", Finer::oneTooWide, false},
                                           FinerCase{"SameSize", Finer::sameSize, false},
                                           FinerCase{"Truncated", Finer::truncated, false},
                                           FinerCase{"NotAPicture", Finer::notAPicture, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- looking in several folders ------------------------------------------

enum class Holds { nothing, tensinOnly, brokenTimer, both };

// The working folder, the installed data folder and the source tree's assets.
constexpr int placeCount = 3;

// places holds what each of the three folders contains, in search order.
struct LookupCase {
  const char* name;
  std::array<Holds, placeCount> places;
  int chosen;  // the place both pictures come from; -1 when none holds both
};

void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }

class PictureLookup : public ::testing::TestWithParam<LookupCase> {
 protected:
  // Each place's pictures are a size of their own, so a loaded picture tells
  // which place it came from.
  static int sideOf(int place) { return 10 + place; }

  // Each place is a subfolder of root_ named by its index, so place 2 is root_/2.
  QString folder(int place) const { return root_.filePath(QString::number(place)); }

  // nothing leaves an empty folder. The other kinds all write tensin.png, and both also writes
  // timer_nu.png. brokenTimer writes only the 8-byte PNG signature as timer_nu.png, so the file
  // exists but cannot decode.
  void fill(int place, Holds holds) {
    ASSERT_TRUE(QDir(root_.path()).mkpath(QString::number(place)));
    const QDir dir(folder(place));
    QImage image(sideOf(place), sideOf(place), QImage::Format_ARGB32);
    image.fill(Qt::yellow);
    if (holds != Holds::nothing) {
      ASSERT_TRUE(image.save(dir.filePath("tensin.png")));
    }
    if (holds == Holds::both) {
      ASSERT_TRUE(image.save(dir.filePath("timer_nu.png")));
    }
    if (holds == Holds::brokenTimer) {
      QFile part(dir.filePath("timer_nu.png"));
      ASSERT_TRUE(part.open(QIODevice::WriteOnly));
      part.write("\x89PNG\r\n\x1a\n", 8);
    }
  }

  // Folders are returned in place order, which is the order the loader searches them.
  QStringList fillAll(const std::array<Holds, placeCount>& places) {
    QStringList folders;
    for (int place = 0; place < placeCount; ++place) {
      fill(place, places[place]);
      folders << folder(place);
    }
    return folders;
  }

  // QTemporaryDir removes the folder tree when the fixture is destroyed.
  QTemporaryDir root_;
};

// Both pictures come from the first folder that has both. A missing picture
// sends the search on; a broken one stops it with one line about that file.
// When no folder has both, the line names every folder and what it lacked.
TEST_P(PictureLookup, FirstFolderWithBothOrAnErrorNamingWhatWasWrong) {
  const LookupCase& c = GetParam();
  const QStringList folders = fillAll(c.places);
  QString error;
  QString chosen;
  // chosen receives the path of the folder the pictures came from.
  const auto pictures = loadPicturesFromFirst(folders, error, &chosen);
  if (c.chosen >= 0) {
    ASSERT_TRUE(pictures) << error.toStdString();
    EXPECT_EQ(chosen.toStdString(), folders[c.chosen].toStdString());
    // Both widths must equal that place's side. For example, place 1 gives 11, which shows neither
    // picture came from another folder.
    EXPECT_EQ(pictures->tensin.width(), sideOf(c.chosen));
    EXPECT_EQ(pictures->timer_nu.width(), sideOf(c.chosen));
    return;
  }
  ASSERT_FALSE(pictures);
  EXPECT_FALSE(error.contains('\n')) << error.toStdString();
  // A broken picture ends the search, so the error names only that folder. In
  // ABrokenPictureAfterMissingOnesStops, folder 1's broken timer_nu is reported and folder 2 is
  // never mentioned, though it holds both.
  const auto broken = std::find(c.places.begin(), c.places.end(), Holds::brokenTimer);
  if (broken != c.places.end()) {
    const int place = static_cast<int>(broken - c.places.begin());
    EXPECT_TRUE(error.contains(QStringLiteral("timer_nu.png from the folder %1").arg(folders[place])))
        << "place " << place << ": " << error.toStdString();
    for (int other = 0; other < placeCount; ++other) {
      if (other != place) {
        EXPECT_FALSE(error.contains(folders[other])) << error.toStdString();
      }
    }
    return;
  }
  // With no broken file, every folder must appear as "folder (file", where file is the first one
  // it lacked. An empty folder lacks tensin.png; a tensinOnly folder lacks timer_nu.png.
  for (int place = 0; place < placeCount; ++place) {
    const char* failed = c.places[place] == Holds::nothing ? "tensin.png" : "timer_nu.png";
    EXPECT_TRUE(error.contains(QStringLiteral("%1 (%2").arg(folders[place], failed)))
        << "place " << place << ": " << error.toStdString();
  }
}

// OnePictureIsNotEnough shows the two pictures are never mixed across folders: place 0's lone
// tensin is skipped and place 1 supplies both.
INSTANTIATE_TEST_SUITE_P(
    FrontEnd, PictureLookup,
    ::testing::Values(
        LookupCase{"WorkingFolderWins", {Holds::both, Holds::both, Holds::both}, 0},
        LookupCase{"FallsBackToTheDataFolder", {Holds::nothing, Holds::both, Holds::both}, 1},
        LookupCase{"OnePictureIsNotEnough", {Holds::tensinOnly, Holds::both, Holds::nothing}, 1},
        LookupCase{"ABrokenPictureStopsTheSearch", {Holds::brokenTimer, Holds::nothing, Holds::both}, -1},
        LookupCase{"ErrorNamesAllPlaces", {Holds::nothing, Holds::tensinOnly, Holds::nothing}, -1},
        LookupCase{"ABrokenPictureAfterMissingOnesStops", {Holds::nothing, Holds::brokenTimer, Holds::both}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nuukan
