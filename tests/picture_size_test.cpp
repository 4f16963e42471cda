#include "shell/picture_size.h"

#include <gtest/gtest.h>

namespace nuukan {
namespace {

struct SizeCase {
  std::int64_t width, height;
  bool taken;
};

class PictureSize : public testing::TestWithParam<SizeCase> {};

TEST_P(PictureSize, TakesOnlyPicturesWithinTheLimits) {
  const auto [width, height, taken] = GetParam();
  const auto problem = pictureSizeProblem(width, height);
  EXPECT_EQ(!problem.has_value(), taken) << width << " x " << height << ": " << problem.value_or("");
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureSize,
    testing::Values(SizeCase{120, 120, true}, SizeCase{160, 160, true}, SizeCase{1, 1, true},
                    SizeCase{2048, 2048, true},  // exactly 16 MiB decoded
                    SizeCase{4096, 1024, true}, SizeCase{4097, 1, false},
                    SizeCase{1, 4097, false}, SizeCase{2048, 2049, false},
                    SizeCase{4096, 4096, false}, SizeCase{20000, 20000, false},
                    SizeCase{0, 10, false}, SizeCase{10, -1, false},
                    // A header may claim anything; the product must not overflow.
                    SizeCase{INT64_MAX, INT64_MAX, false}, SizeCase{0x7fffffff, 0x7fffffff, false}));

TEST(PictureSize, SaysWhyInWords) {
  EXPECT_EQ(pictureSizeProblem(20000, 20000).value_or(""),
            "too large: 20000 × 20000 pixels, where the game takes at most 4096 pixels a side and "
            "16 MiB decoded");
}

}  // namespace
}  // namespace nuukan
