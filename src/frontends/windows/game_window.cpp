#include "frontends/windows/game_window.h"

#include <windowsx.h>

#include <cmath>

#include "frontends/windows/key_names.h"
#include "frontends/windows/monitor_fit.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace nuukan {

namespace {

constexpr wchar_t className[] = L"NuukanGame";
constexpr wchar_t windowTitle[] = L"ヌーカンを探せ";
constexpr int iconResource = 1;

// The character a key types, with Shift and the locks as they are. Ctrl and
// Alt are left out, as X11 names Ctrl+A's key "a" and not a control code.
char32_t typedCharacter(UINT virtualKey, UINT scanCode) {
  BYTE keys[256];
  if (!GetKeyboardState(keys)) return 0;
  for (const int modifier : {VK_CONTROL, VK_LCONTROL, VK_RCONTROL, VK_MENU, VK_LMENU, VK_RMENU}) {
    keys[modifier] = 0;
  }
  wchar_t typed[4] = {};
  // Flag 4: leave the keyboard's dead-key state as it is.
  const int count = ToUnicodeEx(virtualKey, scanCode, keys, typed, 4, 4, GetKeyboardLayout(0));
  if (count == 1) return typed[0];
  if (count == 2 && IS_HIGH_SURROGATE(typed[0]) && IS_LOW_SURROGATE(typed[1])) {
    return 0x10000 + ((static_cast<char32_t>(typed[0]) - 0xD800) << 10) + (typed[1] - 0xDC00);
  }
  return 0;
}

}  // namespace

GameWindow::GameWindow(const Pictures& pictures, MidEnd& game)
    : game_(game), painter_(pictures) {}

GameWindow::~GameWindow() {
  if (window_) DestroyWindow(window_);
}

bool GameWindow::create(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconResource),
                                                     IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                     GetSystemMetrics(SM_CYICON), 0));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconResource),
                                                       IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                       GetSystemMetrics(SM_CYSMICON), 0));
  windowClass.lpszClassName = className;
  if (!RegisterClassExW(&windowClass)) return false;

  // The size is set for the monitor's scale once the window exists, when
  // that scale is known.
  window_ = CreateWindowExW(0, className, windowTitle, gameWindowStyle, CW_USEDEFAULT,
                            CW_USEDEFAULT, canvasWidth, canvasHeight, nullptr, nullptr, instance,
                            this);
  if (window_ == nullptr) return false;
  fitMonitor(dpiOf(window_), nullptr);
  return true;
}

// By default Windows keeps a window within the largest size that fits the
// desktop, and wine's desktop can be tiny while it starts: a window asking
// for its size then would be shrunk to a sliver. The canvas has one size.
void GameWindow::keepSize(MINMAXINFO& limits) const {
  if (frameSize_.cx == 0) return;
  limits.ptMinTrackSize = {frameSize_.cx, frameSize_.cy};
  limits.ptMaxTrackSize = {frameSize_.cx, frameSize_.cy};
  limits.ptMaxSize = {frameSize_.cx, frameSize_.cy};
}

// The monitor is the one the window is on, or for WM_DPICHANGED the one
// Windows suggests it moves to; the window keeps its place on it as far as
// it fits.
void GameWindow::fitMonitor(UINT dpi, const RECT* suggested) {
  RECT current{};
  if (suggested) {
    current = *suggested;
  } else {
    GetWindowRect(window_, &current);
  }
  const WindowPlace place = placeOnMonitor(current, dpi);
  if (place.scale != painter_.scale()) {
    painter_.setScale(place.scale);
    game_.forgetScreen();
    showChanges();
  }
  const RECT& box = place.box;
  frameSize_ = {box.right - box.left, box.bottom - box.top};
  SetWindowPos(window_, nullptr, box.left, box.top, frameSize_.cx, frameSize_.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(window_, nullptr, FALSE);
}

// Most frames rebuild the very scene that is on screen; only the pixels of
// items that differ from it are painted again.
void GameWindow::showChanges() {
  const std::vector<PixelRect> changed = disjointRectangles(game_.takeChanges(painter_));
  if (changed.empty()) return;
  painter_.paint(game_.items(), changed);
  copyToWindow(changed);
}

void GameWindow::copyToWindow(const std::vector<PixelRect>& rectangles) {
  if (!IsWindowVisible(window_)) return;
  const HDC screen = GetDC(window_);
  for (const PixelRect& rectangle : rectangles) {
    const RECT device = painter_.deviceRect(rectangle);
    BitBlt(screen, device.left, device.top, device.right - device.left, device.bottom - device.top,
           painter_.dc(), device.left, device.top, SRCCOPY);
  }
  ReleaseDC(window_, screen);
}

void GameWindow::show() {
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
}

LRESULT CALLBACK GameWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* self = static_cast<GameWindow*>(creation->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<GameWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return self->handle(message, wParam, lParam);
}

LRESULT GameWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
      pressed();
      return message == WM_XBUTTONDOWN ? TRUE : 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_XBUTTONUP:
      released(wParam);
      return message == WM_XBUTTONUP ? TRUE : 0;
    case WM_MOUSEMOVE:
      moved(lParam);
      return 0;
    case WM_KEYDOWN:
      keyPressed(wParam, lParam);
      return 0;
    case WM_SYSKEYDOWN:
      keyPressed(wParam, lParam);
      // Alt+F4 still closes the window; every other key with Alt, and F10,
      // is the game's and must not open the window menu.
      if (wParam == VK_F4 && (lParam & (1 << 29))) break;
      return 0;
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;
      break;
    case WM_PAINT:
      paintWindow();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the whole client area is painted from the back buffer
    case WM_GETMINMAXINFO:
      keepSize(*reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_DPICHANGED:
      fitMonitor(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    // A taskbar that grew or moved, or a monitor given another resolution,
    // leaves the scale as it was: no WM_DPICHANGED comes, yet the window
    // may no longer fit, or may fit larger.
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETWORKAREA) fitMonitor(dpiOf(window_), nullptr);
      break;
    case WM_DISPLAYCHANGE:
      fitMonitor(dpiOf(window_), nullptr);
      break;
    case WM_DESTROY:
      window_ = nullptr;
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

// The capture keeps the pointer's motion and the release coming while a
// button is held outside the window, as X11 does.
void GameWindow::pressed() {
  game_.press();
  SetCapture(window_);
}

void GameWindow::released(WPARAM buttons) {
  game_.release();
  const WPARAM held = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2;
  if ((buttons & held) == 0) ReleaseCapture();
}

void GameWindow::moved(LPARAM position) {
  const double scale = painter_.scale();
  game_.mouseMove(static_cast<int>(std::floor(GET_X_LPARAM(position) / scale)),
                  static_cast<int>(std::floor(GET_Y_LPARAM(position) / scale)));
}

void GameWindow::keyPressed(WPARAM virtualKey, LPARAM details) {
  const UINT scanCode = (details >> 16) & 0xFF;
  const KeyStroke stroke{
      .virtualKey = static_cast<unsigned>(virtualKey),
      .scanCode = scanCode,
      .extended = (details & (1 << 24)) != 0,
      .typed = typedCharacter(static_cast<UINT>(virtualKey), scanCode),
      .shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0,
  };
  game_.keyDown(keySymbolName(stroke));
}

void GameWindow::paintWindow() {
  PAINTSTRUCT paint;
  const HDC screen = BeginPaint(window_, &paint);
  const RECT& dirty = paint.rcPaint;
  BitBlt(screen, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top,
         painter_.dc(), dirty.left, dirty.top, SRCCOPY);
  EndPaint(window_, &paint);
}

}  // namespace nuukan
