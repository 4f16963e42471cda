#include "frontends/qt/pictures.h"

#include <QDir>
#include <QImageReader>

#include "shell/picture_lookup.h"

namespace nuukan {

namespace {

QString fileName(PictureName name) {
  const std::string_view file = pictureFileName(name);
  return QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size()));
}

QString shownFolder(const QDir& folder) {
  return QDir::toNativeSeparators(folder.absolutePath());
}

std::optional<QPixmap> loadPicture(const QDir& folder, const QString& name, QString& reason) {
  QImageReader reader(folder.filePath(name));
  const QImage image = reader.read();
  if (image.isNull()) {
    reason = reader.errorString();
    return std::nullopt;
  }
  return QPixmap::fromImage(image);
}

// On failure, `failed` names the first picture that could not be loaded.
std::optional<Pictures> loadBoth(const QDir& folder, QString& failed, QString& reason) {
  failed = fileName(PictureName::tensin);
  auto tensin = loadPicture(folder, failed, reason);
  if (!tensin) return std::nullopt;
  failed = fileName(PictureName::timer_nu);
  auto timer_nu = loadPicture(folder, failed, reason);
  if (!timer_nu) return std::nullopt;
  return Pictures{*tensin, *timer_nu};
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

}  // namespace nuukan
