#include "shell/canvas.h"

#include <algorithm>

namespace nuukan {

void Canvas::create(Group group, Shape shape) {
  items_.push_back(Item{group, std::move(shape)});
}

void Canvas::deleteGroup(Group group) {
  std::erase_if(items_, [group](const Item& item) { return item.group == group; });
}

}  // namespace nuukan
