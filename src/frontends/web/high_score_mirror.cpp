#include "frontends/web/high_score_mirror.h"

#include <utility>

#include "highscore/stored_score.h"

namespace nuukan {

HighScoreMirror::HighScoreMirror(HighScoreStore& store, BrowserStorage storage, Clock now,
                                 ErrorLines errors)
    : store_(store),
      storage_(std::move(storage)),
      now_(std::move(now)),
      errors_(std::move(errors)) {}

void HighScoreMirror::heardFromBrowser() {
  // Even when ours is higher: the tab that wrote may have just lowered the
  // browser's copy, and ours puts it back.
  mirror();
}

void HighScoreMirror::afterFrame() {
  if ((refused_ && !leftAlone_) || store_.getHigh() != mirrored_) mirror();
}

void HighScoreMirror::underLock(int writtenElsewhere) {
  waitingForLock_ = false;
  settle(true, writtenElsewhere);
}

// Empty when the browser refuses storage or holds something that is not a
// score: then nothing may be written there.
std::optional<int> HighScoreMirror::keptInBrowser() {
  // Read as the store reads its file: past the same limit, what the value
  // holds is unknown.
  const BrowserStorage::Value value = storage_.read(highScoreReadLimit);
  leftAlone_ = true;
  if (value.refused) {
    reportOnce("the browser refuses storage, so the high score lasts only while the page is open");
    return std::nullopt;
  }
  leftAlone_ = false;
  if (!value.tooLong) {
    if (!value.text) return 0;
    if (const std::optional<int> score = parseStoredScore(*value.text)) return score;
    if (holdsNoScoreYet(*value.text)) return 0;
  }
  leftAlone_ = true;
  reportOnce("the browser's stored high score is not a whole number, so it is left alone");
  return std::nullopt;
}

bool HighScoreMirror::keep(int high) {
  if (!backOff_.mayTry(now_())) return false;
  const std::string failure = storage_.write(std::to_string(high));
  if (failure.empty()) {
    backOff_.worked();
    return true;
  }
  reportOnce("the browser did not keep the high score: " + failure);
  backOff_.failed(now_());
  return false;
}

// The turn under the lock, once asked for, reads afresh whatever happens
// meanwhile.
void HighScoreMirror::mirror() {
  if (!waitingForLock_) settle(false);
}

// A write is made with the lock held, where the browser has one, and
// without it where it has none, as before there were locks.
void HighScoreMirror::settle(bool locked, int writtenElsewhere) {
  const int high = store_.getHigh();
  std::optional<int> kept = keptInBrowser();
  if (kept && writtenElsewhere > *kept) kept = writtenElsewhere;
  if (kept && *kept > high) store_.setHigh(*kept);
  bool saved = high <= 0 || (kept && *kept >= high);
  if (!saved && kept) {
    if (!locked && storage_.lock && backOff_.mayTry(now_()) && storage_.lock()) {
      waitingForLock_ = true;
      mirrored_ = store_.getHigh();
      return;
    }
    saved = keep(high);
  }
  refused_ = !saved;
  store_.setLastingCopyRefused(refused_);
  mirrored_ = store_.getHigh();
}

// A refusal lasts while the result screen is up, and is seen on every frame.
void HighScoreMirror::reportOnce(const std::string& line) {
  if (reported_.insert(line).second) errors_("high score: " + line);
}

}  // namespace nuukan
