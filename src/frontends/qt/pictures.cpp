#include "frontends/qt/pictures.h"

#include <QImageReader>
#include <filesystem>
#include <vector>

#include "shell/picture_lookup.h"
#include "shell/picture_size.h"

namespace nuukan {

namespace {

QString qtString(const std::string& text) { return QString::fromStdString(text); }

// Decodes into `pictures`; the reason is Qt's own words when it cannot. The
// size comes from the file's header, so a picture too large to take is
// refused before its pixels are decoded.
PictureLoader loaderInto(Pictures& pictures) {
  return [&pictures](PictureName name, const std::filesystem::path& file) -> std::string {
    QImageReader reader(qtString(file.string()));
    const QSize size = reader.size();
    if (size.isValid()) {
      if (const auto problem = pictureSizeProblem(size.width(), size.height())) return *problem;
    }
    const QImage image = reader.read();
    if (image.isNull()) return reader.errorString().toStdString();
    (name == PictureName::tensin ? pictures.tensin : pictures.timer_nu) = QPixmap::fromImage(image);
    return {};
  };
}

// The 2 × file beside the picture, when it is exactly twice the picture's
// size; anything else about it leaves the picture to be enlarged.
QPixmap doublePicture(const std::filesystem::path& folder, PictureName name, QSize size) {
  const auto file = doublePictureFile(folder, name);
  if (!file) return {};
  QImageReader reader(qtString(file->string()));
  const auto fits = [&](QSize found) {
    return takesDoublePicture(size.width(), size.height(), found.width(), found.height());
  };
  if (!fits(reader.size())) return {};
  QImage image = reader.read();
  if (image.isNull() || !fits(image.size())) return {};
  image.setDevicePixelRatio(2);
  return QPixmap::fromImage(image);
}

}  // namespace

const QPixmap& Pictures::at(PictureName name, qreal devicePixelsPerCanvasPixel) const {
  const QPixmap& finer = name == PictureName::tensin ? tensin2x : timer_nu2x;
  return drawsDoublePictures(devicePixelsPerCanvasPixel) && !finer.isNull() ? finer : (*this)[name];
}

std::optional<Pictures> loadPicturesFromFirst(const QStringList& folders, QString& error,
                                              QString* chosen) {
  std::vector<std::filesystem::path> places;
  for (const QString& folder : folders) places.emplace_back(folder.toStdString());
  Pictures pictures;
  const PictureSearch search = findPictures(places, loaderInto(pictures));
  if (!search.folder) {
    error = qtString(search.error);
    return std::nullopt;
  }
  if (chosen) *chosen = qtString(search.folder->string());
  pictures.tensin2x = doublePicture(*search.folder, PictureName::tensin, pictures.tensin.size());
  pictures.timer_nu2x = doublePicture(*search.folder, PictureName::timer_nu, pictures.timer_nu.size());
  return pictures;
}

}  // namespace nuukan
