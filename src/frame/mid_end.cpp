#include "frame/mid_end.h"

#include <utility>

#include "shell/latches.h"

namespace nuukan {

MidEnd::MidEnd(FrameServices services, std::function<void()> scoreOffered)
    : services_(services), scoreOffered_(std::move(scoreOffered)) {}

void MidEnd::press() { nuukan::press(state_); }
void MidEnd::release() { nuukan::release(state_); }
void MidEnd::mouseMove(int x, int y) { nuukan::mouseMove(state_, x, y); }
void MidEnd::keyDown(std::string keySymbol) { nuukan::keyDown(state_, std::move(keySymbol)); }

void MidEnd::runFirstFrame() { runFrames(1); }

// A timer that came late, or a frame or a paint that took long, leaves
// frames owed; the pacer counts them, so the game keeps real time.
int MidEnd::runDueFrames(Time now) {
  const int due = pacer_.framesDue(now);
  runFrames(due);
  return due;
}

MidEnd::Time MidEnd::untilNextFrame(Time now) const { return pacer_.untilNextFrame(now); }

void MidEnd::restartPacing() { pacer_.restart(); }

// The frames run back to back with no input between them, so only the first
// sees what was latched before: its tail consumes the press.
void MidEnd::runFrames(int count) {
  for (int frame = 0; frame < count; ++frame) {
    const bool offersScore = state_.index == resultScreen;
    main(state_, canvas_, services_);
    if (offersScore && scoreOffered_) scoreOffered_();
  }
}

std::vector<PixelRect> MidEnd::takeChanges(ItemMeasures& measures) {
  if (!painted_) {
    painted_ = canvas_.items();
    return {{0, 0, canvasWidth, canvasHeight}};
  }
  const auto bounds = [&measures](const Item& item) { return itemBounds(item, measures); };
  std::vector<PixelRect> changed = changedRegion(*painted_, canvas_.items(), bounds);
  // An item that changed without a box on the canvas changed nothing seen.
  if (!changed.empty()) painted_ = canvas_.items();
  return changed;
}

}  // namespace nuukan
