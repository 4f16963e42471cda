/*
 * Checks the Windows canvas painter by reading its back buffer directly. Most tests build a
 * CanvasPainter over the shipped pictures, paint items into it, and then inspect the 32-bit pixels
 * of the DIB section selected into the painter's dc; backBufferOf and pixelAt do that reading, and
 * paintAll repaints the whole canvas. The fixture brackets its tests with COM initialisation and
 * release. The tests cover outline widths, whether partial repaints equal full ones through a
 * whole played round at two scales, the back buffer's size at 150 %, which timer file is drawn at
 * 100 % and at 200 %, and the splitting of regions for partial repaints.
 */
#include "frontends/windows/canvas_painter.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "frame/mid_end.h"
#include "shell/latches.h"
#include "test_support.h"

namespace nuukan {
namespace {

// The game's own pictures and their 2 × files, as it ships them.
Pictures gamePictures() {
  // Each optional result is dereferenced at once, so every test using these pictures relies on all
  // four shipped files loading; the one reason string only serves loadBitmap's signature.
  std::string reason;
  const std::filesystem::path assets = NUUKAN_ASSETS_DIR;
  Pictures pictures;
  pictures.tensin = *loadBitmap(assets / "tensin.png", reason);
  pictures.timer_nu = *loadBitmap(assets / "timer_nu.png", reason);
  pictures.tensin2x = *loadBitmap(assets / "tensin@2x.png", reason);
  pictures.timer_nu2x = *loadBitmap(assets / "timer_nu@2x.png", reason);
  return pictures;
}

// The painter's back buffer: the DIB section selected into its dc.
struct BackBuffer {
  // Points into the memory of the bitmap selected into the painter's dc, so it is only usable
  // while that bitmap exists.
  const std::uint32_t* pixels;
  int width;
  int height;
  // Rows of 32-bit pixels need no padding, so row y starts at y * width, counted from the top row.
  std::uint32_t at(int x, int y) const { return pixels[y * width + x]; }
};

// GDI is asked for the bitmap currently selected into the dc, and its DIBSECTION gives both the
// bits and the header; biHeight is negative for a top-down section, hence the abs, and at() reads
// rows from the top as such a section stores them.
BackBuffer backBufferOf(const CanvasPainter& painter) {
  DIBSECTION section{};
  GetObjectW(GetCurrentObject(painter.dc(), OBJ_BITMAP), sizeof section, &section);
  return {static_cast<const std::uint32_t*>(section.dsBm.bmBits), section.dsBmih.biWidth,
          std::abs(section.dsBmih.biHeight)};
}

std::uint32_t pixelAt(const CanvasPainter& painter, int x, int y) {
  return backBufferOf(painter).at(x, y);
}

void paintAll(CanvasPainter& painter, const std::vector<Item>& items) {
  // One dirty rectangle covering the whole canvas in canvas coordinates, so every item is drawn
  // afresh.
  painter.paint(items, {{0, 0, canvasWidth, canvasHeight}});
}

class WindowsPainter : public ::testing::Test {
 protected:
  // Every CoInitializeEx here is paired with the CoUninitialize in TearDown, one apartment per
  // test.
  void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  void TearDown() override { CoUninitialize(); }
};

TEST_F(WindowsPainter, PaintsOutlinesOfTheirWidthAroundTheFill) {
  const Pictures pictures = gamePictures();
  CanvasPainter painter(pictures);
  // A red rectangle with a 2-pixel grey outline, and a white oval with a 3-pixel black outline
  // spanning x from 700 to 1050, whose middle column is 875.
  const std::vector<Item> items = {
      {Group::table, Rectangle{{50, 50, 100, 100}, {"red", "#888", 2}}},
      {Group::table, Oval{{700, 50, 1050, 150}, {"white", "black", 3}}},
  };
  paintAll(painter, items);
  // Pixels read as 0xRRGGBB with a zero top byte. The 2-pixel outline centred on the edge at x =
  // 50 covers columns 49 and 50, so the fill starts at 51 and column 48 keeps the background
  // value.
  EXPECT_EQ(pixelAt(painter, 75, 75), 0xFF0000u);
  EXPECT_EQ(pixelAt(painter, 49, 75), 0x888888u);  // the outline straddles the edge
  EXPECT_EQ(pixelAt(painter, 50, 75), 0x888888u);
  EXPECT_EQ(pixelAt(painter, 51, 75), 0xFF0000u);
  EXPECT_EQ(pixelAt(painter, 48, 75), 0xFFE1F2u);
  EXPECT_EQ(pixelAt(painter, 875, 50), 0x000000u);  // the badge's outline, 3 pixels
  // Row 47 lies outside the three-pixel outline around the oval's top edge at y = 50, and row 100
  // is well inside its white fill.
  EXPECT_EQ(pixelAt(painter, 875, 47), 0xFFE1F2u);
  EXPECT_EQ(pixelAt(painter, 875, 100), 0xFFFFFFu);
}

// Painting only what changed, as the window does, leaves the same pixels as
// painting everything: nothing stale is left behind anywhere, at 100 % or
// at a fitted scale whose canvas pixels are not whole device pixels. The
// round runs out a second at a time, as after late wake-ups.
TEST_F(WindowsPainter, RepaintingTheChangedRegionEqualsPaintingAll) {
  using std::chrono::seconds;
  const Pictures pictures = gamePictures();
  // For each scale, two painters watch the same game: changedOnly repaints only what the game
  // reports changed, everything repaints the whole canvas, and after every step their back buffers
  // must match byte for byte. 1.38 is a fitted scale, so canvas edges fall between device pixels.
  for (const double scale : {1.0, 1.38}) {
    CanvasPainter changedOnly(pictures);
    CanvasPainter everything(pictures);
    changedOnly.setScale(scale);
    everything.setScale(scale);
    // A fresh high-score file in a temporary folder and a fixed seed make both scales play the
    // same game.
    testing::TempFolder folder;
    std::ostringstream errors;
    HighScoreStore store(folder.path() / "high.txt", testing::linesInto(errors));
    Random random(3);
    MidEnd game({random, store});
    MidEnd::Time now{};
    int number = 0;
    const auto paintAndCompare = [&] {
      // The reported changes are split into non-overlapping rectangles before this painter
      // repaints them.
      changedOnly.paint(game.items(), disjointRectangles(game.takeChanges(changedOnly)));
      paintAll(everything, game.items());
      const BackBuffer shown = backBufferOf(changedOnly);
      // Four bytes per pixel; both painters share a scale, so their buffers are the same size,
      // e.g. 1100 × 700 × 4 = 3 080 000 bytes at 1.0.
      const std::size_t bytes = static_cast<std::size_t>(shown.width) * shown.height * 4;
      // The message names the step, the screen index and the scale, enough to replay the failing
      // moment.
      ASSERT_EQ(std::memcmp(shown.pixels, backBufferOf(everything).pixels, bytes), 0)
          << "step " << number << " on screen " << game.state().index << " at " << scale;
      ++number;
    };
    const auto runFor = [&](MidEnd::Time span) {
      now += span;
      // Each step moves the clock forward by span, requires that frames were due and ran, and then
      // compares both painters.
      ASSERT_TRUE(game.runDueFrames(now));
      paintAndCompare();
    };
    // The first frame and a paint at time zero, so that the comparisons start from a fully painted
    // screen.
    game.runFirstFrame();
    game.runDueFrames(now);
    paintAndCompare();
    for (int frame = 0; frame < 40; ++frame) runFor(framePeriod);  // the orbiting pictures
    // The pointer moves to (60, 60) before the press, so the press lands on the font button.
    game.mouseMove(60, 60);
    game.press();
    runFor(framePeriod);  // the font button, pushed: the next family
    game.release();
    for (int frame = 0; frame < 10; ++frame) runFor(framePeriod);
    // Return leaves the title screen for the round, whose play screen the loop below runs out.
    game.keyDown("Return");
    for (int cell = 0; cell < 12; ++cell) {
      // Twelve clicks 50 canvas pixels apart along y = 75, from x = 75 to 625, each followed by
      // one frame.
      game.mouseMove(75 + 50 * cell, 75);
      game.press();
      game.release();
      runFor(framePeriod);
    }
    while (game.state().index == playScreen) runFor(seconds{1});
    // A few more frames, then the game must be on the result screen at each scale.
    for (int frame = 0; frame < 3; ++frame) runFor(framePeriod);
    EXPECT_EQ(game.state().index, resultScreen) << scale;
  }
}

TEST_F(WindowsPainter, AtOneHundredAndFiftyPercentTheCanvasHasOneAndAHalfTimesThePixels) {
  const Pictures pictures = gamePictures();
  CanvasPainter painter(pictures);
  painter.setScale(1.5);
  // The canvas is 1100 × 700, so 1.5 times gives 1650 × 1050 device pixels.
  EXPECT_EQ(backBufferOf(painter).width, 1650);
  EXPECT_EQ(backBufferOf(painter).height, 1050);
  paintAll(painter, {{Group::table, Rectangle{{50, 50, 100, 100}, {"red", "#888", 2}}}});
  // Canvas point (75, 75), inside the fill, lands at device (112.5, 112.5), read at (112, 112).
  EXPECT_EQ(pixelAt(painter, 112, 112), 0xFF0000u);
  EXPECT_EQ(pixelAt(painter, 74, 112), 0x888888u);  // 1.5 × (49 to 51)
  EXPECT_EQ(pixelAt(painter, 75, 112), 0x888888u);
  // deviceRect scales canvas coordinates and widens any fractional edge outwards, so left 10 × 1.5
  // = 15 stays as it is, and a repaint covers every device pixel that a canvas rectangle touches
  // even partly.
  const RECT rect = painter.deviceRect({10, 10, 21, 21});
  EXPECT_EQ(rect.left, 15);
  EXPECT_EQ(rect.right, 32);  // 31.5, rounded out
}

// Where the timer goes at each scale, and which of its files it is: at 200 %
// the 2 × file, one device pixel for each of its own, over the canvas pixels
// of the 1 × picture; at 100 % the 1 × file, though the 2 × one is there.
struct FinerCase {
  double scale;
  // Where the expected file's top-left pixel lands in the back buffer: the 160-pixel-wide timer
  // drawn at 900 starts at 900 − 80 = 820 at 100 %, and twice that, 1640, at 200 %.
  int left, top;  // in device pixels
  // True when the expected pixels come from the 2 × file.
  bool fromDouble;
};

// gtest prints just the scale when it reports a failing case.
void PrintTo(const FinerCase& c, std::ostream* out) { *out << c.scale; }

class WindowsPainterAtScale : public WindowsPainter, public ::testing::WithParamInterface<FinerCase> {};

TEST_P(WindowsPainterAtScale, DrawsTheTimerFromTheFileForItsScale) {
  const FinerCase& c = GetParam();
  const Pictures pictures = gamePictures();
  CanvasPainter painter(pictures);
  painter.setScale(c.scale);
  paintAll(painter, {{Group::table, Picture{{900, 500}, PictureName::timer_nu}}});

  const Bitmap& file = c.fromDouble ? pictures.timer_nu2x : pictures.timer_nu;
  // The reference image: the expected file alone, blended with the same routine onto a buffer of
  // the background value, so any pixel that differs was scaled, shifted or taken from the other
  // file.
  std::vector<std::uint32_t> alone(file.pixels.size(), 0xFFE1F2);
  PixelBuffer buffer{alone.data(), file.width, file.height};
  // The clip is set to the whole buffer before painting, as the raster tests also do.
  buffer.clipTo(0, 0, file.width, file.height);
  paintPremultiplied(buffer, file.pixels.data(), file.width, file.height, 0, 0);
  int off = 0;
  for (int y = 0; y < file.height; ++y) {
    // Each device pixel under the expected file is compared with the reference, and the mismatches
    // are counted.
    for (int x = 0; x < file.width; ++x) off += pixelAt(painter, c.left + x, c.top + y) != alone[y * file.width + x];
  }
  EXPECT_EQ(off, 0) << "pixels that are not the file's, of " << alone.size();
}

// The cases are named At100 and At200, from the scale times 100.
INSTANTIATE_TEST_SUITE_P(Scales, WindowsPainterAtScale,
                         ::testing::Values(FinerCase{1, 820, 420, false}, FinerCase{2, 1640, 840, true}),
                         [](const auto& info) { return "At" + std::to_string(static_cast<int>(info.param.scale * 100)); });

TEST(WindowsRegions, DisjointRectanglesCoverTheSamePixelsOnce) {
  // Two 10 × 10 squares that share a 5 × 5 corner, plus a separate 10 × 5 strip, so the split must
  // cover exactly 100 + 100 − 25 + 50 = 225 pixels.
  const std::vector<PixelRect> overlapping = {{0, 0, 10, 10}, {5, 5, 15, 15}, {20, 0, 30, 5}};
  const std::vector<PixelRect> disjoint = disjointRectangles(overlapping);
  int area = 0;
  for (const PixelRect& r : disjoint) area += (r.x1 - r.x0) * (r.y1 - r.y0);
  EXPECT_EQ(area, 100 + 100 - 25 + 50);
  // Each pair is checked for overlap: half-open rectangles overlap only when their x ranges and
  // their y ranges both intersect.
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
