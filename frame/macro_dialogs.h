// The modeless macro dialogs and their launchers.
//
// gMacroDlgs is the table of open modeless macro dialogs; an empty slot holds null and a
// dialog's index is the slot by which the core module addresses it. A slot is reused once free
// and the table only shrinks from its end. A dialog whose record is busy (the core is working on
// it) is not closed at once: a 50 ms thread timer closes it later (gMacroDlgCloseTimers holds the
// pending (timer id, slot) pairs).
#pragma once

#include "module/export.h"
#include "platform/cad/ac_array.h"
#include "platform/hdcore/macro_records.h"
#include "platform/win/types.h"

class CDlgMacro;

struct GvMacroDlgCloseTimer {
  UINT_PTR timerId = 0;
  int slot = -1;
  bool operator==(const GvMacroDlgCloseTimer& o) const { return timerId == o.timerId && slot == o.slot; }
};

extern AcArray<CDlgMacro*> gMacroDlgs;
extern AcArray<GvMacroDlgCloseTimer> gMacroDlgCloseTimers;

// Modal macro dialog: the record goes in and is copied back when the dialog closes, whatever
// the result.
WK_API void StartDlgMacro(MacroData& data);
// Opens a modeless macro dialog in the highest free slot (or a new one at the end); gives the
// focus back to the main window unless keepFocus. False when the dialog cannot be made.
WK_API bool StartDlgMacroModeless(bool keepFocus, MacroData& data, int& slot);
// Copies the open dialog's current record out; false for an invalid or empty slot.
WK_API bool GetDlgMacroData(int slot, MacroData& data);
// Closes the dialog of a slot (deferred by 50 ms while its record is busy).
WK_API bool EndDlgMacroModeless(int slot);
// Ends every modeless macro dialog, from the last slot down.
WK_API void DestroyAllMacroDlgs();
