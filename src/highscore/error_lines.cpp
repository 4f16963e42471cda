/*
 * Writes each high score failure line to standard error, adding the line end.
 */
#include "highscore/error_lines.h"

#include <cstdio>

namespace nuukan {

void toStandardError(std::string_view line) {
  // fwrite takes the length, since a string_view need not end in a null.
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

}  // namespace nuukan
