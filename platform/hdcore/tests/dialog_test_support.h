// Shared pieces of the tests of the core's dialog helpers: the fixture (the window layer's
// DialogTest with an empty registry kept in memory) and reading a control's rectangle.
#pragma once

#include <ostream>

#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/ui.h"
#include "platform/win/registry.h"

inline std::ostream& operator<<(std::ostream& os, const RECT& r) {
  return os << '(' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ')';
}

namespace hdtest {

// The resource module the tests' own templates live in.
inline constexpr const wchar_t* kTestModule = L"HdcoreTests";

class HdDialogTest : public ui::testing::DialogTest {
 protected:
  void SetUp() override {
    ui::testing::DialogTest::SetUp();
    win::useMemoryRegistry();
  }
};

// A child's rectangle in its dialog's client pixels.
inline CRect rectOf(HWND dlg, int id) {
  RECT r{};
  HWND h = GetDlgItem(dlg, id);
  if (h == nullptr) return CRect(-1, -1, -1, -1);
  GetWindowRect(h, &r);
  MapWindowPoints(nullptr, dlg, reinterpret_cast<LPPOINT>(&r), 2);
  return CRect(r);
}

inline CRect windowRectOf(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return r;
}

}  // namespace hdtest
