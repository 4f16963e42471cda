#include <gtest/gtest.h>

#include "fuzz/corpus.h"
#include "fuzz/stored_score_property.h"

namespace nuukan::fuzzing {
namespace {

// What the fuzzer found, replayed in every build, the sanitizer build too.
TEST(StoredScoreCorpus, EveryKeptInputHoldsTheProperties) {
  const auto inputs = corpusInputs("stored_score");
  ASSERT_FALSE(inputs.empty());
  for (const CorpusInput& input : inputs) {
    EXPECT_EQ(storedScoreFault(input.bytes), "") << input.name;
  }
}

}  // namespace
}  // namespace nuukan::fuzzing
