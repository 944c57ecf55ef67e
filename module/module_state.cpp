/*
 * Storage for the module-wide globals declared in module_state.h.
 */
#include "module/module_state.h"

HINSTANCE gWkInstance = nullptr;
GvTempResourceOverride gResourceOverride;
CBitmap gBitmap8134;
CBitmap gBitmap8136;
