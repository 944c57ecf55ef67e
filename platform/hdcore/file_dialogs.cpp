/*
 * Wraps the framework's file dialog for a single open or save and for an open with several files,
 * and checks a typed file name. fileNameProblem runs its checks in a fixed order and returns the
 * first message; deviceName is its last check. warnInvalidFileName shows that message. The dialogs
 * and the message box fall back to getDlgOwner when no owner is given.
 */
#include "platform/hdcore/file_dialogs.h"

#include <array>

#include "platform/hdcore/dialog_controls.h"
#include "platform/ui/common_dialogs.h"
#include "platform/win/text.h"

namespace {

CWnd* ownerOr(CWnd* owner) { return owner != nullptr ? owner : getDlgOwner(); }

// The device name `name` stands for (its part before the first dot, trailing blanks ignored), or
// an empty text when it is none.
std::wstring deviceName(const std::wstring& name) {
  // Only the part before the first dot counts, so "con.txt" gives "con". Without a dot, find
  // returns npos and substr takes the whole name.
  std::wstring base = name.substr(0, name.find(L'.'));
  while (!base.empty() && base.back() == L' ') base.pop_back();
  // Upper-cased so that any letter case matches the table. Example: "lpt1 .log" gives "lpt1 ",
  // then "lpt1" once the blank is dropped, then "LPT1".
  base = win::toUpper(base);
  static const std::array<const wchar_t*, 4> plain = {L"CON", L"PRN", L"AUX", L"NUL"};
  for (const wchar_t* device : plain) {
    if (base == device) return base;
  }
  // COM and LPT count only with exactly one digit from 1 to 9, so "COM0" and "COM10" are not
  // devices.
  if (base.size() == 4 && (base.starts_with(L"COM") || base.starts_with(L"LPT")) && base[3] >= L'1' &&
      base[3] <= L'9') {
    return base;
  }
  return {};
}

// What is wrong with a file name, for the user; empty when nothing is.
std::wstring fileNameProblem(const std::wstring& name) {
  // The later checks call back(), which needs a name that is not empty; this test comes first for
  // that reason.
  if (name.empty()) return L"The file name is empty.";
  const std::wstring quoted = L"\"" + name + L"\"";
  if (name == L"." || name == L"..") return quoted + L" is not a valid file name.";
  for (const wchar_t c : name) {
    // Control characters are checked over the whole name before the reserved characters. A name
    // holding both is reported for the control character.
    if (c < 0x20) {
      return L"The file name contains a control character (code " + std::to_wstring(static_cast<int>(c)) +
             L"), which file names cannot contain.";
    }
  }
  for (const wchar_t c : name) {
    if (std::wstring_view(L"<>:\"/\\|?*").find(c) != std::wstring_view::npos) {
      return L"The file name " + quoted + L" contains the character " + std::wstring(1, c) +
             L", which file names cannot contain.";
    }
  }
  if (name.back() == L'.') return L"The file name " + quoted + L" ends with a dot.";
  if (name.back() == L' ') return L"The file name " + quoted + L" ends with a blank.";
  const std::wstring device = deviceName(name);
  // Example: "aux.txt" is reported as the device AUX.
  if (!device.empty()) return quoted + L" is the name of a device (" + device + L") and cannot be a file name.";
  return {};
}

}  // namespace

bool DlgOpenSave(bool open, const Hd_String& title, const Hd_String& filter, const Hd_String& defaultExt,
                 const Hd_String& initialFolder, const Hd_String& initialFile, Hd_String& path, CWnd* owner) {
  // Open needs the file to exist and save asks before overwriting. Both need an existing folder
  // and hide the read-only box.
  const DWORD flags = open ? OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST
                           : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
  CFileDialog dialog(open ? TRUE : FALSE, defaultExt.c_str(), initialFile.c_str(), flags, filter.c_str(),
                     ownerOr(owner));
  // An empty title or folder becomes a null pointer, which leaves the dialog its own default.
  dialog.m_ofn.lpstrTitle = title.isEmpty() ? nullptr : title.c_str();
  dialog.m_ofn.lpstrInitialDir = initialFolder.isEmpty() ? nullptr : initialFolder.c_str();
  if (dialog.DoModal() != IDOK) return false;
  // `path` is written only on OK, so Cancel leaves it untouched.
  path = dialog.GetPathName();
  return true;
}

bool DlgOpenMulti(const Hd_String& title, const Hd_String& filter, const Hd_String& defaultExt,
                  const Hd_String& initialFolder, Hd_StringArray& paths, CWnd* owner) {
  CFileDialog dialog(TRUE, defaultExt.c_str(), nullptr,
                     OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_EXPLORER,
                     filter.c_str(), ownerOr(owner));
  dialog.m_ofn.lpstrTitle = title.isEmpty() ? nullptr : title.c_str();
  dialog.m_ofn.lpstrInitialDir = initialFolder.isEmpty() ? nullptr : initialFolder.c_str();
  // Room for many long names: the default buffer of one name would refuse a larger choice.
  dialog.m_ofn.nMaxFile = 64 * 1024;
  if (dialog.DoModal() != IDOK) return false;
  // The paths are collected in a local array and assigned in one step, so `paths` changes only on
  // OK.
  Hd_StringArray chosen;
  for (const std::wstring& p : dialog.GetPathNames()) chosen.append(Hd_String(p));
  paths = chosen;
  return true;
}

bool warnInvalidFileName(const Hd_String& name) {
  const std::wstring problem = fileNameProblem(name.str());
  if (problem.empty()) return false;
  // The box is owned by the dialog owner's window, or by no window when getDlgOwner gives null.
  const CWnd* owner = getDlgOwner();
  MessageBoxW(owner != nullptr ? owner->m_hWnd : nullptr, problem.c_str(), ui::appName().c_str(),
              MB_OK | MB_ICONEXCLAMATION);
  return true;
}
