/*
 * Keeps both folders ending in a separator; hdDir falls back to libDir while no product folder has
 * been set.
 */
#include "platform/hdcore/settings.h"

#include "platform/win/path.h"

Hd_Settings gSettings;

void Hd_Settings::setLibDir(const Hd_String& folder) { libDir = Hd_String(win::withTrailingSeparator(folder.str())); }

Hd_String Hd_Settings::hdDir() const { return hdDir_.isEmpty() ? libDir : hdDir_; }

void Hd_Settings::setHdDir(const Hd_String& folder) { hdDir_ = Hd_String(win::withTrailingSeparator(folder.str())); }
