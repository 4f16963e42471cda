#include "frontends/windows/canvas_painter.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <cstring>
#include <sstream>

#include "frame/frame.h"
#include "shell/latches.h"
#include "test_support.h"

namespace nuukan {
namespace {

Pictures gamePictures() {
  std::string reason;
  const std::filesystem::path assets = NUUKAN_ASSETS_DIR;
  return {*loadBitmap(assets / "tensin.png", reason), *loadBitmap(assets / "timer_nu.png", reason)};
}

std::uint32_t pixelAt(const CanvasPainter& painter, int x, int y) {
  return painter.pixels()[y * painter.deviceWidth() + x];
}

class WindowsPainter : public ::testing::Test {
 protected:
  void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  void TearDown() override { CoUninitialize(); }
};

TEST_F(WindowsPainter, PaintsOutlinesOfTheirWidthAroundTheFill) {
  const Pictures pictures = gamePictures();
  CanvasPainter painter(pictures);
  const std::vector<Item> items = {
      {Group::table, Rectangle{{50, 50, 100, 100}, {"red", "#888", 2}}},
      {Group::table, Oval{{700, 50, 1050, 150}, {"white", "black", 3}}},
  };
  painter.paintAll(items);
  EXPECT_EQ(pixelAt(painter, 75, 75), 0xFF0000u);
  EXPECT_EQ(pixelAt(painter, 49, 75), 0x888888u);  // the outline straddles the edge
  EXPECT_EQ(pixelAt(painter, 50, 75), 0x888888u);
  EXPECT_EQ(pixelAt(painter, 51, 75), 0xFF0000u);
  EXPECT_EQ(pixelAt(painter, 48, 75), 0xFFE1F2u);
  EXPECT_EQ(pixelAt(painter, 875, 50), 0x000000u);  // the badge's outline, 3 pixels
  EXPECT_EQ(pixelAt(painter, 875, 47), 0xFFE1F2u);
  EXPECT_EQ(pixelAt(painter, 875, 100), 0xFFFFFFu);
}

// Painting only what changed, frame after frame, leaves the same pixels as
// painting everything: nothing stale is left behind anywhere.
TEST_F(WindowsPainter, RepaintingTheChangedRegionEqualsPaintingAll) {
  const Pictures pictures = gamePictures();
  CanvasPainter changedOnly(pictures);
  CanvasPainter everything(pictures);
  testing::TempFolder folder;
  std::ostringstream errors;
  HighScoreStore store(folder.path() / "high.txt", errors);
  Random random(3);
  GameState state;
  Canvas canvas;
  std::vector<Item> painted;
  const auto frame = [&](int number) {
    main(state, canvas, {random, store});
    const auto bounds = [&](const Item& item) { return changedOnly.bounds(item); };
    changedOnly.paint(canvas.items(), disjointRectangles(changedRegion(painted, canvas.items(), bounds)));
    painted = canvas.items();
    everything.paintAll(painted);
    const std::size_t bytes = static_cast<std::size_t>(everything.deviceWidth()) *
                              everything.deviceHeight() * sizeof(std::uint32_t);
    ASSERT_EQ(std::memcmp(changedOnly.pixels(), everything.pixels(), bytes), 0)
        << "frame " << number << " on screen " << state.index;
  };
  int number = 0;
  for (; number < 40; ++number) frame(number);  // the orbiting pictures
  mouseMove(state, 60, 60);
  press(state);
  frame(number++);  // the font button, pushed: the next family
  release(state);
  for (; number < 50; ++number) frame(number);
  keyDown(state, "Return");
  for (int cell = 0; cell < 12; ++cell, ++number) {
    mouseMove(state, 75 + 50 * cell, 75);
    press(state);
    release(state);
    frame(number);
  }
  state.timer = roundLength;
  for (int last = number + 3; number < last; ++number) frame(number);
  EXPECT_EQ(state.index, resultScreen);
}

TEST_F(WindowsPainter, AtOneHundredAndFiftyPercentTheCanvasHasOneAndAHalfTimesThePixels) {
  const Pictures pictures = gamePictures();
  CanvasPainter painter(pictures);
  painter.setScale(1.5);
  EXPECT_EQ(painter.deviceWidth(), 1650);
  EXPECT_EQ(painter.deviceHeight(), 1050);
  painter.paintAll({{Group::table, Rectangle{{50, 50, 100, 100}, {"red", "#888", 2}}}});
  EXPECT_EQ(pixelAt(painter, 112, 112), 0xFF0000u);
  EXPECT_EQ(pixelAt(painter, 74, 112), 0x888888u);  // 1.5 × (49 to 51)
  EXPECT_EQ(pixelAt(painter, 75, 112), 0x888888u);
  const RECT rect = painter.deviceRect({10, 10, 21, 21});
  EXPECT_EQ(rect.left, 15);
  EXPECT_EQ(rect.right, 32);  // 31.5, rounded out
}

TEST(WindowsRegions, DisjointRectanglesCoverTheSamePixelsOnce) {
  const std::vector<PixelRect> overlapping = {{0, 0, 10, 10}, {5, 5, 15, 15}, {20, 0, 30, 5}};
  const std::vector<PixelRect> disjoint = disjointRectangles(overlapping);
  int area = 0;
  for (const PixelRect& r : disjoint) area += (r.x1 - r.x0) * (r.y1 - r.y0);
  EXPECT_EQ(area, 100 + 100 - 25 + 50);
  for (std::size_t a = 0; a < disjoint.size(); ++a) {
    for (std::size_t b = a + 1; b < disjoint.size(); ++b) {
      const PixelRect& p = disjoint[a];
      const PixelRect& q = disjoint[b];
      EXPECT_FALSE(p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1);
    }
  }
}

}  // namespace
}  // namespace nuukan
