#pragma once

#include <filesystem>

namespace nuukan {

// Where locking fails, copies of the game cannot share one temporary file:
// one copy would remove or rename another's file while that one is still
// writing it, and a rename could put an empty file where the score was. So
// each write without the lock has a temporary file of its own, named for the
// process and the write: high.txt.<process>.<write>.tmp.

// A name no other write, in this process or another, uses beside `score`.
std::filesystem::path ownTemporaryBeside(const std::filesystem::path& score);

// Removes the temporary files beside `score` left by copies that have ended
// (killed while writing), so that each dead copy leaves one at most, and only
// until the next save. Another running copy's files are left alone.
void removeTemporariesOfEndedCopies(const std::filesystem::path& score);

}  // namespace nuukan
