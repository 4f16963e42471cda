#include "frontends/web/high_score_mirror.h"

#include <utility>

namespace nuukan {

HighScoreMirror::HighScoreMirror(HighScoreStore& store, KeepInBrowser keep)
    : store_(store), keep_(std::move(keep)) {}

void HighScoreMirror::offer(int high) {
  store_.setHigh(high);
  // Even when ours is higher: the tab that sent it may have just lowered the
  // browser's copy, and hearing ours puts it back.
  mirror();
}

void HighScoreMirror::afterFrame() {
  if (store_.getHigh() != mirrored_) mirror();
}

void HighScoreMirror::mirror() {
  const int high = store_.getHigh();
  const int kept = keep_(high);
  if (kept > high) store_.setHigh(kept);
  mirrored_ = store_.getHigh();
}

}  // namespace nuukan
