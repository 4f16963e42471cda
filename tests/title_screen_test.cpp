/*
 * Tests the title screen's frame: where its two pictures stand on their orbit, the order and look
 * of everything it draws, how the font button looks and rotates the font under a press, a drag and
 * Space, where the button's circle ends, and the order in which rotation walks the font list. The
 * TitleFrame fixture copies the frame routine's order: it clears the text and table groups, runs
 * titleFrame, then consumes the latched press and Space. The one-frame effects these tests check
 * depend on that order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "screens/title_screen.h"
#include "shell/drawing.h"
#include "shell/latches.h"

namespace nuukan {
namespace {

// Expected centres of the two pictures at one clock value; the cases put the ellipse's centre at
// (550, 350), with half-axes of 450 across and 250 down.
struct OrbitCase {
  double timer;
  Point first;
  Point second;
};

// GoogleTest calls this to name a failing case by its clock instead of dumping the struct's bytes.
void PrintTo(const OrbitCase& c, std::ostream* out) { *out << "clock " << c.timer; }

class Orbit : public ::testing::TestWithParam<OrbitCase> {};

TEST_P(Orbit, PicturesStandOppositeOnTheEllipse) {
  const OrbitCase& c = GetParam();
  GameState state;
  state.timer = c.timer;
  Canvas canvas;
  titleFrame(state, canvas);
  const auto& first = std::get<Picture>(canvas.items().at(0).shape);
  const auto& second = std::get<Picture>(canvas.items().at(1).shape);
  EXPECT_EQ(first.name, PictureName::tensin);
  EXPECT_EQ(second.name, PictureName::tensin);
  EXPECT_NEAR(first.centre.x, c.first.x, 1e-9);
  EXPECT_NEAR(first.centre.y, c.first.y, 1e-9);
  EXPECT_NEAR(second.centre.x, c.second.x, 1e-9);
  EXPECT_NEAR(second.centre.y, c.second.y, 1e-9);
}

// The second picture is always the first mirrored through the centre: at 0 the first is at the
// right end, 15 seconds later at the top, and at 30 they have swapped, so one orbit takes 60
// seconds.
INSTANTIATE_TEST_SUITE_P(TitleScreen, Orbit,
                         ::testing::Values(OrbitCase{0, {1000, 350}, {100, 350}},
                                           OrbitCase{15, {550, 100}, {550, 600}},
                                           OrbitCase{30, {100, 350}, {1000, 350}},
                                           // The clock is wrapped into [0, 60) first.
                                           OrbitCase{75, {550, 100}, {550, 600}}));

// fmod(60.04, 60) is 0.04, so the point just before the wrap and the one just after must lie
// within 10 px of each other.
TEST(Orbit, DoesNotJumpWhenTheClockWraps) {
  const Point before = orbitPoint(59.9);
  const Point after = orbitPoint(std::fmod(60.04, 60));
  EXPECT_LT(std::hypot(before.x - after.x, before.y - after.y), 10);
}

// The button's items: its ovals and the "font" label, after the two pictures.
struct ButtonLook {
  std::vector<Oval> ovals;
  Point label;
};

// Raised is a grey oval 3 px larger under a white one; pushed drops the grey oval and moves the
// white oval and the label 3 px down and right, which leaves one item fewer.
const ButtonLook raised{{Oval{{10, 10, 113, 113}, {"#AAAAAA"}}, Oval{{10, 10, 110, 110}, {"white"}}},
                        {60, 60}};
const ButtonLook pushed{{Oval{{13, 13, 113, 113}, {"white"}}}, {63, 63}};

// Runs one title frame as the frame routine would, press and Space consumed
// after it.
class TitleFrame : public ::testing::Test {
 protected:
  void frame() {
    delText(canvas);
    delTable(canvas);
    titleFrame(state, canvas);
    state.nowPress = false;
    state.nowSpace = false;
  }
  void expectLook(const ButtonLook& look) {
    const auto& items = canvas.items();
    // Items 0 and 1 are the pictures, so the button's ovals start at index 2.
    for (std::size_t i = 0; i < look.ovals.size(); ++i) {
      EXPECT_EQ(items.at(2 + i), (Item{Group::table, look.ovals[i]}));
    }
    const auto& label = std::get<Text>(items.at(2 + look.ovals.size()).shape);
    EXPECT_EQ(label.string, "font");
    EXPECT_EQ(label.centre, look.label);
  }

  GameState state;
  Canvas canvas;
};

TEST_F(TitleFrame, DrawsPicturesButtonAndTextsInOrder) {
  frame();
  const auto& items = canvas.items();
  // Ten items: two pictures, two ovals, then six texts, where each shadowed text is drawn first 1
  // px down and right in a darker grey.
  ASSERT_EQ(items.size(), 10u);
  expectLook(raised);
  const std::string family = "Yu Gothic UI Semilight";
  EXPECT_EQ(items[4], (Item{Group::texts, Text{{60, 60}, "font", "black", family, 20}}));
  EXPECT_EQ(items[5], (Item{Group::texts, Text{{551, 101}, "ヌーカンを探せ", "#555555", family, 60}}));
  EXPECT_EQ(items[6], (Item{Group::texts, Text{{550, 100}, "ヌーカンを探せ", "red", family, 60}}));
  const std::string instructions =
      "1分以内にできるだけ多くのヌーカンを見つけよ\n"
      "左から右または上から下に読んでヌーカンになるものを見つけその各文字をクリック\n"
      "Enterでランダムに文字列を作り直す\n"
      "Escapeでタイトル画面に戻る間違えたものをクリックしていても正解があれば点数は貰える";
  EXPECT_EQ(items[7], (Item{Group::texts, Text{{551, 351}, instructions, "#333333", family, 19}}));
  EXPECT_EQ(items[8], (Item{Group::texts, Text{{550, 350}, instructions, "#666666", family, 19}}));
  EXPECT_EQ(items[9], (Item{Group::texts, Text{{550, 600}, "Enterでスタート", "#777777", family, 40}}));
}

TEST_F(TitleFrame, APressOnTheButtonRotatesOnceWhileItIsHeld) {
  mouseMove(state, 60, 60);
  press(state);
  frame();
  EXPECT_EQ(state.font, "Yu Gothic UI Semibold");
  EXPECT_EQ(canvas.items().size(), 9u);
  expectLook(pushed);
  for (const Item& item : canvas.items()) {
    if (const auto* text = std::get_if<Text>(&item.shape)) {
      EXPECT_EQ(text->family, "Yu Gothic UI Semibold") << text->string;
    }
  }
  // Holding the press for 50 more frames neither rotates again nor lets the button rise; only the
  // release does.
  for (int i = 0; i < 50; ++i) frame();
  EXPECT_EQ(state.font, "Yu Gothic UI Semibold");
  expectLook(pushed);
  release(state);
  frame();
  expectLook(raised);
}

TEST_F(TitleFrame, SlidingOntoTheButtonWhileHeldPushesItWithoutRotating) {
  mouseMove(state, 300, 300);
  press(state);
  frame();
  expectLook(raised);
  // A press that began off the button shows it pushed while the pointer is over it, but only a
  // press that starts on it rotates the font.
  mouseMove(state, 70, 70);
  frame();
  expectLook(pushed);
  mouseMove(state, 200, 70);
  frame();
  expectLook(raised);
  EXPECT_EQ(state.font, "Yu Gothic UI Semilight");
}

TEST_F(TitleFrame, ManyPressesBetweenTwoFramesRotateOnce) {
  // (40, 80) is 20 and 20 from the centre, inside the radius of 50, and the hundred pairs latch
  // into one press for the frame.
  mouseMove(state, 40, 80);
  for (int i = 0; i < 100; ++i) {
    press(state);
    release(state);
  }
  frame();
  EXPECT_EQ(state.font, "Yu Gothic UI Semibold");
  expectLook(pushed);
}

TEST_F(TitleFrame, SpacePressesTheButtonForOneFrameWhereverThePointerIs) {
  mouseMove(state, 600, 650);
  keyDown(state, "space");
  frame();
  EXPECT_EQ(state.font, "Yu Gothic UI Semibold");
  expectLook(pushed);
  // Space was consumed after the first frame, so the button rises even though the pointer never
  // moved.
  frame();
  EXPECT_EQ(state.font, "Yu Gothic UI Semibold");
  expectLook(raised);
}

TEST_F(TitleFrame, SpaceAndAClickOnTheButtonBeforeOneFrameRotateOnce) {
  mouseMove(state, 60, 60);
  press(state);
  release(state);
  keyDown(state, "space");
  frame();
  EXPECT_EQ(state.font, "Yu Gothic UI Semibold");
}

struct ButtonEdgeCase {
  int x;
  int y;
  bool over;
};

void PrintTo(const ButtonEdgeCase& c, std::ostream* out) {
  *out << "(" << c.x << ", " << c.y << (c.over ? ") over" : ") not over");
}

class FontButtonEdge : public ::testing::TestWithParam<ButtonEdgeCase> {};

TEST_P(FontButtonEdge, PointerIsOverOnlyStrictlyInsideTheCircle) {
  EXPECT_EQ(overFontButton(GetParam().x, GetParam().y), GetParam().over);
}

// The circle is centred at (60, 60) with radius 50 and its edge counts as outside: (110, 60) lies
// exactly 50 away, while (89, 100) gives 29² + 40² = 2441, under 2500.
INSTANTIATE_TEST_SUITE_P(TitleScreen, FontButtonEdge,
                         ::testing::Values(ButtonEdgeCase{60, 60, true}, ButtonEdgeCase{109, 60, true},
                                           ButtonEdgeCase{110, 60, false}, ButtonEdgeCase{60, 10, false},
                                           ButtonEdgeCase{90, 100, false},  // 30² + 40² = 50²
                                           ButtonEdgeCase{89, 100, true}, ButtonEdgeCase{-1000000, 5, false},
                                           ButtonEdgeCase{2000000000, -2000000000, false},
                                           // the squares of both distances pass LLONG_MAX
                                           ButtonEdgeCase{INT_MIN, INT_MIN, false}));

TEST(FontRotation, FiveRotationsVisitEveryFamilyAndComeBack) {
  GameState state;
  const auto startList = state.fontList;
  EXPECT_EQ(state.font, "Yu Gothic UI Semilight");
  EXPECT_EQ(startList, (std::vector<std::string>{"New Times Roman", "メイリオ", "MS 明朝",
                                                 "Yu Gothic UI Semibold"}));
  std::vector<std::string> seen;
  // Each rotation takes the font from the list's end, keeps the list at four, and the fifth brings
  // back the starting font and list.
  for (int i = 0; i < 5; ++i) {
    rotateFont(state);
    seen.push_back(state.font);
    EXPECT_EQ(state.fontList.size(), 4u);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Yu Gothic UI Semibold", "MS 明朝", "メイリオ", "New Times Roman",
                                            "Yu Gothic UI Semilight"}));
  EXPECT_EQ(state.fontList, startList);
}

}  // namespace
}  // namespace nuukan
