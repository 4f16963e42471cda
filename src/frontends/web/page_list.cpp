#include "frontends/web/page_list.h"

#include <cmath>
#include <utility>
#include <variant>

#include "frontends/web/web_fonts.h"

namespace nuukan {

namespace {

enum Kind { textKind = 0, rectangleKind = 1, ovalKind = 2, pictureKind = 3 };

// An outline is centred on the shape's edge, and antialiasing reaches one
// pixel further.
Box outlined(const Box& box, const Paint& paint) {
  const double reach = paint.width / 2.0 + 1;
  return {box.x0 - reach, box.y0 - reach, box.x1 + reach, box.y1 + reach};
}

std::uint64_t textKey(int fontId, int stringId) {
  return (static_cast<std::uint64_t>(fontId) << 32) | static_cast<std::uint32_t>(stringId);
}

}  // namespace

PageList::PageList(MeasureText measure) : measure_(std::move(measure)) {}

void PageList::setPictureSize(PictureName name, int width, int height) {
  pictureSizes_[static_cast<std::size_t>(name)] = {width, height};
}

int PageList::fontId(const Text& text) {
  for (const FontUse& use : fonts_) {
    if (use.size == text.size && use.family == text.family) return use.id;
  }
  const int id = strings_.idOf(cssFont(text.family, text.size));
  fonts_.push_back({text.family, text.size, id});
  return id;
}

Box PageList::bounds(const Item& item) {
  if (const auto* text = std::get_if<Text>(&item.shape)) {
    const int font = fontId(*text);
    const int string = strings_.idOf(text->string);
    auto found = textExtents_.find(textKey(font, string));
    if (found == textExtents_.end()) {
      found = textExtents_.emplace(textKey(font, string), measure_(text->string, cssFont(text->family, text->size))).first;
    }
    const Box& ink = found->second;
    return {text->centre.x + ink.x0, text->centre.y + ink.y0, text->centre.x + ink.x1,
            text->centre.y + ink.y1};
  }
  if (const auto* rectangle = std::get_if<Rectangle>(&item.shape)) {
    return outlined(rectangle->box, rectangle->paint);
  }
  if (const auto* oval = std::get_if<Oval>(&item.shape)) return outlined(oval->box, oval->paint);
  const auto& picture = std::get<Picture>(item.shape);
  const auto [width, height] = pictureSizes_[static_cast<std::size_t>(picture.name)];
  // Drawn at a fraction of a pixel, a picture can touch one more pixel.
  return {picture.centre.x - width / 2.0 - 1, picture.centre.y - height / 2.0 - 1,
          picture.centre.x + width / 2.0 + 1, picture.centre.y + height / 2.0 + 1};
}

bool PageList::meetsRegion(const Box& box) const {
  for (const PixelRect& rect : changed_) {
    if (box.x0 < rect.x1 && rect.x0 < box.x1 && box.y0 < rect.y1 && rect.y0 < box.y1) return true;
  }
  return false;
}

void PageList::encode(const Item& item, bool meets) {
  std::array<double, stride> n{};
  if (const auto* text = std::get_if<Text>(&item.shape)) {
    n = {textKind, text->centre.x, text->centre.y, double(strings_.idOf(text->string)),
         double(strings_.idOf(text->colour)), double(fontId(*text))};
  } else if (const auto* rectangle = std::get_if<Rectangle>(&item.shape)) {
    const Box& b = rectangle->box;
    const Paint& p = rectangle->paint;
    n = {rectangleKind, b.x0, b.y0, b.x1, b.y1, double(strings_.idOf(p.fill)),
         double(strings_.idOf(p.outline)), double(p.width)};
  } else if (const auto* oval = std::get_if<Oval>(&item.shape)) {
    const Box& b = oval->box;
    const Paint& p = oval->paint;
    n = {ovalKind, b.x0, b.y0, b.x1, b.y1, double(strings_.idOf(p.fill)),
         double(strings_.idOf(p.outline)), double(p.width)};
  } else {
    const auto& picture = std::get<Picture>(item.shape);
    n = {pictureKind, picture.centre.x, picture.centre.y, double(static_cast<int>(picture.name))};
  }
  n[stride - 1] = meets ? 1 : 0;
  numbers_.insert(numbers_.end(), n.begin(), n.end());
}

std::size_t PageList::prepare(const std::vector<Item>& next) {
  const ItemBounds boundsOf = [this](const Item& item) { return bounds(item); };
  changed_ = changedRegion(onScreen_, next, boundsOf);
  numbers_.clear();
  for (const Item& item : next) encode(item, !changed_.empty() && meetsRegion(bounds(item)));
  region_.clear();
  for (const PixelRect& rect : changed_) region_.insert(region_.end(), {rect.x0, rect.y0, rect.x1, rect.y1});
  onScreen_ = next;
  strings_.takeFresh();
  return changed_.size();
}

}  // namespace nuukan
