// The launcher pattern every exported dialog launcher follows: hold a resource scope when the
// launcher switches, construct the dialog, copy the caller's record into the dialog's own copy
// with the record's assignment, run it modally, copy the dialog's copy back only on IDOK, and
// report whether the dialog ended with IDOK.
//
// A dialog used with it exposes its copy as `record()`. A launcher is then one line:
//
//   bool StartDlgGrid(GvGridDlgData& data) { return runRecordDialog<CDlgGrid>(data, kSwitch); }
#pragma once

#include <optional>
#include <utility>

#include "module/resource_scope.h"
#include "platform/ui/defs.h"

enum LauncherResources { kNoSwitch = 0, kSwitch = 1 };

template <typename Dialog, typename Record, typename... Args>
bool runRecordDialog(Record& record, LauncherResources resources, Args&&... dialogArgs) {
  std::optional<GvTempResourceScope> scope;
  if (resources == kSwitch) scope.emplace();
  Dialog dialog(std::forward<Args>(dialogArgs)...);
  dialog.record() = record;
  const bool ok = dialog.DoModal() == IDOK;
  if (ok) record = dialog.record();
  return ok;
}
