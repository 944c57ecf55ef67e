// The splash window, which does the launcher's work while it shows.
//
// A borderless 360 x 220 dialog-unit popup (template IDD_SPLASH) with no taskbar button
// (WS_EX_TOOLWINDOW): picture 1012 covers it with bitmap 129; the product name (1005, Verdana
// 50 pt bold), the version label (1013, 15 pt bold) and further lines (1014-1016 at 10 pt,
// 1017-1018 at 9 pt) lie over it in RGB(0, 49, 127) on a transparent background; the dialog's
// own background is RGB(90, 90, 90). Timer 1 closes it as OK after 10 seconds.
//
// Its initialisation decides and starts (launcher/decision.h): when the required module is
// missing it says so (caption "Gravlon Startup") and carries on; when the settings allow it starts
// acad.exe through the shell and shows the version label ("viewer" and no other texts in viewer
// mode); otherwise, when "Preflight.exe" is in the program folder, it lists the wrong settings
// (caption "Gravlon Settings") and starts Preflight.exe once the box is closed, and when it is not
// there it shows and starts nothing. outcome() tells what was started, or in one line why nothing
// was.
#pragma once

#include <string>

#include "launcher/decision.h"
#include "platform/ui/ui.h"

namespace launcher {

inline constexpr int IDD_SPLASH = 102;
inline constexpr int IDC_SPLASH_TITLE = 1005;
inline constexpr int IDC_SPLASH_PICTURE = 1012;
inline constexpr int IDC_SPLASH_VERSION = 1013;
inline constexpr int IDC_SPLASH_LINE1 = 1014;  // 1014-1016 at 10 pt
inline constexpr int IDC_SPLASH_NOTE1 = 1017;  // 1017-1018 at 9 pt
inline constexpr int IDC_SPLASH_NOTE2 = 1018;
inline constexpr UINT_PTR kSplashTimer = 1;
inline constexpr UINT kSplashMs = 10000;
inline constexpr COLORREF kSplashText = RGB(0, 49, 127);
inline constexpr COLORREF kSplashBackground = RGB(90, 90, 90);

struct Outcome {
  bool started = false;  // the drawing program or Preflight.exe was started
  std::wstring program;  // what was started (or could not be)
  std::wstring failure;  // why nothing was started, in one line
};

class CDlgSplash : public CDialog {
 public:
  // `programFolder`: the launcher's own folder, a Windows path ending in "\".
  explicit CDlgSplash(std::wstring programFolder, CWnd* parent = nullptr);
  ~CDlgSplash() override;
  const Outcome& outcome() const { return outcome_; }

 protected:
  BOOL OnInitDialog() override;
  void OnTimer(UINT_PTR id) override;
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;

 private:
  void makeFonts();
  void launch();
  void start(const std::wstring& program, const std::wstring& parameters, const std::wstring& directory);

  std::wstring programFolder_;
  Outcome outcome_;
  HBITMAP picture_ = nullptr;
  CFont title_, version_, body_, note_;
  CBrush background_{kSplashBackground};
};

}  // namespace launcher
