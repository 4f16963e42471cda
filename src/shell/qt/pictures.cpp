#include "shell/qt/pictures.h"

#include <QDir>
#include <QImageReader>

namespace nuukan {

namespace {

std::optional<QPixmap> loadPicture(const QDir& folder, const QString& name, QString& error) {
  QImageReader reader(folder.filePath(name));
  const QImage image = reader.read();
  if (image.isNull()) {
    error = QStringLiteral("cannot load the picture %1 from the folder %2: %3")
                .arg(name, QDir::toNativeSeparators(folder.absolutePath()), reader.errorString());
    return std::nullopt;
  }
  return QPixmap::fromImage(image);
}

}  // namespace

std::optional<Pictures> loadPictures(const QString& folder, QString& error) {
  const QDir dir(folder);
  auto tensin = loadPicture(dir, QStringLiteral("tensin.png"), error);
  if (!tensin) return std::nullopt;
  auto timer_nu = loadPicture(dir, QStringLiteral("timer_nu.png"), error);
  if (!timer_nu) return std::nullopt;
  return Pictures{*tensin, *timer_nu};
}

}  // namespace nuukan
