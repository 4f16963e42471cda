/*
 * Loads every file in one fuzz target's corpus folder as its file name and raw bytes, sorted by
 * name, so replay tests meet the inputs in a fixed order.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace nuukan::fuzzing {

struct CorpusInput {
  std::string name;
  std::string bytes;
};

// Every input a fuzzer kept in tests/fuzz/corpus/<target>, in name order.
inline std::vector<CorpusInput> corpusInputs(const std::string& target) {
  std::vector<CorpusInput> inputs;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(NUUKAN_FUZZ_CORPUS) / target)) {
    std::ifstream in(entry.path(), std::ios::binary);
    // The istreambuf_iterator copies every byte unchanged, NULs and line ends included, since the
    // stream is binary.
    inputs.push_back({entry.path().filename().string(), {std::istreambuf_iterator<char>(in), {}}});
  }
  // Directory iteration order is unspecified, so sorting keeps runs in the same order.
  std::sort(inputs.begin(), inputs.end(),
            [](const CorpusInput& a, const CorpusInput& b) { return a.name < b.name; });
  return inputs;
}

}  // namespace nuukan::fuzzing
