/*
 * Routes message boxes and file dialogs to the modal driver, which supplies every answer, and
 * keeps the application name used as the default caption. While the driver runs, each box or
 * dialog disables its owner if the owner was enabled. Afterwards it re-enables the owner only if
 * that window still exists, and MessageBoxW also puts the focus back where it was.
 * CFileDialog::DoModal builds a request from its constructor arguments and m_ofn. It checks the
 * driver's paths against the buffer size, the default extension, OFN_FILEMUSTEXIST and
 * OFN_OVERWRITEPROMPT, then stores them in paths_, which the Get accessors read.
 */
#include "platform/ui/common_dialogs.h"

#include "platform/ui/dialog.h"
#include "platform/ui/driver.h"
#include "platform/ui/resources.h"
#include "platform/win/files.h"
#include "platform/win/path.h"

namespace ui {
namespace {
std::wstring& appNameRef() {
  // Allocated once and never freed, so the name stays valid even during static destruction;
  // setAppName only replaces its contents.
  static auto* name = new std::wstring(L"Wk");
  return *name;
}
}  // namespace

void setAppName(const std::wstring& name) { appNameRef() = name; }
std::wstring appName() { return appNameRef(); }

}  // namespace ui

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  ui::MessageBoxRequest r;
  r.owner = owner;
  r.text = text != nullptr ? text : L"";
  r.caption = caption != nullptr ? caption : L"Error";
  r.type = type;
  // Only an owner that was enabled beforehand is disabled, so a box over an already disabled owner
  // leaves it disabled afterwards.
  const bool reenable = owner != nullptr && IsWindowEnabled(owner);
  const HWND previousFocus = GetFocus();
  if (reenable) EnableWindow(owner, FALSE);
  const int answer = ui::modalDriver().messageBox(r);
  // The owner may have been destroyed while the box was up, so IsWindow guards the re-enable; the
  // same check guards the focus restore below.
  if (reenable && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (IsWindow(previousFocus)) SetFocus(previousFocus);
  return answer;
}

int AfxMessageBox(LPCWSTR text, UINT type, UINT) {
  HWND owner = nullptr;
  const std::vector<HWND> modals = ui::modalDialogs();
  // The last of the modal dialogs owns the box; with none open, the main window does.
  if (!modals.empty()) owner = modals.back();
  else owner = ui::mainWindow();
  return MessageBoxW(owner, text, ui::appName().c_str(), type);
}

int AfxMessageBox(const std::wstring& text, UINT type, UINT helpId) { return AfxMessageBox(text.c_str(), type, helpId); }

int AfxMessageBox(UINT promptId, UINT type, UINT helpId) {
  std::wstring text;
  // A missing string still shows a box, with a placeholder such as "Text 1234" for prompt 1234.
  if (!ui::loadString(static_cast<int>(promptId), text)) text = L"Text " + std::to_wstring(promptId);
  return AfxMessageBox(text.c_str(), type, helpId);
}

int CWnd::MessageBox(LPCWSTR text, LPCWSTR caption, UINT type) {
  const std::wstring c = caption != nullptr ? caption : ui::appName();
  return MessageBoxW(m_hWnd, text, c.c_str(), type);
}

CFileDialog::CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension, LPCWSTR fileName, DWORD flags, LPCWSTR filter,
                         CWnd* parent)
    : open_(openFileDialog != FALSE),
      defaultExtension_(defaultExtension != nullptr ? defaultExtension : L""),
      fileName_(fileName != nullptr ? fileName : L""),
      filter_(filter != nullptr ? filter : L"") {
  m_ofn.Flags = flags;
  m_ofn.hwndOwner = parent != nullptr ? parent->m_hWnd : nullptr;
}

INT_PTR CFileDialog::DoModal() {
  ui::FileDialogRequest r;
  r.open = open_;
  // Multiple selection is honoured only for open dialogs, even if a save dialog carries
  // OFN_ALLOWMULTISELECT.
  r.multiSelect = open_ && (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
  r.owner = m_ofn.hwndOwner;
  if (r.owner == nullptr) {
    const std::vector<HWND> modals = ui::modalDialogs();
    r.owner = !modals.empty() ? modals.back() : ui::mainWindow();
  }
  r.title = m_ofn.lpstrTitle != nullptr ? m_ofn.lpstrTitle : (open_ ? L"Open" : L"Save As");
  r.filter = filter_;
  r.defaultExtension = defaultExtension_;
  r.initialFile = fileName_;
  r.initialFolder = m_ofn.lpstrInitialDir != nullptr ? m_ofn.lpstrInitialDir : L"";
  r.flags = m_ofn.Flags;
  // Cleared before the driver runs, so a cancelled or refused dialog never leaves paths from an
  // earlier run.
  paths_.clear();

  std::vector<std::wstring> chosen;
  const bool reenable = r.owner != nullptr && IsWindowEnabled(r.owner);
  if (reenable) EnableWindow(r.owner, FALSE);
  bool ok = ui::modalDriver().fileDialog(r, chosen);
  if (reenable && IsWindow(r.owner)) EnableWindow(r.owner, TRUE);
  if (!ok || chosen.empty()) return IDCANCEL;
  if (!r.multiSelect && chosen.size() > 1) chosen.resize(1);
  // The caller's buffer holds the names with a terminator each and a final one.
  std::size_t needed = 1;
  // One terminator per name plus the final one: two names of 5 and 7 characters need 1 + 6 + 8 =
  // 15, which is checked before any default extension is added.
  for (const std::wstring& p : chosen) needed += p.size() + 1;
  if (needed > m_ofn.nMaxFile) {
    ui::reportFailure(L"file dialog \"" + r.title + L"\": the chosen names need " + std::to_wstring(needed) +
                      L" characters, the buffer holds " + std::to_wstring(m_ofn.nMaxFile));
    return IDCANCEL;
  }

  for (std::wstring& p : chosen) {
    const std::wstring name = win::fileNameOf(p);
    // Only the file-name part is tested for a dot, so with extension "txt" the path C:\a.b\report
    // becomes C:\a.b\report.txt.
    if (!r.defaultExtension.empty() && name.find(L'.') == std::wstring::npos) p += L"." + r.defaultExtension;
  }
  if (open_ && (r.flags & OFN_FILEMUSTEXIST) != 0) {
    for (const std::wstring& p : chosen) {
      if (!win::fileExists(p)) {
        ui::reportFailure(L"open file dialog \"" + r.title + L"\": the file \"" + p + L"\" does not exist");
        return IDCANCEL;
      }
    }
  }
  // Only the first path is tested; any answer other than IDYES cancels, and paths_ stays empty.
  if (!open_ && (r.flags & OFN_OVERWRITEPROMPT) != 0 && win::fileExists(chosen.front())) {
    const std::wstring question = chosen.front() + L" already exists.\nDo you want to replace it?";
    if (MessageBoxW(r.owner, question.c_str(), r.title.c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return IDCANCEL;
  }
  paths_ = std::move(chosen);
  return IDOK;
}

std::wstring CFileDialog::GetPathName() const { return paths_.empty() ? std::wstring() : paths_.front(); }
std::wstring CFileDialog::GetFileName() const { return win::fileNameOf(GetPathName()); }
std::wstring CFileDialog::GetFileExt() const {
  const std::wstring name = GetFileName();
  const std::size_t dot = name.rfind(L'.');
  // The last dot splits the name: "archive.tar.gz" gives "gz" here and "archive.tar" as the title;
  // a name without a dot has an empty extension and is its own title.
  return dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1);
}
std::wstring CFileDialog::GetFileTitle() const {
  const std::wstring name = GetFileName();
  const std::size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}
