// Message boxes and the common file dialogs. Both block like modal dialogs; their answers come
// from the modal driver (driver.h): the scripted user in tests, the unattended user in the host.
//
// File dialogs: the filter is "Description|*.ext|...|" ('|' separated pairs). An answer without an
// extension gets the default extension. An open dialog with OFN_FILEMUSTEXIST refuses a path that
// does not exist (reported as a failure; the dialog is cancelled). A save dialog with
// OFN_OVERWRITEPROMPT asks "<path> already exists.\nDo you want to replace it?" (Yes/No,
// exclamation) for an existing file; No cancels the dialog. Names that do not fit the caller's
// buffer (m_ofn.nMaxFile characters, 2048 by default) fail as on the desktop: Cancel, reported.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/export.h"
#include "platform/ui/window.h"

namespace ui {
// The caption of AfxMessageBox boxes (the application's name).
PLATUI_API void setAppName(const std::wstring& name);
PLATUI_API std::wstring appName();
}  // namespace ui

PLATUI_API int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
inline int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  return MessageBoxW(owner, text, caption, type);
}
PLATUI_API int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);
PLATUI_API int AfxMessageBox(const std::wstring& text, UINT type = MB_OK, UINT helpId = 0);
// The prompt from the string tables of the resource modules.
PLATUI_API int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = 0);

struct OPENFILENAMEW {
  HWND hwndOwner = nullptr;
  LPCWSTR lpstrTitle = nullptr;
  LPCWSTR lpstrInitialDir = nullptr;
  DWORD Flags = 0;
  DWORD nMaxFile = 2048;
};

class PLATUI_API CFileDialog {
 public:
  CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension = nullptr, LPCWSTR fileName = nullptr,
              DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR filter = nullptr, CWnd* parent = nullptr);
  virtual ~CFileDialog() = default;
  virtual INT_PTR DoModal();

  std::wstring GetPathName() const;  // the first chosen path
  std::wstring GetFileName() const;
  std::wstring GetFileExt() const;
  std::wstring GetFileTitle() const;
  const std::vector<std::wstring>& GetPathNames() const { return paths_; }

  OPENFILENAMEW m_ofn;

 private:
  bool open_;
  std::wstring defaultExtension_;
  std::wstring fileName_;
  std::wstring filter_;
  std::vector<std::wstring> paths_;
};
