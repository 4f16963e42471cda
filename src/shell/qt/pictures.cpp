/*
 * Loads the two pictures with Qt. loadBoth reads tensin.png and then timer_nu.png from one folder,
 * noting which file failed and the reader's reason. loadPictures tries a single folder.
 * loadPicturesFromFirst takes the first folder in its list that yields both, moving to the next
 * after any failure, and pictureFolders builds that list.
 */
#include "shell/qt/pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace nuukan {

namespace {

QString shownFolder(const QDir& folder) {
  return QDir::toNativeSeparators(folder.absolutePath());
}

std::optional<QPixmap> loadPicture(const QDir& folder, const QString& name, QString& reason) {
  QImageReader reader(folder.filePath(name));
  const QImage image = reader.read();
  if (image.isNull()) {
    // Takes the reader's own message, since a null image says nothing about why it failed.
    reason = reader.errorString();
    return std::nullopt;
  }
  return QPixmap::fromImage(image);
}

// On failure, `failed` names the first picture that could not be loaded.
std::optional<Pictures> loadBoth(const QDir& folder, QString& failed, QString& reason) {
  // Set before each attempt, so that on return it names the file that failed. tensin.png is tried
  // first, so it is the one named when both are missing.
  failed = QStringLiteral("tensin.png");
  auto tensin = loadPicture(folder, failed, reason);
  if (!tensin) return std::nullopt;
  failed = QStringLiteral("timer_nu.png");
  auto timer_nu = loadPicture(folder, failed, reason);
  if (!timer_nu) return std::nullopt;
  return Pictures{*tensin, *timer_nu};
}

bool sameFolder(const QString& a, const QString& b) {
  const QString canonicalA = QFileInfo(a).canonicalFilePath();
  // canonicalFilePath is empty for a path that does not exist, so a missing folder never matches,
  // not even another missing one.
  return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

}  // namespace

std::optional<Pictures> loadPictures(const QString& folder, QString& error) {
  const QDir dir(folder);
  QString failed;
  QString reason;
  auto pictures = loadBoth(dir, failed, reason);
  if (!pictures) {
    error = QStringLiteral("cannot load the picture %1 from the folder %2: %3")
                .arg(failed, shownFolder(dir), reason);
  }
  return pictures;
}

std::optional<Pictures> loadPicturesFromFirst(const QStringList& folders, QString& error,
                                              QString* chosen) {
  QStringList tried;
  for (const QString& folder : folders) {
    const QDir dir(folder);
    QString failed;
    QString reason;
    if (auto pictures = loadBoth(dir, failed, reason)) {
      if (chosen) *chosen = shownFolder(dir);
      return pictures;
    }
    tried << QStringLiteral("%1 (%2: %3)").arg(shownFolder(dir), failed, reason);
  }
  error = QStringLiteral("cannot load the pictures tensin.png and timer_nu.png: "
                         "no folder holds both; tried %1")
              .arg(tried.isEmpty() ? QStringLiteral("no folder") : tried.join(QStringLiteral("; ")));
  return std::nullopt;
}

QStringList pictureFolders(const PicturePlaces& places) {
  QStringList folders{
      QDir::cleanPath(places.workingFolder),
      QDir::cleanPath(places.executableFolder + QLatin1Char('/') + places.dataFromExecutable),
  };
  // The source assets join the list only when the executable sits in the build folder.
  if (sameFolder(places.executableFolder, places.buildFolder))
    folders << QDir::cleanPath(places.sourceAssets);
  // Keeps the first of any duplicates, so the list's order stands.
  folders.removeDuplicates();
  return folders;
}

}  // namespace nuukan
