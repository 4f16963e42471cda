#include "shell/picture_lookup.h"

#include <algorithm>
#include <system_error>

namespace nuukan {

namespace {

std::filesystem::path cleaned(const std::filesystem::path& folder) {
  std::filesystem::path clean = folder.lexically_normal();
  if (!clean.has_filename() && clean.has_relative_path()) clean = clean.parent_path();
  return clean;
}

}  // namespace

std::string_view pictureFileName(PictureName name) {
  return name == PictureName::tensin ? "tensin.png" : "timer_nu.png";
}

std::vector<std::filesystem::path> pictureFolders(const PicturePlaces& places) {
  std::vector<std::filesystem::path> folders{
      cleaned(places.workingFolder),
      cleaned(places.executableFolder / places.dataFromExecutable),
  };
  if (places.fromBuildFolder) folders.push_back(cleaned(places.sourceAssets));
  std::vector<std::filesystem::path> distinct;
  for (auto& folder : folders) {
    if (std::find(distinct.begin(), distinct.end(), folder) == distinct.end())
      distinct.push_back(std::move(folder));
  }
  return distinct;
}

bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace nuukan
