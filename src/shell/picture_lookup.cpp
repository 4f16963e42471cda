/*
 * Finds the folder both pictures come from and checks picture files before they are decoded.
 * pictureFolders builds the ordered, de-duplicated list of folders from their names alone.
 * findPictures walks that list, and firstFailure checks each picture file with pictureFileProblem
 * before handing it to the caller's loader. A missing file moves the search on to the next folder;
 * any other problem ends it with one error line.
 */
#include "shell/picture_lookup.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace nuukan {

namespace {

// Drops a trailing separator so that "a/b/" and "a/b" compare equal when duplicates are removed:
// lexically_normal keeps "a/b/" with an empty file name, and parent_path turns it into "a/b". A
// root such as "/" has no relative path and is left as it is.
std::filesystem::path cleaned(const std::filesystem::path& folder) {
  std::filesystem::path clean = folder.lexically_normal();
  if (!clean.has_filename() && clean.has_relative_path()) clean = clean.parent_path();
  return clean;
}

// make_preferred changes its own object, hence the copy. On Windows it turns "/" into "\" for the
// error line.
std::string shown(const std::filesystem::path& folder) {
  return std::filesystem::path(folder).make_preferred().string();
}

std::string whatIsThere(std::filesystem::file_type type) {
  switch (type) {
    case std::filesystem::file_type::directory: return "a folder, not a picture";
    case std::filesystem::file_type::fifo: return "a FIFO, not a regular file";
    case std::filesystem::file_type::socket: return "a socket, not a regular file";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character: return "a device, not a regular file";
    default: return "not a regular file";
  }
}

// "tensin.png and timer_nu.png"
std::string allPictureFiles() {
  std::string files;
  for (std::size_t i = 0; i < pictureNames.size(); ++i) {
    // A separator goes before every name but the first, with " and " before the last: two names
    // give "a and b", three give "a, b and c".
    if (i > 0) files += i + 1 == pictureNames.size() ? " and " : ", ";
    files += pictureFileName(pictureNames[i]);
  }
  return files;
}

struct Failure {
  PictureName name;
  bool missing;
  std::string reason;
};

// The first picture the folder cannot give, if any.
std::optional<Failure> firstFailure(const std::filesystem::path& folder,
                                    const PictureLoader& load) {
  for (const PictureName name : pictureNames) {
    const std::filesystem::path file = folder / pictureFileName(name);
    const std::optional<std::string> problem = pictureFileProblem(file);
    // Only an empty problem counts as missing and is reported as "no such file". A dangling link
    // or an unreadable file is not missing, so it stops the search instead of moving it on.
    if (problem) return Failure{name, problem->empty(), problem->empty() ? "no such file" : *problem};
    // The loader runs only after the file check has passed, so it is never handed a folder or a
    // FIFO.
    std::string reason = load(name, file);
    if (!reason.empty()) return Failure{name, false, std::move(reason)};
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> pictureFileProblem(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  // This is tested before the error code, so a missing file comes back as "" rather than as an
  // error message. status follows links, so a link to nothing also looks not found; symlink_status
  // does not follow links, which tells the two cases apart.
  if (status.type() == std::filesystem::file_type::not_found) {
    std::error_code ignored;
    const bool isLink = std::filesystem::is_symlink(std::filesystem::symlink_status(file, ignored));
    return isLink ? "a symbolic link to nothing" : "";
  }
  if (error == std::errc::too_many_symbolic_link_levels) return "a loop of symbolic links";
  if (error) return error.message();
  if (status.type() != std::filesystem::file_type::regular) return whatIsThere(status.type());
#ifdef _WIN32
  // By its UTF-16 name: a narrow name goes through the ANSI code page, which
  // cannot spell a Japanese folder on most Windows systems.
  std::FILE* opened = _wfopen(file.c_str(), L"rb");
#else
  std::FILE* opened = std::fopen(file.c_str(), "rb");
#endif
  // The file is opened and closed only to learn whether it can be read; errno holds fopen's
  // reason.
  if (!opened) return std::string(std::strerror(errno));
  std::fclose(opened);
  return std::nullopt;
}

PictureSearch findPictures(const std::vector<std::filesystem::path>& folders,
                           const PictureLoader& load) {
  std::string tried;
  for (const std::filesystem::path& folder : folders) {
    const std::optional<Failure> failure = firstFailure(folder, load);
    if (!failure) return {folder, {}};
    const std::string file(pictureFileName(failure->name));
    if (!failure->missing) {
      return {std::nullopt, "cannot load the picture " + file + " from the folder " +
                                shown(folder) + ": " + failure->reason};
    }
    // Only missing pictures reach this line. For example, folders A and B that both lack
    // tensin.png build "A (tensin.png: no such file); B (tensin.png: no such file)".
    tried += (tried.empty() ? "" : "; ") + shown(folder) + " (" + file + ": " + failure->reason + ")";
  }
  return {std::nullopt, "cannot load the pictures " + allPictureFiles() + ": no folder holds both; tried " +
                            (tried.empty() ? std::string("no folder") : tried)};
}

std::string_view pictureFileName(PictureName name) {
  return name == PictureName::tensin ? "tensin.png" : "timer_nu.png";
}

std::string_view doublePictureFileName(PictureName name) {
  return name == PictureName::tensin ? "tensin@2x.png" : "timer_nu@2x.png";
}

std::optional<std::filesystem::path> doublePictureFile(const std::filesystem::path& folder,
                                                       PictureName name) {
  std::filesystem::path file = folder / doublePictureFileName(name);
  // Any problem, a missing file included, means there is no 2 × file.
  if (pictureFileProblem(file)) return std::nullopt;
  return file;
}

std::vector<std::filesystem::path> pictureFolders(const PicturePlaces& places) {
  std::vector<std::filesystem::path> folders{
      cleaned(places.workingFolder),
      cleaned(places.executableFolder / places.dataFromExecutable),
  };
  if (places.fromBuildFolder) folders.push_back(cleaned(places.sourceAssets));
  std::vector<std::filesystem::path> distinct;
  // The first copy of each folder is kept, so the order (working folder, data folder, source
  // assets) survives de-duplication.
  for (auto& folder : folders) {
    if (std::find(distinct.begin(), distinct.end(), folder) == distinct.end())
      distinct.push_back(std::move(folder));
  }
  return distinct;
}

bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  // equivalent reports a missing path through error, which counts as not the same.
  return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace nuukan
