// The core's information dialog: a text too long for a message box (a report, a list of
// problems), shown read-only with a button that closes it.
//
// ExportStartDlgInfo(data) runs it modally, owned by getDlgOwner() (dialog_controls.h), and
// gives the DoModal result: IDOK from its button or Enter, IDCANCEL from Escape or the close box,
// -1 when it could not be made. It shows `caption` in the title bar (empty: "Information"),
// `text` in a read-only multi-line edit with a vertical scroll bar (line breaks "\n", "\r" and
// "\r\n" all break lines), and one button, IDOK, with `buttonText` (empty: the text numbered 1
// of the language tables, "OK"). The button has the focus, so the text is not selected.
//
// The template is the core's own: number 30001 (hd::kInfoDialogTemplate) in the resource module
// "hdcore", looked up there first whatever module is current; the edit is control 1000
// (hd::kInfoDialogTextId).
#pragma once

#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_string.h"

struct DlgInfoData {
  Hd_String caption;
  Hd_String text;
  Hd_String buttonText;
};

HDCORE_API int ExportStartDlgInfo(DlgInfoData& data);

namespace hd {
inline constexpr int kInfoDialogTemplate = 30001;
inline constexpr int kInfoDialogTextId = 1000;
}  // namespace hd
