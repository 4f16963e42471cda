#include "frontends/windows/picture_files.h"

#include "shell/picture_lookup.h"

namespace nuukan {

std::vector<std::filesystem::path> gamePictureFolders(const std::filesystem::path& workingFolder,
                                                      const std::filesystem::path& executableFolder) {
  return pictureFolders({.workingFolder = workingFolder,
                         .executableFolder = executableFolder,
                         .dataFromExecutable = {},
                         .fromBuildFolder = false,
                         .sourceAssets = {}});
}

std::optional<Pictures> loadGamePictures(const std::vector<std::filesystem::path>& folders,
                                         std::string& error) {
  Pictures pictures;
  const PictureSearch search = findPictures(folders, [&](PictureName name, const std::filesystem::path& file) {
    std::string reason;
    auto bitmap = loadBitmap(file, reason);
    if (bitmap) pictures[name] = std::move(*bitmap);
    return bitmap ? std::string() : reason.empty() ? std::string("cannot be decoded") : reason;
  });
  if (!search.folder) {
    error = search.error;
    return std::nullopt;
  }
  return pictures;
}

}  // namespace nuukan
