/*
 * Builds dialog templates in code for message boxes, file choosers and picks in the drawing, adds
 * each to the "Screen" resource module, and runs it modally through a small CDialog subclass.
 * runMessageBoxDialog measures the text to size the box and lays out one button per answer, while
 * runFileDialog and runPickDialog use fixed layouts. All three go through runBuiltin, which
 * numbers each template by nesting depth so that a dialog opened from inside another gets a
 * different number. The answer rules (answersOf, defaultAnswerOf, escapeAnswerOf) are used both to
 * lay out the buttons and by the dialog's key handling.
 */
#include "platform/ui/screen/builtin_dialogs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/ui/common_dialogs.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/resources.h"
#include "platform/win/path.h"
#include "platform/win/text.h"

namespace ui::screen {
namespace {

// Resource module that gets every template here and is made current while a dialog runs.
constexpr wchar_t kModule[] = L"Screen";
constexpr int kMargin = 7;  // dialog units
constexpr int kButtonWidth = 50, kButtonHeight = 14, kButtonGap = 4;
// The wrap width cap is in pixels and is turned into dialog units only after clamping.
constexpr int kMaxTextPixels = 480;

// Pixels to horizontal dialog units, rounded to nearest: 480 pixels gives (1920 + 5) / 6 = 320
// units.
int toUnitsX(int pixels) { return (pixels * 4 + 5) / 6; }
// Pixels to vertical dialog units, rounded to nearest: 26 pixels gives (208 + 12) / 13 = 16 units.
int toUnitsY(int pixels) { return (pixels * 8 + 12) / 13; }

// Builtin dialogs may nest (a message box from a file dialog): each open one has its own number.
int gDepth = 0;

// Registers the template under the next free number and runs `make(number)`'s dialog modally.
template <typename Dialog, typename... Args>
int runBuiltin(ui::DialogTemplate t, Args&&... args) {
  // The number comes from the depth, so a dialog opened again at the same depth is added again
  // under the same number.
  t.id = kFirstBuiltinTemplate + gDepth;
  resourceModule(kModule).addTemplate(t);
  ResourceScope scope(kModule);
  // Depth rises before the dialog runs, so any builtin dialog opened from inside it takes the next
  // number.
  ++gDepth;
  Dialog dialog(static_cast<UINT>(t.id), std::forward<Args>(args)...);
  const int result = static_cast<int>(dialog.DoModal());
  --gDepth;
  return result;
}

// A handle that is not a live window gives no owner.
CWnd* ownerOf(HWND owner) { return IsWindow(owner) ? CWnd::FromHandle(owner) : nullptr; }

DWORD dialogStyle() { return WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER; }

// Every way this dialog ends itself gives one of answersOf(r_): a click on an answer button, Enter
// as the default answer, or Escape as the escape answer.
class MessageBoxDialog : public CDialog {
 public:
  MessageBoxDialog(UINT id, const MessageBoxRequest& r) : CDialog(id, ownerOf(r.owner)), r_(r) {}

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // Each button's id is its answer, so the default answer's id finds its button. Returning FALSE
    // keeps the focus set here.
    if (CWnd* b = GetDlgItem(defaultAnswerOf(r_)); b != nullptr && b->m_hWnd != nullptr) b->SetFocus();
    return FALSE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const int id = LOWORD(wParam);
    const std::vector<int> answers = answersOf(r_);
    // Only clicks on answer buttons end the box here. Other commands go to CDialog, where an IDOK
    // or IDCANCEL that is not an answer reaches OnOK or OnCancel.
    if (HIWORD(wParam) == BN_CLICKED && std::find(answers.begin(), answers.end(), id) != answers.end()) {
      EndDialog(id);
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
  // An IDOK that is not an answer's click ends with the default answer, for example IDNO for
  // MB_YESNO | MB_DEFBUTTON2.
  void OnOK() override { EndDialog(defaultAnswerOf(r_)); }
  // Escape and the close box end with the escape answer.
  void OnCancel() override { EndDialog(escapeAnswerOf(r_)); }

 private:
  // A copy of the request. Its answer rules are read again on each command.
  MessageBoxRequest r_;
};

// Has no owner, and writes the field's text to the caller's string only on OK. Cancel leaves the
// string unchanged.
class PickDialog : public CDialog {
 public:
  // Control id of the answer field. runPickDialog gives the edit control this id.
  static constexpr int kAnswer = 100;
  PickDialog(UINT id, std::wstring& answer) : CDialog(id, nullptr), answer_(answer) {}

 protected:
  void OnOK() override {
    GetDlgItemText(kAnswer, answer_);
    EndDialog(IDOK);
  }

 private:
  // Refers to runPickDialog's local string, which outlives the modal run.
  std::wstring& answer_;
};

// --- file dialog ---

constexpr int IDC_FOLDER = 100, IDC_LIST = 101, IDC_NAME = 102, IDC_TYPE = 103;

// Trailing separators are stripped before folderOf runs. When folderOf returns nothing, the input
// comes back unchanged, and fill takes an unchanged result to mean there is no parent.
std::wstring parentFolder(const std::wstring& folder) {
  std::wstring f = folder;
  while (!f.empty() && win::isSeparator(f.back())) f.pop_back();
  const std::wstring up = win::folderOf(f);
  return up.empty() ? folder : up;
}

// Only the second character is checked for a colon, so "C:name" also counts as absolute. A leading
// separator counts too.
bool isAbsolute(const std::wstring& path) {
  return (path.size() >= 2 && path[1] == L':') || (!path.empty() && win::isSeparator(path.front()));
}

// Lists folder_ in IDC_LIST, with entries_ holding row for row what the list box shows. The chosen
// path is written to paths_ only when OK succeeds.
class FileDialog : public CDialog {
 public:
  // The filter is parsed once. The type combo is filled from filters_ in the same order, so a
  // combo index is also a filters_ index.
  FileDialog(UINT id, const FileDialogRequest& r, std::vector<std::wstring>& paths)
      : CDialog(id, ownerOf(r.owner)), r_(r), paths_(paths), filters_(parseFileFilter(r.filter)) {}

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    folder_ = r_.initialFolder;
    std::wstring name = r_.initialFile;
    // An absolute initial file gives the folder when none was given, and is then cut down to its
    // name. A relative name is shown as typed.
    if (!name.empty() && isAbsolute(name)) {
      if (folder_.empty()) folder_ = win::folderOf(name);
      name = win::fileNameOf(name);
    }
    // With no folder from the request or the file, the process's current directory is listed.
    if (folder_.empty()) folder_ = win::fromHost(std::filesystem::current_path());
    // folder_ always gets a trailing separator here and in open, so fill's ".." test compares
    // paths of the same form.
    folder_ = win::withTrailingSeparator(folder_);
    auto* types = static_cast<CComboBox*>(GetDlgItem(IDC_TYPE));
    for (const FileFilter& f : filters_) types->AddString(f.description.c_str());
    // With no filters, nothing is selected and fill lists files with "*.*".
    if (!filters_.empty()) types->SetCurSel(0);
    SetDlgItemText(IDC_NAME, name);
    // fill must come after the type is selected, because it reads the combo's selection.
    fill();
    GetDlgItem(IDC_NAME)->SetFocus();
    return FALSE;
  }

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_LIST && code == LBN_SELCHANGE) {
      const int i = static_cast<int>(SendDlgItemMessage(IDC_LIST, LB_GETCURSEL));
      // Selecting a file copies its name to the name field. Selecting a folder leaves the field
      // alone.
      if (i >= 0 && static_cast<std::size_t>(i) < entries_.size() && !entries_[static_cast<std::size_t>(i)].folder) {
        SetDlgItemText(IDC_NAME, entries_[static_cast<std::size_t>(i)].name);
      }
      return TRUE;
    }
    if (id == IDC_LIST && code == LBN_DBLCLK) {
      const int i = static_cast<int>(SendDlgItemMessage(IDC_LIST, LB_GETCURSEL));
      if (i >= 0 && static_cast<std::size_t>(i) < entries_.size()) {
        // Copied because open calls fill, which clears entries_ while the entry is still in use.
        const Entry e = entries_[static_cast<std::size_t>(i)];
        // A double-clicked folder opens, with ".." going to the parent. A double-clicked file goes
        // through the same checks as OK.
        if (e.folder) open(e.name == L".." ? parentFolder(folder_) : win::joinPath(folder_, e.name));
        else OnOK();
      }
      return TRUE;
    }
    // A new file type filters the current folder again.
    if (id == IDC_TYPE && code == CBN_SELCHANGE) {
      fill();
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }

  // Resolves the name field in this order: an empty name opens the selected folder, ".." goes up,
  // and a directory opens. Otherwise the default extension is added, the must-exist check runs,
  // and the path becomes the one result.
  void OnOK() override {
    std::wstring name;
    GetDlgItemText(IDC_NAME, name);
    // An empty name opens a selected folder row. With a file row or nothing selected, the dialog
    // just stays open.
    if (name.empty()) {
      const int i = static_cast<int>(SendDlgItemMessage(IDC_LIST, LB_GETCURSEL));
      if (i >= 0 && static_cast<std::size_t>(i) < entries_.size() && entries_[static_cast<std::size_t>(i)].folder) {
        // Copied for the same reason as in the double-click case: open rebuilds entries_.
        const Entry e = entries_[static_cast<std::size_t>(i)];
        open(e.name == L".." ? parentFolder(folder_) : win::joinPath(folder_, e.name));
      }
      return;
    }
    if (name == L"..") {
      open(parentFolder(folder_));
      return;
    }
    // A relative name is joined to the listed folder. An absolute name is used as typed.
    std::wstring path = isAbsolute(name) ? name : win::joinPath(folder_, name);
    std::error_code ec;
    // A typed directory opens instead of being returned. A failed check gives false, so the path
    // is handled as a file.
    if (std::filesystem::is_directory(win::toHost(path), ec)) {
      open(path);
      return;
    }
    // Only the file name is checked for a dot. So "notes" with default "txt" becomes "notes.txt",
    // while "v1.2" is left unchanged.
    if (win::fileNameOf(path).find(L'.') == std::wstring::npos && !r_.defaultExtension.empty()) {
      path += L"." + r_.defaultExtension;
    }
    // Only Open with OFN_FILEMUSTEXIST checks that the file exists, and it checks after the
    // extension is added. On failure the dialog stays open for another try.
    if (r_.open && (r_.flags & OFN_FILEMUSTEXIST) != 0 && !std::filesystem::exists(win::toHost(path), ec)) {
      ::MessageBoxW(m_hWnd, (path + L"\nFile not found.\nCheck the file name and try again.").c_str(),
                    r_.title.empty() ? L"Open" : r_.title.c_str(), MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    // Exactly one path is returned, whatever the flags.
    paths_ = {path};
    EndDialog(IDOK);
  }

 private:
  // One list row: a name as found on disk, or ".." for the parent. Folder rows are shown in
  // brackets.
  struct Entry {
    std::wstring name;
    bool folder = false;
  };

  // Clears the name field, so a name typed for the old folder is not resolved against the new one.
  void open(const std::wstring& folder) {
    folder_ = win::withTrailingSeparator(folder);
    SetDlgItemText(IDC_NAME, L"");
    fill();
  }

  // Lists folder_ with the selected filter's patterns, or "*.*" when none is selected. Folders are
  // listed whatever the filter. An entry whose kind can't be read is tested as a file. An error
  // opening or stepping the folder ends the listing with what has been read so far.
  void fill() {
    SetDlgItemText(IDC_FOLDER, folder_);
    std::vector<std::wstring> patterns{L"*.*"};
    const int type = static_cast<int>(SendDlgItemMessage(IDC_TYPE, CB_GETCURSEL));
    if (type >= 0 && static_cast<std::size_t>(type) < filters_.size()) patterns = filters_[static_cast<std::size_t>(type)].patterns;
    std::vector<std::wstring> folders, files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(win::toHost(folder_), ec), end; !ec && it != end; it.increment(ec)) {
      const std::wstring name = win::fromUtf8(it->path().filename().string());
      std::error_code kind;
      if (it->is_directory(kind)) {
        folders.push_back(name);
      } else if (std::any_of(patterns.begin(), patterns.end(), [&](const std::wstring& p) { return matchesPattern(name, p); })) {
        files.push_back(name);
      }
    }
    // Sorted without regard to case. Folders and files are sorted apart, so every folder comes
    // before every file.
    const auto byName = [](const std::wstring& a, const std::wstring& b) { return win::compareIgnoreCase(a, b) < 0; };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    // entries_ and the list box are rebuilt together by add. The list box has no sort style, so
    // row i stays entries_[i].
    entries_.clear();
    SendDlgItemMessage(IDC_LIST, LB_RESETCONTENT);
    const auto add = [this](const std::wstring& name, bool folder) {
      entries_.push_back(Entry{name, folder});
      const std::wstring shown = folder ? L"[" + name + L"]" : name;
      SendDlgItemMessage(IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    };
    // ".." is offered only where parentFolder finds a different folder.
    if (parentFolder(folder_) != folder_) add(L"..", true);
    for (const auto& f : folders) add(f, true);
    for (const auto& f : files) add(f, false);
  }

  FileDialogRequest r_;
  std::vector<std::wstring>& paths_;
  std::vector<FileFilter> filters_;
  std::vector<Entry> entries_;
  std::wstring folder_;
};

}  // namespace

// Answers in button order for the MB_TYPEMASK bits. Any other type, MB_OK included, gives OK
// alone.
std::vector<int> answersOf(const MessageBoxRequest& r) {
  switch (r.type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

int defaultAnswerOf(const MessageBoxRequest& r) {
  const std::vector<int> a = answersOf(r);
  // MB_DEFBUTTONn sits in bits 8 to 11, so the shift gives a zero-based index. MB_DEFBUTTON2 on
  // MB_YESNO gives 1, which is IDNO. An index past the buttons falls back to the first answer.
  const std::size_t index = (r.type & MB_DEFMASK) >> 8;
  return index < a.size() ? a[index] : a.front();
}

int escapeAnswerOf(const MessageBoxRequest& r) {
  const std::vector<int> a = answersOf(r);
  // Cancel comes before No, so MB_YESNOCANCEL escapes with Cancel and MB_YESNO with No.
  // MB_ABORTRETRYIGNORE has neither and gives Abort.
  for (int wanted : {IDCANCEL, IDNO}) {
    if (std::find(a.begin(), a.end(), wanted) != a.end()) return wanted;
  }
  return a.front();
}

std::wstring answerLabel(int answer) {
  switch (answer) {
    case IDOK: return L"OK";
    case IDCANCEL: return L"Cancel";
    case IDABORT: return L"&Abort";
    case IDRETRY: return L"&Retry";
    case IDIGNORE: return L"&Ignore";
    case IDYES: return L"&Yes";
    case IDNO: return L"&No";
    default: return L"?";
  }
}

// Splits on '|' into alternating descriptions and pattern lists. "Text|*.txt; *.csv||" gives the
// parts "Text", "*.txt; *.csv" and "", which make one filter with "*.txt" and "*.csv". An empty
// description stops parsing, and a description with no patterns is skipped.
std::vector<FileFilter> parseFileFilter(const std::wstring& filter) {
  std::vector<std::wstring> parts;
  std::wstring part;
  for (wchar_t c : filter) {
    if (c == L'|') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  // A last part with no closing '|' still counts, but an empty one does not.
  if (!part.empty()) parts.push_back(part);
  std::vector<FileFilter> out;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) break;  // the closing "||"
    FileFilter f{parts[i], {}};
    std::wstring p;
    // The appended ';' flushes the last pattern. Spaces are dropped anywhere in a pattern.
    for (wchar_t c : parts[i + 1] + L";") {
      if (c == L';') {
        if (!p.empty()) f.patterns.push_back(p);
        p.clear();
      } else if (c != L' ') {
        p += c;
      }
    }
    if (!f.patterns.empty()) out.push_back(std::move(f));
  }
  return out;
}

bool matchesPattern(const std::wstring& name, const std::wstring& pattern) {
  // "*.*" is every file, with an extension or without.
  if (pattern == L"*.*" || pattern == L"*") return true;
  return win::wildcardMatch(pattern, name, true);
}

// Sizes the box from its text. Lines split at '\n' with '\r' dropped, and each is measured in the
// GUI font. The wrap width is the widest line plus 6, clamped to 120..480 pixels.
int runMessageBoxDialog(const MessageBoxRequest& r) {
  const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const int lineHeight = charCell(font).cy;
  // Wrapped text: the widest line up to the limit, each paragraph as many lines as it needs.
  int widest = 0;
  std::vector<int> widths;
  std::wstring line;
  for (wchar_t c : r.text + L"\n") {
    if (c == L'\n') {
      widths.push_back(textExtent(font, line).cx);
      widest = std::max(widest, widths.back());
      line.clear();
    } else if (c != L'\r') {
      line += c;
    }
  }
  const std::vector<int> answers = answersOf(r);
  // The buttons span n widths and n - 1 gaps: three answers give 3 * 54 - 4 = 158 units.
  const int buttonsUnits = static_cast<int>(answers.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
  const int textPixels = std::clamp(widest + 6, 120, kMaxTextPixels);
  int lines = 0;
  // Each line takes as many rows as its width needs. At 480 pixels a 1000-pixel line takes (1000 +
  // 479) / 480 = 3 rows, and an empty line still takes 1.
  for (int w : widths) lines += std::max(1, (w + textPixels - 1) / textPixels);
  // The text area is at least as wide as the button row, so the buttons fit inside the margins.
  const int textUnitsX = std::max(toUnitsX(textPixels), buttonsUnits);
  const int textUnitsY = toUnitsY(lines * lineHeight);
  ui::DialogTemplate t;
  t.style = dialogStyle();
  t.caption = r.caption;
  t.cx = textUnitsX + 2 * kMargin;
  // With 16 units of text: 7 + 16 + 7 + 14 + 7 = 51 units.
  t.cy = kMargin + textUnitsY + kMargin + kButtonHeight + kMargin;
  t.items.push_back(ui::ltext(IDC_STATIC, r.text, kMargin, kMargin, textUnitsX, textUnitsY));
  // The buttons are right-aligned, and the row starts buttonsUnits before the right margin.
  int x = t.cx - kMargin - buttonsUnits;
  for (int a : answers) {
    const int y = t.cy - kMargin - kButtonHeight;
    // Each button's id is its answer. Only the default answer gets the default-button style.
    t.items.push_back(a == defaultAnswerOf(r) ? ui::defPushButton(a, answerLabel(a), x, y, kButtonWidth, kButtonHeight)
                                             : ui::pushButton(a, answerLabel(a), x, y, kButtonWidth, kButtonHeight));
    x += kButtonWidth + kButtonGap;
  }
  const int result = runBuiltin<MessageBoxDialog>(t, r);
  // A result of 0 or below is reported as the escape answer.
  return result > 0 ? result : escapeAnswerOf(r);
}

// Replaces paths only when OK ended the dialog with a path. On cancel, paths is left unchanged.
bool runFileDialog(const FileDialogRequest& r, std::vector<std::wstring>& paths) {
  ui::DialogTemplate t;
  t.style = dialogStyle();
  t.caption = !r.title.empty() ? r.title : (r.open ? L"Open" : L"Save As");
  t.cx = 280;
  t.cy = 200;
  // These ids are the IDC_ constants FileDialog reads. The folder field is read-only and only
  // shows folder_.
  t.items = {ui::ltext(IDC_STATIC, L"Look in:", 7, 9, 56, 8),
             ui::editText(IDC_FOLDER, 65, 7, 208, 12, ES_AUTOHSCROLL | ES_READONLY),
             ui::listBox(IDC_LIST, 7, 24, 266, 110, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL),
             ui::ltext(IDC_STATIC, L"File name:", 7, 142, 56, 8),
             ui::editText(IDC_NAME, 65, 140, 208, 12),
             ui::ltext(IDC_STATIC, L"Files of type:", 7, 160, 56, 8),
             ui::comboBox(IDC_TYPE, 65, 158, 208, 60, CBS_DROPDOWNLIST | WS_VSCROLL),
             ui::defPushButton(IDOK, r.open ? L"&Open" : L"&Save", 169, 179, 50, 14),
             ui::pushButton(IDCANCEL, L"Cancel", 223, 179, 50, 14)};
  std::vector<std::wstring> chosen;
  if (runBuiltin<FileDialog>(t, r, chosen) != IDOK || chosen.empty()) return false;
  paths = chosen;
  return true;
}

// Writes answer only on OK, so a cancelled pick leaves the caller's string as it was.
bool runPickDialog(const PickRequest& r, std::wstring& answer) {
  ui::DialogTemplate t;
  t.style = dialogStyle();
  t.caption = L"Pick in the drawing: " + r.kind;
  t.cx = 220;
  t.cy = 70;
  t.items = {ui::ltext(IDC_STATIC, r.prompt, 7, 7, 206, 16),
             ui::editText(PickDialog::kAnswer, 7, 27, 206, 12),
             ui::defPushButton(IDOK, L"OK", 109, 49, 50, 14),
             ui::pushButton(IDCANCEL, L"Cancel", 163, 49, 50, 14)};
  std::wstring text;
  if (runBuiltin<PickDialog>(t, text) != IDOK) return false;
  answer = text;
  return true;
}

}  // namespace ui::screen
