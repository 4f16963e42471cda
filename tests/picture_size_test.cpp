/*
 * Tests the picture-size rules with parameterised cases. pictureSizeProblem must return nothing
 * for a width and height it accepts, and a message for any other. takesDoublePicture must accept a
 * double picture only when it is exactly twice the base on each side and is itself within the size
 * limits. drawsDoublePictures must choose double pictures only above one device pixel per canvas
 * pixel.
 */
#include "shell/picture_size.h"

#include <gtest/gtest.h>

namespace nuukan {
namespace {

// One size claim and whether pictureSizeProblem should accept it. The cases include zero, negative
// and overflowing sides.
struct SizeCase {
  std::int64_t width, height;
  bool taken;
};

class PictureSize : public testing::TestWithParam<SizeCase> {};

TEST_P(PictureSize, TakesOnlyPicturesWithinTheLimits) {
  // The structured binding copies the three fields in declaration order, so taken is the expected
  // verdict.
  const auto [width, height, taken] = GetParam();
  const auto problem = pictureSizeProblem(width, height);
  // The message is streamed with the sizes, so a wrongly refused size shows the reason it was
  // given.
  EXPECT_EQ(!problem.has_value(), taken) << width << " x " << height << ": " << problem.value_or("");
}

// The cases sit on both sides of each limit. 4096 a side is accepted (4097 is not), and 2048 ×
// 2048 × 4 bytes = 16777216 is accepted. 4096 × 1024 has the same area and is also taken. 2048 ×
// 2049 goes over by one row and is refused. Zero and negative sides are refused too.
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

// The message names both claimed sides and both limits, with "×" between the sides.
TEST(PictureSize, SaysWhyInWords) {
  EXPECT_EQ(pictureSizeProblem(20000, 20000).value_or(""),
            "too large: 20000 × 20000 pixels, where the game takes at most 4096 pixels a side and "
            "16 MiB decoded");
}

struct DoubleCase {
  const char* name;
  std::int64_t width, height, doubleWidth, doubleHeight;
  bool taken;
};

// gtest prints a failing parameter through this overload, so only the case's name appears, not its
// numbers.
void PrintTo(const DoubleCase& c, std::ostream* out) { *out << c.name; }

class DoublePicture : public testing::TestWithParam<DoubleCase> {};

TEST_P(DoublePicture, TakesOnlyExactlyTwiceTheSize) {
  const DoubleCase& c = GetParam();
  EXPECT_EQ(takesDoublePicture(c.width, c.height, c.doubleWidth, c.doubleHeight), c.taken);
}

// The last argument builds each test's name from the case's name, so every name must be unique and
// a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Sizes, DoublePicture,
    testing::Values(DoubleCase{"Timer", 160, 160, 320, 320, true},
                    DoubleCase{"Tensin", 120, 120, 240, 240, true},
                    DoubleCase{"NotSquare", 120, 80, 240, 160, true},
                    DoubleCase{"Same", 120, 120, 120, 120, false},
                    DoubleCase{"ThreeTimes", 120, 120, 360, 360, false},
                    DoubleCase{"OnePixelShort", 160, 160, 319, 320, false},
                    DoubleCase{"OnePixelOver", 160, 160, 320, 321, false},
                    DoubleCase{"WidthAndHeightSwapped", 120, 80, 160, 240, false},
                    DoubleCase{"Half", 240, 240, 120, 120, false},
                    DoubleCase{"Empty", 0, 0, 0, 0, false},
                    DoubleCase{"DoubleTooLargeToDecode", 1024, 2048, 2048, 4096, false},  // 32 MiB
                    DoubleCase{"DoubleAtTheLimit", 1024, 1024, 2048, 2048, true},         // 16 MiB
                    DoubleCase{"TooWide", 2049, 1, 4098, 2, false},
                    // A header may claim anything: twice this wraps round to INT64_MIN.
                    DoubleCase{"Huge", INT64_MAX / 2 + 1, 1, INT64_MIN, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScaleCase {
  double devicePixelsPerCanvasPixel;
  bool fromDouble;
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.devicePixelsPerCanvasPixel; }

class DoublePicturesAtScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(DoublePicturesAtScale, AboveOneDevicePixelPerCanvasPixel) {
  const auto [scale, fromDouble] = GetParam();
  // The two cases 1 and 1.02 show that the test is strictly greater than one, not greater than or
  // equal.
  EXPECT_EQ(drawsDoublePictures(scale), fromDouble) << scale;
}

INSTANTIATE_TEST_SUITE_P(Scales, DoublePicturesAtScale,
                         testing::Values(ScaleCase{0.9, false}, ScaleCase{1, false},
                                         ScaleCase{1.02, true}, ScaleCase{3, true}));

}  // namespace
}  // namespace nuukan
