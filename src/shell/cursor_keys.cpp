/*
 * Applies one key press to the keyboard's cursor on the board. An arrow steps the cursor at once,
 * and Space is only latched for the next frame to act on.
 */
#include "shell/cursor_keys.h"

#include <algorithm>

#include "shell/key_names.h"

namespace nuukan {

namespace {

const CursorStep* stepOf(std::string_view keySymbol) {
  for (const CursorStep& step : cursorSteps) {
    // A linear search over the arrow table, returning the first entry whose name matches.
    if (step.key == keySymbol) return &step;
  }
  return nullptr;
}

void step(GameState& state, const CursorStep& by) {
  // Each axis is clamped on its own. For example, Left at cursorX 0 gives −1, which clamps back to
  // 0.
  state.cursorX = std::clamp(state.cursorX + by.dx, 0, boardSize - 1);
  state.cursorY = std::clamp(state.cursorY + by.dy, 0, boardSize - 1);
}

}  // namespace

void cursorKey(GameState& state, std::string_view keySymbol) {
  const CursorStep* by = stepOf(keySymbol);
  const bool space = keySymbol == spaceKey;
  // Any other key leaves cursorShown and nowMotion untouched.
  if (by == nullptr && !space) return;
  if (by != nullptr) step(state, *by);
  if (space) state.nowSpace = true;
  state.cursorShown = true;
  // Clearing nowMotion stops a pointer move made earlier in the same frame from hiding the cursor
  // that was just shown.
  state.nowMotion = false;
}

}  // namespace nuukan
