/*
 * Implements the splash dialog. Its template is registered with the launcher's resources during
 * static initialisation. OnInitDialog arms the closing timer, sets the picture and fonts, then
 * runs launch. launch reads the config, decides, and either starts acad.exe or Preflight.exe
 * through start, or records a one-line failure in outcome_. OnTimer closes the dialog as OK, and
 * OnCtlColor paints the grey background with the texts drawn transparently over the picture. The
 * dialog owns the bitmap handle and deletes it in its destructor.
 */
#include "launcher/splash_dialog.h"

#include "launcher/config.h"
#include "launcher/splash_picture.h"
#include "platform/win/path.h"
#include "platform/win/shell.h"
#include "platform/win/text.h"

namespace launcher {
namespace {

// Registered at namespace scope, so the template is in place before main can show the dialog.
const ui::TemplateRegistration splashTemplate(
    kLaunchResources,
    ui::DialogTemplate{
        .id = IDD_SPLASH,
        .style = WS_POPUP | DS_CENTER,
        .cx = 360,
        .cy = 220,
        // The picture comes last: the bottom of the z-order, so the texts lie over it.
        .items = {ui::ltext(IDC_SPLASH_TITLE, L"Gravlon", 14, 16, 200, 48),
                  ui::ltext(IDC_SPLASH_VERSION, L"version 1.3", 17, 64, 160, 16),
                  ui::ltext(IDC_SPLASH_LINE1, L"Steel connections and detailing", 18, 100, 210, 10),
                  ui::ltext(IDC_SPLASH_LINE1 + 1, L"Connection standards, macros and bills", 18, 112, 210, 10),
                  ui::ltext(IDC_SPLASH_LINE1 + 2, L"Starting the drawing program...", 18, 124, 210, 10),
                  ui::ltext(IDC_SPLASH_NOTE1, L"Copyright (c) Gravlon", 18, 188, 200, 9),
                  ui::ltext(IDC_SPLASH_NOTE2, L"All rights reserved.", 18, 198, 200, 9),
                  ui::picture(IDC_SPLASH_PICTURE, 0, 0, 360, 220)}});

// A Verdana font of `tenths` tenths of a point, made bold by re-creating it with weight 700.
void verdana(CFont& font, int tenths, bool bold) {
  // CreatePointFont takes tenths of a point, so 500 gives 50 pt.
  font.CreatePointFont(tenths, L"Verdana");
  if (!bold) return;
  LOGFONTW lf{};
  font.GetLogFont(&lf);
  lf.lfWeight = 700;
  font.DeleteObject();
  // The old font is deleted first, since the same CFont is reused for the bold one.
  font.CreateFontIndirect(&lf);
}

// A path as the host names it, for messages on the console.
std::wstring hostPath(const std::wstring& path) { return win::fromUtf8(win::toHost(path).string()); }

}  // namespace

CDlgSplash::CDlgSplash(std::wstring programFolder, CWnd* parent)
    : CDialog(IDD_SPLASH, parent), programFolder_(std::move(programFolder)) {}

CDlgSplash::~CDlgSplash() {
  if (picture_ != nullptr) DeleteObject(picture_);
}

BOOL CDlgSplash::OnInitDialog() {
  CDialog::OnInitDialog();
  // The 10-second timer is armed before any of the launcher's work.
  SetTimer(kSplashTimer, kSplashMs);
  ModifyStyleEx(0, WS_EX_TOOLWINDOW);
  picture_ = ui::loadBitmap(IDB_SPLASH);
  // Hands the bitmap to the picture control; picture_ keeps the handle so the destructor can free
  // it.
  SendDlgItemMessage(IDC_SPLASH_PICTURE, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture_));
  makeFonts();
  // launch comes last, after the controls are set up, because it rewrites their texts.
  launch();
  return TRUE;
}

void CDlgSplash::makeFonts() {
  verdana(title_, 500, true);
  verdana(version_, 150, true);
  verdana(body_, 100, false);
  verdana(note_, 90, false);
  GetDlgItem(IDC_SPLASH_TITLE)->SetFont(&title_);
  GetDlgItem(IDC_SPLASH_VERSION)->SetFont(&version_);
  // The three body lines use consecutive ids starting at IDC_SPLASH_LINE1.
  for (int id = IDC_SPLASH_LINE1; id < IDC_SPLASH_LINE1 + 3; ++id) GetDlgItem(id)->SetFont(&body_);
  GetDlgItem(IDC_SPLASH_NOTE1)->SetFont(&note_);
  GetDlgItem(IDC_SPLASH_NOTE2)->SetFont(&note_);
}

void CDlgSplash::launch() {
  const Config config = readConfig(programFolder_);
  const Decision d = decide(programFolder_, config);
  // A missing module is only reported; the decision below still goes ahead.
  if (!d.moduleFound) MessageBox(kModuleMissingText, kStartupCaption, MB_OK | MB_ICONEXCLAMATION);

  if (d.launch) {
    SetDlgItemText(IDC_SPLASH_VERSION, versionLabel(d));
    if (d.viewer) {
      // In viewer mode every text except the version label is emptied.
      for (int id : {IDC_SPLASH_TITLE, IDC_SPLASH_LINE1, IDC_SPLASH_LINE1 + 1, IDC_SPLASH_LINE1 + 2, IDC_SPLASH_NOTE1,
                     IDC_SPLASH_NOTE2}) {
        SetDlgItemText(id, L"");
      }
    }
    const Command c = composeCommand(programFolder_, d);
    start(c.program, c.parameters, c.directory);
    return;
  }
  // Plain concatenation, which relies on programFolder_ ending in "\".
  const std::wstring preflight = programFolder_ + L"Preflight.exe";
  if (!d.preflightFound) {
    std::wstring what;
    if (d.libraryMissing) what = L"the location of the Gravlon Library";
    // When both are missing this reads "the location of the Gravlon Library and the location of
    // AutoCAD".
    if (d.acadMissing) what += std::wstring(what.empty() ? L"" : L" and ") + L"the location of AutoCAD";
    // outcome_.started stays false and nothing is shown; the caller reports this line.
    outcome_.failure = L"the settings in " + hostPath(programFolder_ + L"hdv6.cfg") + L" are incorrect (" + what +
                       L") and there is no Preflight.exe to correct them";
    return;
  }
  // MessageBox is modal, so Preflight.exe starts only after the box is closed.
  MessageBox(wrongSettingsText(d).c_str(), kSettingsCaption, MB_OK | MB_ICONEXCLAMATION);
  start(preflight, L"", L"");
}

void CDlgSplash::start(const std::wstring& program, const std::wstring& parameters, const std::wstring& directory) {
  outcome_.program = program;
  const HINSTANCE r =
      ShellExecuteW(nullptr, L"open", program.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                    directory.empty() ? nullptr : directory.c_str(), SW_SHOWNORMAL);
  // ShellExecuteW reports success with a value greater than 32.
  outcome_.started = reinterpret_cast<std::uintptr_t>(r) > 32;
  if (!outcome_.started) outcome_.failure = L"could not start " + hostPath(program);
}

void CDlgSplash::OnTimer(UINT_PTR id) {
  if (id == kSplashTimer) {
    // OnOK ends DoModal, so runLauncher returns the outcome.
    OnOK();
    return;
  }
  CDialog::OnTimer(id);
}

HBRUSH CDlgSplash::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
  // The dialog background uses the grey brush the dialog owns.
  if (ctlColor == CTLCOLOR_DLG) return background_;
  if (ctlColor == CTLCOLOR_STATIC) {
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(kSplashText);
    // Static texts get a transparent background and a null brush, so the picture shows through
    // behind them.
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  }
  // Other controls get black text and the default handling.
  dc->SetTextColor(RGB(0, 0, 0));
  return CDialog::OnCtlColor(dc, wnd, ctlColor);
}

}  // namespace launcher
