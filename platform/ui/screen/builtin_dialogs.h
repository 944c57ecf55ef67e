// The dialogs the screen user shows for the layer's own questions: message boxes, file dialogs
// and picks in the drawing. Each is a dialog of the tree made from a template built for the
// question (resource module "Screen", numbers from kFirstBuiltinTemplate on) and run with DoModal,
// so it is shown, read and answered on screen like any other modal dialog.
//
// - Message box: the text (wrapped, at most 480 pixels wide), one push button per answer, left to
//   right, the default answer's button default and focused; Escape and closing give the escape
//   answer (Cancel, else No, else OK).
// - File dialog: the folder, its sub-folders ("[name]", ".." first) and the files the chosen filter
//   matches, the file name and the filter. A double click or OK on a folder opens it; OK takes the
//   typed or chosen name (relative to the folder, the default extension added to a name without
//   one). Opening with OFN_FILEMUSTEXIST refuses a missing file with a message box and stays open.
//   One file is chosen even with OFN_ALLOWMULTISELECT.
// - Pick: the prompt and a field; OK gives the field's text (what the CAD layer reads: "x,y,z" for
//   a point, a handle or name for an object), Cancel cancels the pick.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/driver.h"
#include "platform/ui/screen/export.h"

namespace ui::screen {

inline constexpr int kFirstBuiltinTemplate = 0x7F00;

int runMessageBoxDialog(const MessageBoxRequest& request);
bool runFileDialog(const FileDialogRequest& request, std::vector<std::wstring>& paths);
bool runPickDialog(const PickRequest& request, std::wstring& answer);

// A message box's answers left to right, its default answer and the answer of closing it (the
// rules of the layer's message boxes: MB_DEFBUTTONn, else the first; Cancel, else No, else OK).
PLATUISCREEN_API std::vector<int> answersOf(const MessageBoxRequest& request);
PLATUISCREEN_API int defaultAnswerOf(const MessageBoxRequest& request);
PLATUISCREEN_API int escapeAnswerOf(const MessageBoxRequest& request);
// The button label of a message box answer ("OK", "Cancel", "&Yes" ...).
PLATUISCREEN_API std::wstring answerLabel(int answer);
// "Text files|*.txt;*.csv|All files|*.*||" -> pairs of description and patterns.
struct FileFilter {
  std::wstring description;
  std::vector<std::wstring> patterns;  // "*.txt", "*.*"
};
PLATUISCREEN_API std::vector<FileFilter> parseFileFilter(const std::wstring& filter);
// Whether a file name matches a pattern ("*", "*.*", "*.ext", "name.*", exact), ignoring case.
PLATUISCREEN_API bool matchesPattern(const std::wstring& name, const std::wstring& pattern);

}  // namespace ui::screen
