/*
 * Starts the Windows game. COM is set up first, because decoding the pictures needs it. The
 * pictures are loaded from the working folder or the executable's, and a failure ends start-up
 * with a message box and exit code 1. A seeded random source, the high-score store and the mid end
 * are then built, and the window is created over them. The first frame is run and drawn before the
 * window appears and the frame loop takes over.
 */
#include <objbase.h>
#include <windows.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "frame/mid_end.h"
#include "frontends/windows/debug_output.h"
#include "frontends/windows/frame_loop.h"
#include "frontends/windows/game_window.h"
#include "frontends/windows/picture_files.h"
#include "frontends/windows/wide_text.h"
#include "highscore/high_score_store.h"

namespace {

constexpr wchar_t gameTitle[] = L"ヌーカンを探せ";

std::filesystem::path executableFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    // GetModuleFileNameW returns the buffer's full size when it cut the path short, so the buffer
    // doubles until the length comes back smaller: a 300-character path fails at 260 and fits at
    // 520.
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return std::filesystem::path(path).parent_path();
    }
    path.resize(path.size() * 2);
  }
}

// A window program has no console: the player sees the reason in a box.
int failStartUp(const std::string& message) {
  nuukan::sendToDebugger("nuukan_game: " + message);
  MessageBoxW(nullptr, nuukan::widen(message).c_str(), gameTitle, MB_OK | MB_ICONERROR);
  return 1;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  std::string error;
  std::error_code noFolder;
  const auto pictures = nuukan::loadGamePictures(
      nuukan::gamePictureFolders(std::filesystem::current_path(noFolder), executableFolder()), error);
  if (!pictures) return failStartUp(error);

  std::random_device seed;
  nuukan::Random random(seed());
  nuukan::HighScoreStore store(nuukan::defaultHighScorePath(), nuukan::sendToDebugger);
  nuukan::MidEnd game({random, store});
  nuukan::GameWindow window(*pictures, game);
  if (!window.create(instance)) return failStartUp("cannot create the game's window");
  game.runFirstFrame();
  window.showChanges();  // the first title frame is ready before the window shows
  window.show();
  return nuukan::runFrameLoop(game, [&window] { window.showChanges(); });
}
