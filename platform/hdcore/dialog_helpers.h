// The core's helpers for dialogs in one include: remembered sizes and switches
// (dialog_settings.h), control helpers and the owner of core dialogs (dialog_controls.h), file
// dialogs and the file-name check (file_dialogs.h), the information dialog (info_dialog.h) and the
// two resizers (resizer.h, gv_resizer.h). Each header states its contracts.
#pragma once

#include "platform/hdcore/dialog_controls.h"
#include "platform/hdcore/dialog_settings.h"
#include "platform/hdcore/file_dialogs.h"
#include "platform/hdcore/gv_resizer.h"
#include "platform/hdcore/info_dialog.h"
#include "platform/hdcore/resizer.h"
