/*
 * Checks the text masks the Windows front end draws text from. TextMasks renders a Text item into
 * a coverage mask and keeps the FaceSet of fonts for each family and size. A helper plays the game
 * to gather every character it draws, and the tests then require every family to have a real glyph
 * for each of them. They also require the families to look different, the Times-like family to
 * take kana from another face, multi-line blocks to be centred with their lines starting at one
 * left edge, and a scaled screen to get proportionally larger masks.
 */
#include "frontends/windows/text_masks.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "frame/frame.h"
#include "frontends/windows/wide_text.h"
#include "shell/font_looks.h"
#include "test_support.h"

namespace nuukan {
namespace {

// Every character the game draws, gathered by playing it: the title screen
// in each of the five families, a round, and the result screen.
std::set<wchar_t> charactersTheGameDraws() {
  testing::TempFolder folder;
  std::ostringstream errors;
  HighScoreStore store(folder.path() / "high.txt", testing::linesInto(errors));
  // A fixed seed and a high-score file in a temporary folder, so each run draws the same
  // characters.
  Random random(7);
  GameState state;
  Canvas canvas;
  std::set<wchar_t> drawn;
  const auto collect = [&] {
    for (const Item& item : canvas.items()) {
      if (const auto* text = std::get_if<Text>(&item.shape)) {
        for (const wchar_t character : widen(text->string)) {
          // Line breaks separate lines in a Text and are never drawn as glyphs.
          if (character != L'\n') drawn.insert(character);
        }
      }
    }
  };
  // The title screen is drawn for three frames before Return is pressed.
  for (int frame = 0; frame < 3; ++frame) {
    main(state, canvas, {random, store});
    collect();
  }
  // The key is read by the next call to main, which leaves the title screen; twenty frames of play
  // follow.
  state.key = "Return";
  main(state, canvas, {random, store});
  for (int frame = 0; frame < 20; ++frame) {
    main(state, canvas, {random, store});
    collect();
  }
  // The timer is set to roundLength, and two more calls bring the result screen, whose text is
  // collected too.
  state.timer = roundLength;
  main(state, canvas, {random, store});
  main(state, canvas, {random, store});
  collect();
  return drawn;
}

TEST(WindowsFonts, EveryFamilyHasAGlyphForEveryCharacterTheGameDraws) {
  const std::set<wchar_t> drawn = charactersTheGameDraws();
  // A floor for the gathering itself: more than 40 distinct characters, including katakana and the
  // full-width colon.
  ASSERT_GT(drawn.size(), 40u);
  ASSERT_TRUE(drawn.count(L'ヌ') && drawn.count(L'ソ') && drawn.count(L'：'));
  TextMasks masks;
  for (const FamilyLook& look : familyLooks()) {
    const std::string family(look.family);
    // Each family is checked at size 30.
    FaceSet& faces = masks.faces(family, 30);
    for (const wchar_t character : drawn) {
      // A failure names the family and the code point in hex.
      EXPECT_TRUE(faces.draws(masks.dc(), character))
          << family << " draws U+" << std::hex << static_cast<int>(character) << " as a box";
    }
  }
}

bool sameMask(const TextMask& a, const TextMask& b) {
  // Two masks match only when their sizes and every coverage byte are equal.
  return a.width == b.width && a.height == b.height && a.coverage == b.coverage;
}

TEST(WindowsFonts, TheFiveFamiliesLookDifferent) {
  TextMasks masks;
  const auto& looks = familyLooks();
  for (const char* string : {"ヌーカンを探せ", "font", "ヌ"}) {
    // Every pair of families, for each string, must give masks that differ.
    for (std::size_t a = 0; a < looks.size(); ++a) {
      for (std::size_t b = a + 1; b < looks.size(); ++b) {
        const Text first{{550, 100}, string, "red", std::string(looks[a].family), 60};
        Text second = first;
        second.family = looks[b].family;
        EXPECT_FALSE(sameMask(masks.mask(first), masks.mask(second)))
            << looks[a].family << " and " << looks[b].family << " draw \"" << string << "\" alike";
      }
    }
  }
}

TEST(WindowsFonts, TheTimesLikeFamilyTakesLatinAndKanaFromDifferentFaces) {
  TextMasks masks;
  FaceSet& faces = masks.faces("New Times Roman", 40);
  // faceFor returns the index of the face that draws a character. Latin must come from either of
  // two serif faces, while kana must come from another face that really draws them.
  const std::wstring latin = faces.names()[faces.faceFor(masks.dc(), L'T')];
  const std::wstring kana = faces.names()[faces.faceFor(masks.dc(), L'ポ')];
  EXPECT_TRUE(latin == L"Times New Roman" || latin == L"Liberation Serif") << narrow(latin);
  EXPECT_NE(kana, latin);
  EXPECT_TRUE(faces.draws(masks.dc(), L'ポ'));
}

// The leftmost column with ink in the rows [top, bottom) of a mask.
int firstInkColumn(const TextMask& mask, int top, int bottom) {
  for (int x = 0; x < mask.width; ++x) {
    for (int y = top; y < bottom; ++y) {
      // Coverage above 64 counts as ink; when no column has ink, the result is −1.
      if (mask.coverage[static_cast<std::size_t>(y) * mask.width + x] > 64) return x;
    }
  }
  return -1;
}

TEST(WindowsFonts, ABlockOfLinesIsCentredAndEachLineStartsAtItsLeftEdge) {
  TextMasks masks;
  // Two lines of one glyph and of six glyphs, the mask split between them at half its height;
  // their first ink columns must be within a pixel of each other.
  const Text block{{550, 350}, "エ\nエエエエエエ", "black", "メイリオ", 30};
  const TextMask& mask = masks.mask(block);
  const int middle = mask.height / 2;
  const int shortLine = firstInkColumn(mask, 0, middle);
  const int longLine = firstInkColumn(mask, middle, mask.height);
  ASSERT_GE(shortLine, 0);
  EXPECT_NEAR(shortLine, longLine, 1);
  // Centred on its point: the mask reaches as far left of it as right.
  EXPECT_NEAR(-mask.offsetX, mask.width + mask.offsetX, 2);
  // The same holds vertically, within two pixels.
  EXPECT_NEAR(-mask.offsetY, mask.height + mask.offsetY, 2);
}

TEST(WindowsFonts, AScaledScreenGetsLargerGlyphs) {
  TextMasks masks;
  const Text text{{100, 100}, "ヌーカン", "black", "Yu Gothic UI Semibold", 30};
  const int plain = masks.mask(text).width;
  masks.setScale(1.5);
  // Within 10 %: a mask 100 pixels wide at scale 1 must come out between 140 and 160 at 1.5.
  EXPECT_NEAR(masks.mask(text).width, plain * 1.5, plain * 0.1);
}

}  // namespace
}  // namespace nuukan
