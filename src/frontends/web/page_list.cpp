/*
 * Builds the flat list of numbers the page repaints from. Fonts, colours and text strings all
 * become numbers in one string table. Text ink boxes come from the page's measure callback and are
 * cached by font and string number. encode numbers every item, then calls takeFresh last, so the
 * strings numbered while encoding reach the page with the same frame.
 */
#include "frontends/web/page_list.h"

#include <utility>
#include <variant>

#include "frontends/web/css_colour.h"
#include "frontends/web/web_fonts.h"

namespace nuukan {

namespace {

// The first number of each item, by which the page tells the layouts apart.
enum Kind { textKind = 0, rectangleKind = 1, ovalKind = 2, pictureKind = 3 };

// Font number in the high 32 bits, string number in the low 32, so each pair gets its own key.
std::uint64_t textKey(int fontId, int stringId) {
  return (static_cast<std::uint64_t>(fontId) << 32) | static_cast<std::uint32_t>(stringId);
}

// Half-open overlap: a box ending at x1 = 10 does not meet a rect starting at x0 = 10.
bool meetsRegion(const Box& box, const std::vector<PixelRect>& region) {
  for (const PixelRect& rect : region) {
    if (box.x0 < rect.x1 && rect.x0 < box.x1 && box.y0 < rect.y1 && rect.y0 < box.y1) return true;
  }
  return false;
}

}  // namespace

PageList::PageList(MeasureText measure) : measure_(std::move(measure)) {}

void PageList::setPictureSize(PictureName name, int width, int height) {
  // at() throws for a name outside pictureNames.
  pictureSizes_.at(static_cast<std::size_t>(name)) = {width, height};
}

PictureSize PageList::pictureSize(PictureName name) const {
  return pictureSizes_.at(static_cast<std::size_t>(name));
}

// Searches linearly, since few fonts are used. The id is the string number of the CSS font text.
int PageList::fontId(const Text& text) {
  for (const FontUse& use : fonts_) {
    if (use.size == text.size && use.family == text.family) return use.id;
  }
  const int id = strings_.idOf(cssFont(text.family, text.size));
  fonts_.push_back({text.family, text.size, id});
  return id;
}

// Each name is turned into CSS once, then found again by a linear search.
int PageList::colourId(std::string_view name) {
  for (const ColourUse& use : colours_) {
    if (use.name == name) return use.id;
  }
  const int id = strings_.idOf(cssColour(name));
  colours_.push_back({std::string(name), id});
  return id;
}

Box PageList::textBounds(const Text& text) {
  const int font = fontId(text);
  // Interns the string too, so a measured text always has a number.
  const std::uint64_t key = textKey(font, strings_.idOf(text.string));
  auto found = textExtents_.find(key);
  if (found == textExtents_.end()) {
    // Measures with the same CSS font string that the page draws with.
    found = textExtents_.emplace(key, measure_(text.string, cssFont(text.family, text.size))).first;
  }
  const Box& ink = found->second;
  // The cached box is relative to the centre, so one measure serves every position.
  return {text.centre.x + ink.x0, text.centre.y + ink.y0, text.centre.x + ink.x1,
          text.centre.y + ink.y1};
}

void PageList::encodeItem(const Item& item, bool meets) {
  // Zero-filled, so the slots a kind leaves unused read as 0.
  std::array<double, stride> n{};
  if (const auto* text = std::get_if<Text>(&item.shape)) {
    n = {textKind, text->centre.x, text->centre.y, double(strings_.idOf(text->string)),
         double(colourId(text->colour)), double(fontId(*text))};
  } else if (const auto* rectangle = std::get_if<Rectangle>(&item.shape)) {
    const Box& b = rectangle->box;
    const Paint& p = rectangle->paint;
    n = {rectangleKind, b.x0, b.y0, b.x1, b.y1, double(colourId(p.fill)),
         double(colourId(p.outline)), double(p.width)};
  } else if (const auto* oval = std::get_if<Oval>(&item.shape)) {
    const Box& b = oval->box;
    const Paint& p = oval->paint;
    n = {ovalKind, b.x0, b.y0, b.x1, b.y1, double(colourId(p.fill)), double(colourId(p.outline)),
         double(p.width)};
  } else {
    const auto& picture = std::get<Picture>(item.shape);
    n = {pictureKind, picture.centre.x, picture.centre.y, double(static_cast<int>(picture.name))};
  }
  n[stride - 1] = meets ? 1 : 0;
  numbers_.insert(numbers_.end(), n.begin(), n.end());
}

void PageList::encode(const std::vector<Item>& items, const std::vector<PixelRect>& region) {
  numbers_.clear();
  // itemBounds measures through this object's textBounds and pictureSize.
  for (const Item& item : items) encodeItem(item, meetsRegion(itemBounds(item, *this), region));
  region_.clear();
  // Four integers per rect, in the order x0, y0, x1, y1.
  for (const PixelRect& rect : region) region_.insert(region_.end(), {rect.x0, rect.y0, rect.x1, rect.y1});
  strings_.takeFresh();
}

}  // namespace nuukan
