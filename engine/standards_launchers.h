// The exported entries of the standards evaluation.
//
// StartDlgStandardsWk evaluates a record in a hidden standards dialog taken from the pool
// gWkDlgsMgr (a child sheet called during the evaluation takes a second one). On success the
// dialog's record (the variable cells with their final values) is copied back into the caller's
// record; on failure the caller's record is unchanged. False also when no dialog can be made.
//
// StartDlgStandardsWktest evaluates a fixed test record in cell mode: the sheet
// "c:\a\a\a\test.gvs" with Input Column = IPE-200, Input Thickness = 10, Output Width = 212 and
// Output Length = 356.

#pragma once

#include "engine/standards_data.h"
#include "module/export.h"

WK_API bool StartDlgStandardsWk(GvDlgStandardsData& data);
WK_API bool StartDlgStandardsWktest();
