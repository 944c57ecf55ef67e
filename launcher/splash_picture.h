// The splash window's picture, bitmap 129 of the launcher's resources: our own artwork drawn in
// code at the splash window's size (360 x 220 dialog units, 540 x 358 pixels). Light behind the
// texts on the left, which are dark blue; a steel I-section with its bolts on the right.
#pragma once

#include "platform/ui/gdi.h"

namespace launcher {

inline constexpr const wchar_t* kLaunchResources = L"hdlaunch";
inline constexpr int IDB_SPLASH = 129;

ui::Image splashPicture();

}  // namespace launcher
