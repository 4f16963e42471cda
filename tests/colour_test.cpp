/*
 * Tests parseColour on colour names and on both hex forms. It then drives the screens through the
 * frame routine, collects every colour the canvas items use, and checks that colourOf reads each
 * one as the colour meant.
 */
#include "shell/colour.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "frame/frame.h"
#include "shell/latches.h"
#include "temp_folder.h"

namespace nuukan {
namespace {

TEST(Colours, ReadTheNamesAndBothHexForms) {
  // Names match only in lower case. A three-digit hex doubles each digit, so #888 gives 0x88 = 136
  // per channel. Hex digits may be in either case, and any other length or non-hex digit gives
  // nothing.
  const struct {
    const char* name;
    std::optional<Rgb> colour;
  } cases[] = {
      {"white", Rgb{255, 255, 255}}, {"black", Rgb{0, 0, 0}},       {"red", Rgb{255, 0, 0}},
      {"#FFE1F2", Rgb{255, 225, 242}}, {"#888", Rgb{136, 136, 136}}, {"#777777", Rgb{119, 119, 119}},
      {"#aaaaaa", Rgb{170, 170, 170}}, {"#12345", std::nullopt},      {"#GGGGGG", std::nullopt},
      {"#", std::nullopt},             {"", std::nullopt},            {"blue", std::nullopt},
      {"White", std::nullopt},
  };
  for (const auto& [name, colour] : cases) EXPECT_EQ(parseColour(name), colour) << name;
}

// Takes the text colours and the fill and outline of rectangles and ovals; pictures are not looked
// at.
void collect(const Canvas& canvas, std::set<std::string>& colours) {
  for (const Item& item : canvas.items()) {
    if (const auto* text = std::get_if<Text>(&item.shape)) colours.insert(text->colour);
    if (const auto* rectangle = std::get_if<Rectangle>(&item.shape)) {
      colours.insert({rectangle->paint.fill, rectangle->paint.outline});
    }
    if (const auto* oval = std::get_if<Oval>(&item.shape)) {
      colours.insert({oval->paint.fill, oval->paint.outline});
    }
  }
}

// Every painter fills with colourOf, so each colour any screen draws must be
// one it reads, and read as the colour meant.
TEST(Colours, EveryColourTheScreensDrawIsRead) {
  testing::TempFolder folder;
  std::ostringstream errors;
  HighScoreStore store{folder.path() / "high.txt", testing::linesInto(errors)};
  Random random{1};
  GameState state;
  Canvas canvas;
  // The background colour is not taken from the items, so it is added to the set by hand.
  std::set<std::string> drawn{canvasBackground};
  const auto frame = [&] {
    main(state, canvas, {random, store});
    collect(canvas, drawn);
  };
  frame();
  mouseMove(state, 60, 60);  // the font button, raised then pushed
  press(state);
  frame();
  keyDown(state, "Return");
  frame();
  mouseMove(state, 75, 75);  // a marked cell
  press(state);
  frame();
  // Setting the clock to the round's end lets the following frames leave the play screen for the
  // result screen.
  state.timer = 600;
  frame();
  frame();  // the result screen

  // The set must match exactly, so any colour a screen starts or stops drawing makes this test
  // fail until the list is updated.
  const std::set<std::string> expected = {"#FFE1F2", "white", "black", "red", "#888", "#AAAAAA",
                                          "#555555", "#666666", "#333333", "#777777"};
  EXPECT_EQ(drawn, expected);
  const struct {
    const char* name;
    Rgb colour;
  } meant[] = {{"#FFE1F2", {255, 225, 242}}, {"white", {255, 255, 255}}, {"black", {0, 0, 0}},
               {"red", {255, 0, 0}},          {"#888", {136, 136, 136}},  {"#AAAAAA", {170, 170, 170}},
               {"#555555", {85, 85, 85}},     {"#666666", {102, 102, 102}}, {"#333333", {51, 51, 51}},
               {"#777777", {119, 119, 119}}};
  for (const auto& [name, colour] : meant) EXPECT_EQ(colourOf(name), colour) << name;
}

}  // namespace
}  // namespace nuukan
