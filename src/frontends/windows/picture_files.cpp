/*
 * Finds the game's pictures and decodes them. The folder list holds just the working and
 * executable folders. findPictures gets a callback that decodes each file it reports and stores
 * the bitmap under its name. Once a folder is chosen, each picture may also get a 2 × bitmap from
 * that same folder.
 */
#include "frontends/windows/picture_files.h"

#include "shell/picture_lookup.h"
#include "shell/picture_size.h"

namespace nuukan {

std::vector<std::filesystem::path> gamePictureFolders(const std::filesystem::path& workingFolder,
                                                      const std::filesystem::path& executableFolder) {
  // Only the two folders are given; every other source is left empty or switched off.
  return pictureFolders({.workingFolder = workingFolder,
                         .executableFolder = executableFolder,
                         .dataFromExecutable = {},
                         .fromBuildFolder = false,
                         .sourceAssets = {}});
}

namespace {

// The 2 × file beside the picture, when it is exactly twice the picture's
// size; anything else about it leaves the picture to be enlarged.
std::optional<Bitmap> doubleBitmap(const std::filesystem::path& folder, PictureName name,
                                   const Bitmap& picture) {
  const auto file = doublePictureFile(folder, name);
  if (!file) return std::nullopt;
  // A 2 × file that fails to decode is no error, so its reason is dropped and the picture stays
  // without one.
  std::string ignored;
  auto bitmap = loadBitmap(*file, ignored);
  if (!bitmap || !takesDoublePicture(picture.width, picture.height, bitmap->width, bitmap->height))
    return std::nullopt;
  return bitmap;
}

}  // namespace

std::optional<Pictures> loadGamePictures(const std::vector<std::filesystem::path>& folders,
                                         std::string& error) {
  Pictures pictures;
  const PictureSearch search = findPictures(folders, [&](PictureName name, const std::filesystem::path& file) {
    std::string reason;
    auto bitmap = loadBitmap(file, reason);
    if (bitmap) pictures[name] = std::move(*bitmap);
    // Empty means decoded; otherwise the reason from loadBitmap, or a fixed text when it gave
    // none.
    return bitmap ? std::string() : reason.empty() ? std::string("cannot be decoded") : reason;
  });
  if (!search.folder) {
    error = search.error;
    return std::nullopt;
  }
  for (const PictureName name : pictureNames) {
    // pictures[name] is the 1 × bitmap whose size the 2 × file must exactly double.
    if (auto bitmap = doubleBitmap(*search.folder, name, pictures[name])) pictures.finer(name) = std::move(*bitmap);
  }
  return pictures;
}

}  // namespace nuukan
