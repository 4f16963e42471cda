// libFuzzer entry point: any bytes as the high-score file's contents.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/stored_score_property.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault =
      nuukan::fuzzing::storedScoreFault({reinterpret_cast<const char*>(data), size});
  if (!fault.empty()) {
    std::fprintf(stderr, "stored score: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
