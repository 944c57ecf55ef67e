// Shared pieces of the window layer's tests: a dialog that records the notifications it gets.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/ui.h"

namespace uitest {

struct Notification {
  int id;
  UINT code;
  bool operator==(const Notification& o) const { return id == o.id && code == o.code; }
};

inline std::ostream& operator<<(std::ostream& out, const Notification& n) {
  return out << "{" << n.id << ", 0x" << std::hex << n.code << std::dec << "}";
}

// Records every WM_COMMAND and WM_NOTIFY it receives, then handles them as a dialog does.
class RecordingDialog : public CDialog {
 public:
  explicit RecordingDialog(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) {}
  std::vector<Notification> commands;
  std::vector<Notification> notifies;

  // The notifications of one control, in order.
  std::vector<UINT> codesOf(int id) const {
    std::vector<UINT> out;
    for (const auto& n : commands) {
      if (n.id == id) out.push_back(n.code);
    }
    return out;
  }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back({LOWORD(wParam), HIWORD(wParam)});
    return CDialog::OnCommand(wParam, lParam);
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    notifies.push_back({static_cast<int>(hdr->idFrom), hdr->code});
    return CDialog::OnNotify(wParam, lParam, result);
  }
};

inline std::wstring textOf(HWND h) {
  std::wstring t;
  if (CWnd* w = CWnd::FromHandle(h)) w->GetWindowText(t);
  return t;
}

}  // namespace uitest
