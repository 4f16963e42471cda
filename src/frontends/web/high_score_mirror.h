#pragma once

#include <functional>

#include "highscore/high_score_store.h"

namespace nuukan {

// Keeps the store's file and the browser's lasting copy of the high score in
// step, in both directions, and only ever upwards: the store writes only a
// higher score, and the browser keeps the larger of its value and ours. So
// two tabs that each score cannot lower what the other kept.
class HighScoreMirror {
 public:
  // Hands the browser our high score; returns the one it keeps, which
  // another tab may have raised past ours.
  using KeepInBrowser = std::function<int(int high)>;

  HighScoreMirror(HighScoreStore& store, KeepInBrowser keep);

  // A high score from elsewhere: the browser's copy at start, or one that
  // another tab has just kept.
  void offer(int high);

  // After a frame that may have raised the file.
  void afterFrame();

 private:
  void mirror();

  HighScoreStore& store_;
  KeepInBrowser keep_;
  int mirrored_ = -1;
};

}  // namespace nuukan
