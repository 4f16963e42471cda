#include "frontends/windows/picture_files.h"

#include <system_error>

#include "frontends/windows/wide_text.h"
#include "shell/picture_lookup.h"

namespace nuukan {

namespace {

namespace fs = std::filesystem;

std::string shown(const fs::path& path) { return narrow(path.wstring()); }

bool missing(const fs::path& file) {
  std::error_code error;
  return fs::status(file, error).type() == fs::file_type::not_found;
}

}  // namespace

std::vector<fs::path> gamePictureFolders(const fs::path& workingFolder,
                                         const fs::path& executableFolder) {
  return pictureFolders({.workingFolder = workingFolder,
                         .executableFolder = executableFolder,
                         .dataFromExecutable = {},
                         .fromBuildFolder = false,
                         .sourceAssets = {}});
}

std::optional<Pictures> loadPicturesFromFirst(const std::vector<fs::path>& folders,
                                              const BitmapLoader& load, std::string& error) {
  for (const fs::path& folder : folders) {
    bool complete = true;
    for (const PictureName name : pictureNames) complete = complete && !missing(folder / pictureFileName(name));
    if (!complete) continue;
    Pictures pictures;
    for (const PictureName name : pictureNames) {
      const fs::path file = folder / pictureFileName(name);
      std::string reason;
      std::error_code lookUp;
      std::optional<Bitmap> bitmap;
      if (!fs::is_regular_file(file, lookUp)) {
        reason = "it is not a regular file";
      } else {
        bitmap = load(file, reason);
      }
      if (!bitmap) {
        error = "cannot load the picture " + shown(file) + ": " + reason;
        return std::nullopt;
      }
      pictures[name] = std::move(*bitmap);
    }
    return pictures;
  }
  error = "cannot find the pictures tensin.png and timer_nu.png: no folder holds both. Folders tried:";
  for (const fs::path& folder : folders) error += "\n" + shown(folder);
  return std::nullopt;
}

}  // namespace nuukan
