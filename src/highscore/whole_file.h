#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

namespace nuukan {

// Small files read whole and replaced whole, so that a reader sees the old
// bytes or the new ones, never a half-written file. Every call reports its
// failure as a sentence for the player (empty when it worked) and throws
// nothing.

struct WholeRead {
  std::size_t length = 0;  // bytes put into the buffer
  std::string failure;
};

// Reads the regular file at `path` into `buffer`, up to the buffer's size.
// Anything else (a FIFO, a device, a folder) is refused without waiting on it.
WholeRead readWholeFile(const std::filesystem::path& path, std::span<char> buffer);

// Opens a new, empty file at `path` for writing, removing first a file left
// there by a copy that was killed while writing. Null, with `failure` set,
// when it cannot; never writes through a link standing at `path`.
std::FILE* createEmptyFile(const std::filesystem::path& path, std::string& failure);

// Pushes what was written to `file` onto the disk: a replace must not reach
// the disk before the bytes do, or a crash could leave an empty file where
// the score was.
bool flushToDisk(std::FILE* file);

// Puts `from` in the place of `to` in one step, replacing what is there.
std::string replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Puts `from` at `to` only when nothing is there: a file that another copy
// has just made is never replaced. `taken` says whether one was there; then
// `from` is left where it is.
std::string placeNewFile(const std::filesystem::path& from, const std::filesystem::path& to,
                         bool& taken);

// Makes a replace in `folder` survive a crash, where the system allows it.
void flushFolderToDisk(const std::filesystem::path& folder);

}  // namespace nuukan
