/*
 * Creates the application's main window lazily and keeps its handle in gMainWindow.
 * adsw_acadMainWnd returns the live window, or registers the class if needed, creates a new window
 * and hands it to the window layer; resetMainWindow destroys it and clears both records.
 */
#include "platform/cad/main_window.h"

#include "platform/ui/ui.h"

namespace {

constexpr const wchar_t* kClassName = L"AcadMainWindow";
HWND gMainWindow = nullptr;

LRESULT mainWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Forgets the handle whenever the window is destroyed, so the next call creates a fresh window.
  if (msg == WM_DESTROY && hwnd == gMainWindow) gMainWindow = nullptr;
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

HWND adsw_acadMainWnd() {
  if (gMainWindow != nullptr && IsWindow(gMainWindow)) return gMainWindow;
  if (!ui::isWindowClassRegistered(kClassName)) ui::registerWindowClass(kClassName, &mainWindowProc);
  gMainWindow = CreateWindowExW(0, kClassName, L"Drawing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1600, 1000,
                                nullptr, 0);
  ui::setMainWindow(gMainWindow);
  return gMainWindow;
}

namespace cad {

void resetMainWindow() {
  if (gMainWindow != nullptr && IsWindow(gMainWindow)) DestroyWindow(gMainWindow);
  gMainWindow = nullptr;
  ui::setMainWindow(nullptr);
}

}  // namespace cad
