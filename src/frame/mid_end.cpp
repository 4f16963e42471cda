#include "frame/mid_end.h"

#include <utility>

#include "shell/latches.h"

namespace nuukan {

MidEnd::MidEnd(FrameServices services, std::function<void()> scoreOffered)
    : services_(services), scoreOffered_(std::move(scoreOffered)) {}

void MidEnd::press() {
  nuukan::press(state_);
  inputWaiting_ = true;
}
void MidEnd::release() {
  nuukan::release(state_);
  inputWaiting_ = true;
}
void MidEnd::mouseMove(int x, int y) {
  nuukan::mouseMove(state_, x, y);
  inputWaiting_ = true;
}
void MidEnd::keyDown(std::string keySymbol) {
  nuukan::keyDown(state_, std::move(keySymbol));
  inputWaiting_ = true;
}

void MidEnd::runFirstFrame() { runFrames(1); }

// A timer that came late, or a frame or a paint that took long, leaves
// frames owed; the pacer counts them, so the game keeps real time.
int MidEnd::runDueFrames(Time now) {
  const int due = pacer_.framesDue(now);
  runFrames(due);
  return due;
}

MidEnd::Time MidEnd::untilNextFrame(Time now) const { return pacer_.untilNextFrame(now); }

// Half of what the pacer pays back at most, so that a timer that fires late
// still loses no frame.
constexpr int mostFramesSlept = FramePacer::mostOwed / framePeriod / 2;

MidEnd::Time MidEnd::untilNextChange(Time now) const {
  const Time next = untilNextFrame(now);
  if (!standsStill()) return next;
  // The frames due when the sleep ends; all but the last show what is painted.
  int frames = 1;
  for (double clock = state_.timer;
       frames < mostFramesSlept && clockShowsAlike(drawnScreen_, clock, drawnClock_); clock += frameTick) {
    ++frames;
  }
  return next + (frames - 1) * framePeriod;
}

// A frame with no input that draws what is painted leaves a state that only
// its clock moves on. One after an input may still change what the next
// shows: Enter on the board deals a new one after the frame has drawn the
// old.
bool MidEnd::standsStill() const {
  return shownAsPainted_ && !inputWaiting_ && !lastFrameHadInput_ && state_.index == drawnScreen_;
}

void MidEnd::restartPacing() { pacer_.restart(); }

// The frames run back to back with no input between them, so only the first
// sees what was latched before: its tail consumes the press.
void MidEnd::runFrames(int count) {
  if (count > 0) shownAsPainted_ = false;
  for (int frame = 0; frame < count; ++frame) {
    const bool offersScore = state_.index == resultScreen;
    lastFrameHadInput_ = inputWaiting_;
    inputWaiting_ = false;
    drawnScreen_ = state_.index;
    drawnClock_ = state_.timer;
    main(state_, canvas_, services_);
    if (offersScore && scoreOffered_) scoreOffered_();
  }
}

std::vector<PixelRect> MidEnd::takeChanges(ItemMeasures& measures) {
  if (!painted_) {
    painted_ = canvas_.items();
    shownAsPainted_ = false;
    return {{0, 0, canvasWidth, canvasHeight}};
  }
  const auto bounds = [&measures](const Item& item) { return itemBounds(item, measures); };
  std::vector<PixelRect> changed = changedRegion(*painted_, canvas_.items(), bounds);
  shownAsPainted_ = changed.empty();
  // An item that changed without a box on the canvas changed nothing seen.
  if (!changed.empty()) painted_ = canvas_.items();
  return changed;
}

}  // namespace nuukan
