#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontends/windows/pictures.h"

namespace nuukan {

// Where the Windows game looks: the working folder, then the executable's
// own, so that a double-click in the unzipped folder finds them.
std::vector<std::filesystem::path> gamePictureFolders(const std::filesystem::path& workingFolder,
                                                      const std::filesystem::path& executableFolder);

// Both pictures, decoded by WIC, by the core's rule for choosing a folder.
// On failure, `error` is the one line that says why start-up stops.
std::optional<Pictures> loadGamePictures(const std::vector<std::filesystem::path>& folders,
                                         std::string& error);

}  // namespace nuukan
