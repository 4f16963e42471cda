#pragma once

#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

#include "shell/canvas.h"

namespace nuukan {

inline constexpr std::array<PictureName, 2> pictureNames = {PictureName::tensin,
                                                            PictureName::timer_nu};

std::string_view pictureFileName(PictureName name);

// What decides where the game looks for its pictures.
struct PicturePlaces {
  std::filesystem::path workingFolder;
  // The folder the running executable is in.
  std::filesystem::path executableFolder;
  // The installed data folder, relative to the executable's folder.
  std::filesystem::path dataFromExecutable;
  // Whether the executable runs from the folder its build put it in: only
  // then is the source tree's assets folder a place to look, so that an
  // installed copy never picks up a source tree by accident.
  bool fromBuildFolder = false;
  std::filesystem::path sourceAssets;
};

// The folders to look in, first to last: the working folder, as the game has
// always done; the installed data folder; the source tree's assets. Worked
// out from the names alone, without looking at the disk.
std::vector<std::filesystem::path> pictureFolders(const PicturePlaces& places);

// Whether two names lead to the same folder on disk; false when either does
// not exist.
bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace nuukan
