#include <gtest/gtest.h>

#include "fuzz/corpus.h"
#include "fuzz/key_names_property.h"

namespace nuukan::fuzzing {
namespace {

// What the fuzzer found, replayed in every build, the sanitizer build too.
TEST(KeyNamesCorpus, EveryKeptInputHoldsTheProperties) {
  const auto inputs = corpusInputs("key_names");
  ASSERT_FALSE(inputs.empty());
  for (const CorpusInput& input : inputs) {
    EXPECT_EQ(keyNamesFault(input.bytes), "") << input.name;
  }
}

}  // namespace
}  // namespace nuukan::fuzzing
