// Everything of the window layer that dialog code uses, in one include.
#pragma once

#include "platform/ui/bitmap_file.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/controls.h"
#include "platform/ui/defs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/driver.h"
#include "platform/ui/dump.h"
#include "platform/ui/gdi.h"
#include "platform/ui/geometry.h"
#include "platform/ui/listview.h"
#include "platform/ui/menu.h"
#include "platform/ui/paint.h"
#include "platform/ui/resources.h"
#include "platform/ui/tracker.h"
#include "platform/ui/window.h"
