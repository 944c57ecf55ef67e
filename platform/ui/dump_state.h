// What a window object adds to its own line of the text dump (dump.h).
//
// The dump sends kDumpStateMessage to every window that has an attached object (Create, Attach,
// SubclassWindow, DDX_Control), with lParam pointing at a std::wstring. An object that keeps state
// of its own - a control of an upper layer that subclasses a standard one - appends fields to that
// text, each starting with a blank (L" checks=[1,0]"), in the form of the dump's other fields. The
// class procedures ignore the message, so windows without such an object add nothing. The answer
// is not used.
#pragma once

#include <string>

#include "platform/ui/defs.h"

namespace ui {

inline constexpr UINT kDumpStateMessage = 0x03E0;

// The text an object appends to, from the message's lParam (null when there is none).
inline std::wstring* dumpStateText(LPARAM lParam) { return reinterpret_cast<std::wstring*>(lParam); }

}  // namespace ui
