/*
 * Keeps the retained list of drawn items and recycles the Text values of deleted ones. deleteGroup
 * compacts the list and banks the texts it removes; createText draws from that bank, in the banked
 * order, before it builds a new Text.
 */
#include "shell/canvas.h"

namespace nuukan {

void Canvas::create(Group group, Shape shape) {
  items_.push_back(Item{group, std::move(shape)});
}

void Canvas::createText(Group group, Point centre, std::string_view string,
                        std::string_view colour, std::string_view family, int size) {
  Text text = takeSpareText();
  text.centre = centre;
  // assign writes into the spare's own storage, so a string no longer than the one it held before
  // can need no new allocation.
  text.string.assign(string);
  text.colour.assign(colour);
  text.family.assign(family);
  text.size = size;
  items_.push_back(Item{group, std::move(text)});
}

void Canvas::deleteGroup(Group group) {
  // The spares handed out since the last deletion are empty shells now.
  spareTexts_.erase(spareTexts_.begin(), spareTexts_.begin() + static_cast<long>(nextSpare_));
  nextSpare_ = 0;
  // The compaction is stable: kept items slide down over removed ones in their original order, so
  // the stacking order is unchanged.
  auto kept = items_.begin();
  for (auto item = items_.begin(); item != items_.end(); ++item) {
    if (item->group != group) {
      if (kept != item) *kept = std::move(*item);
      ++kept;
    } else if (auto* text = std::get_if<Text>(&item->shape)) {
      spareTexts_.push_back(std::move(*text));
    }
  }
  items_.erase(kept, items_.end());
}

Text Canvas::takeSpareText() {
  // Once every spare has been handed out, a fresh empty Text is built instead.
  if (nextSpare_ == spareTexts_.size()) return Text{};
  return std::move(spareTexts_[nextSpare_++]);
}

}  // namespace nuukan
