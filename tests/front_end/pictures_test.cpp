/*
 * Tests loadPictures. From the assets folder it loads both images. From a broken folder it fails
 * with a one-line error that names the missing or unreadable file and the folder's absolute path.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shell/qt/pictures.h"

namespace nuukan {
namespace {

TEST(Pictures, LoadFromTheFolderTheGameStartsIn) {
  QString error;
  // An empty result leaves its reason in error, which the assertion prints.
  const auto pictures = loadPictures(QStringLiteral(NUUKAN_ASSETS_DIR), error);
  ASSERT_TRUE(pictures) << error.toStdString();
  EXPECT_FALSE(pictures->tensin.isNull());
  EXPECT_FALSE(pictures->timer_nu.isNull());
}

// withTensin copies tensin.png into the empty folder, timerNuTruncated adds a cut-down
// timer_nu.png, and named is the file the error must mention.
struct BrokenFolderCase {
  const char* name;
  bool withTensin;
  bool timerNuTruncated;
  const char* named;
};

void PrintTo(const BrokenFolderCase& c, std::ostream* out) { *out << c.name; }

class MissingPicture : public ::testing::TestWithParam<BrokenFolderCase> {};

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
    // Writes only the first third of the bytes, leaving a file that exists but cannot be read as
    // an image.
    part.write(whole.read(whole.size() / 3));
  }
  QString error;
  EXPECT_FALSE(loadPictures(folder.path(), error));
  EXPECT_TRUE(error.contains(QLatin1String(c.named))) << error.toStdString();
  EXPECT_TRUE(error.contains(QDir(folder.path()).absolutePath())) << error.toStdString();
  EXPECT_FALSE(error.contains('\n'));
}

INSTANTIATE_TEST_SUITE_P(FrontEnd, MissingPicture,
                         ::testing::Values(BrokenFolderCase{"Neither", false, false, "tensin.png"},
                                           BrokenFolderCase{"NoTimer", true, false, "timer_nu.png"},
                                           BrokenFolderCase{"TruncatedTimer", true, true, "timer_nu.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nuukan
