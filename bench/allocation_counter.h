#pragma once

#include <atomic>
#include <cstddef>

namespace nuukan::bench {

// Counts every allocation made through operator new in this program, so a
// benchmark can report how many one frame makes.
std::size_t allocationsSoFar();

}  // namespace nuukan::bench
