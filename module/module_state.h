// Module-wide state of Wk, alive while the module is loaded.
//
// gWkInstance is the module's own resource module (set by the attach step). gResourceOverride
// switches the window layer's resources to it; every launcher marked "switch" holds a
// GvTempResourceScope on it. gBitmap8134 / gBitmap8136 are the checked / unchecked pictures of
// check cells, loaded at the initialise message.
#pragma once

#include "platform/hdcore/resource_override.h"
#include "platform/ui/gdi.h"
#include "platform/win/types.h"

extern HINSTANCE gWkInstance;
extern GvTempResourceOverride gResourceOverride;
extern CBitmap gBitmap8134;
extern CBitmap gBitmap8136;

// The name of the module's resource module in the window layer.
inline constexpr const wchar_t* kWkResources = L"Wk";

// Resource numbers of the two check-cell pictures.
inline constexpr int kBitmapChecked = 8134;
inline constexpr int kBitmapUnchecked = 8136;
