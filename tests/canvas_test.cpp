/*
 * Tests the drawing helpers against Canvas's item list. The text helpers put their items in the
 * texts group. delText removes that group and delTable removes the rest, and in both cases the
 * items left keep their stacking order. Deleting and rebuilding a scene must reuse the text
 * strings' storage.
 */
#include <gtest/gtest.h>

#include "shell/canvas.h"
#include "shell/drawing.h"

namespace nuukan {
namespace {

// The text runs to many bytes in UTF-8, more than a string object holds inline in common standard
// libraries, so its data pointer shows whether heap storage was reused.
const std::string longText = "Escapeでタイトル画面に戻る間違えたものをクリックしていても正解があれば点数は貰える";

// Adds six items: shadowText adds two, the shadow first, so index 3 is longText's shadow copy.
void buildScene(const GameState& state, Canvas& canvas) {
  rectangle(canvas, {0, 0, 10, 10}, {"white"});
  text(state, canvas, 5, 5, "ヌ", "black", 30);
  oval(canvas, {0, 0, 20, 20}, {"red"});
  shadowText(state, canvas, 50, 50, longText, "red", "#555555", 60);
  picture(canvas, 100, 100, PictureName::tensin);
}

TEST(Canvas, DeletingAGroupKeepsTheOtherInStackingOrder) {
  GameState state;
  Canvas canvas;
  buildScene(state, canvas);
  delText(canvas);
  ASSERT_EQ(canvas.items().size(), 3u);
  EXPECT_TRUE(std::holds_alternative<Rectangle>(canvas.items()[0].shape));
  EXPECT_TRUE(std::holds_alternative<Oval>(canvas.items()[1].shape));
  EXPECT_TRUE(std::holds_alternative<Picture>(canvas.items()[2].shape));
  text(state, canvas, 1, 1, "ン", "black", 30);
  EXPECT_EQ(std::get<Text>(canvas.items().back().shape).string, "ン") << "new items go on top";
  delTable(canvas);
  ASSERT_EQ(canvas.items().size(), 1u);
  EXPECT_EQ(canvas.items()[0].group, Group::texts);
}

TEST(Canvas, ShadowTextLiesOneRightAndDownUnderTheText) {
  GameState state;
  Canvas canvas;
  shadowText(state, canvas, 50, 60, "ヌーカン", "red", "#555555", 60);
  ASSERT_EQ(canvas.items().size(), 2u);
  EXPECT_EQ(canvas.items()[0], (Item{Group::texts, Text{{51, 61}, "ヌーカン", "#555555", state.font, 60}}));
  EXPECT_EQ(canvas.items()[1], (Item{Group::texts, Text{{50, 60}, "ヌーカン", "red", state.font, 60}}));
}

TEST(Canvas, RebuildingTheSameSceneReusesTheTextsStorage) {
  GameState state;
  Canvas canvas;
  buildScene(state, canvas);
  const auto& shadow = std::get<Text>(canvas.items()[3].shape);
  const char* storage = shadow.string.data();
  const char* family = shadow.family.data();
  delText(canvas);
  delTable(canvas);
  buildScene(state, canvas);
  const auto& rebuilt = std::get<Text>(canvas.items()[3].shape);
  EXPECT_EQ(rebuilt.string, longText);
  // Equal pointers mean the canvas refilled the deleted text's string buffers instead of
  // allocating new ones.
  EXPECT_EQ(rebuilt.string.data(), storage);
  EXPECT_EQ(rebuilt.family.data(), family);
}

}  // namespace
}  // namespace nuukan
