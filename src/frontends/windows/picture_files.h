#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontends/windows/pictures.h"

namespace nuukan {

// Decodes one picture file; on failure says why in `reason`.
using BitmapLoader =
    std::function<std::optional<Bitmap>(const std::filesystem::path&, std::string& reason)>;

// Both pictures from the first folder that has both. A folder missing one
// sends the lookup on to the next; a picture that is there but is not a
// regular file or cannot be loaded stops it, since the player put it there.
// On failure `error` names the picture or the folders tried, and why.
std::optional<Pictures> loadPicturesFromFirst(const std::vector<std::filesystem::path>& folders,
                                              const BitmapLoader& load, std::string& error);

// Where the Windows game looks: the working folder, then the executable's
// own, so that a double-click in the unzipped folder finds them.
std::vector<std::filesystem::path> gamePictureFolders(const std::filesystem::path& workingFolder,
                                                      const std::filesystem::path& executableFolder);

}  // namespace nuukan
