#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/canvas.h"

namespace nuukan {

inline constexpr std::array<PictureName, 2> pictureNames = {PictureName::tensin,
                                                            PictureName::timer_nu};

std::string_view pictureFileName(PictureName name);

// "tensin@2x.png": the same picture drawn at twice the resolution, for
// screens with more than one device pixel to a canvas pixel.
std::string_view doublePictureFileName(PictureName name);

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

// Why the file cannot be taken for a picture before any attempt to decode
// it: nullopt when it is a regular file that can be read, "" when there is
// nothing at all under that name, otherwise the reason. Only a regular file
// is ever opened, since opening a FIFO would wait for a writer for ever.
std::optional<std::string> pictureFileProblem(const std::filesystem::path& file);

// Decodes one picture and keeps it; returns why it could not, "" on success.
using PictureLoader = std::function<std::string(PictureName name, const std::filesystem::path& file)>;

// Where the pictures came from, or the one line that says why start-up stops.
struct PictureSearch {
  std::optional<std::filesystem::path> folder;
  std::string error;
};

// Loads both pictures from the first folder that holds both, so that the two
// never come from different places. Only a missing picture sends the search
// on to the next folder: one that is there but cannot be loaded stops it,
// since quietly showing other pictures would hide what is wrong with the
// player's own.
PictureSearch findPictures(const std::vector<std::filesystem::path>& folders,
                           const PictureLoader& load);

// The 2 × file beside a picture found in `folder`, when there is a regular
// file there to read. It is only ever a finer copy, from the same folder so
// that it shows the same picture: when it is missing, cannot be read, or
// turns out broken or of the wrong size, the 1 × picture is enlarged
// instead, and the game says nothing.
std::optional<std::filesystem::path> doublePictureFile(const std::filesystem::path& folder,
                                                       PictureName name);

}  // namespace nuukan
