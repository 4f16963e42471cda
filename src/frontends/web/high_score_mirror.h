#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "highscore/error_lines.h"
#include "highscore/high_score_store.h"
#include "highscore/retry_back_off.h"

namespace nuukan {

// The browser's storage for the high score, as the page reaches it.
struct BrowserStorage {
  struct Value {
    bool refused = false;             // the browser refuses storage altogether
    std::optional<std::string> text;  // empty when none is kept
    bool tooLong = false;             // longer than the read asked for, and not read
  };
  // The text kept, if it is at most `limit` bytes long.
  std::function<Value(std::size_t limit)> read;
  // Says why the browser did not keep the text, or nothing when it did.
  std::function<std::string(const std::string& text)> write;
  // Asks the browser to call HighScoreMirror::underLock once this tab alone
  // holds the value (the Web Locks API); false where it cannot, and then the
  // value is read, compared and written at once, without the lock. Empty:
  // no lock.
  std::function<bool()> lock;
};

// Keeps the store's file, which lives in the page's memory, and the browser's
// lasting copy in step, in both directions, and only ever upwards: the store
// writes only a higher score, and the browser's value is written only when
// ours beats it. So two tabs that each score cannot lower what the other
// kept. The value is read, compared and written with the browser's lock
// held, so that two tabs ending rounds at once never put the lower score
// over the higher for a moment: the write waits for this tab's turn, and is
// compared with what the other tabs wrote as well as with the value, which
// shows another tab's write only a while later. The
// browser's value is read by the store's own rule for the file's content,
// and text that is not a score (or longer than the store reads) is never
// written over, nor read again on every frame, since only another tab can
// change it and this one hears when it does. While the browser refuses our
// score, the store counts it unsaved, so the result screen says so; a
// refusal is tried again less and less often, as the store does for a file.
class HighScoreMirror {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  HighScoreMirror(HighScoreStore& store, BrowserStorage storage, Clock now,
                  ErrorLines errors = toStandardError);

  // At start, and when another tab has just kept a score.
  void heardFromBrowser();

  // After a frame that may have raised the file.
  void afterFrame();

  // This tab's turn, with the browser's lock held: reads, compares and
  // writes. `writtenElsewhere` is the highest score another open tab has
  // written, which the browser's value may not show yet (-1 for none).
  void underLock(int writtenElsewhere = -1);

 private:
  std::optional<int> keptInBrowser();
  bool keep(int high);
  void mirror();
  void settle(bool locked, int writtenElsewhere = -1);
  void reportOnce(const std::string& line);

  HighScoreStore& store_;
  BrowserStorage storage_;
  Clock now_;
  ErrorLines errors_;
  RetryBackOff backOff_;
  std::set<std::string> reported_;
  int mirrored_ = -1;
  bool refused_ = false;
  // The browser holds what may not be written over, or refuses storage.
  bool leftAlone_ = false;
  // A turn under the lock has been asked for and not yet come.
  bool waitingForLock_ = false;
};

}  // namespace nuukan
