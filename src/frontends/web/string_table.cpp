/*
 * Numbers strings from zero in the order first seen and queues each new one. takeFresh packs the
 * queued strings' bytes end to end, records their lengths, and empties the queue.
 */
#include "frontends/web/string_table.h"

namespace nuukan {

int StringTable::idOf(std::string_view string) {
  if (const auto found = ids_.find(string); found != ids_.end()) return found->second;
  // The new id is the count before insertion, so ids run 0, 1, 2 without gaps.
  const auto [added, _] = ids_.emplace(std::string(string), static_cast<int>(ids_.size()));
  // Keys of an unordered_map stay where they are when it grows.
  pending_.push_back(added->first);
  return added->second;
}

void StringTable::takeFresh() {
  freshBytes_.clear();
  freshLengths_.clear();
  for (const std::string_view string : pending_) {
    freshBytes_.insert(freshBytes_.end(), string.begin(), string.end());
    freshLengths_.push_back(static_cast<std::int32_t>(string.size()));
  }
  pending_.clear();
}

}  // namespace nuukan
