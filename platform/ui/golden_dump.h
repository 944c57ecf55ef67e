// Golden text dumps: a window's text dump (dump.h) compared with a file kept beside the test.
//
// The file of `name` for a test source is `<folder of the source>/golden/<name>`. The source's
// path is the compiler's (absolute, or relative to the build folder), taken relative to the
// checkout named by WK_SOURCE_DIR (ctest sets it; the current folder otherwise, which is the
// checkout when tests run from its root). Files are UTF-8 with "\n" line ends.
//
// With WK_UPDATE_GOLDEN=1 in the environment (the switch of the golden pictures too) the file is
// rewritten from the dump (atomically) instead of compared; read the change before committing it.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/export.h"

namespace ui {

// Where the golden file `name` of the test in `testSource` lies.
PLATUI_API std::wstring goldenDumpPath(std::string_view testSource, const std::wstring& name);
// Empty when `dump` equals the golden file (or the file was rewritten); else what differs: the
// file missing or unreadable, or the first differing line with both versions and the whole dump.
PLATUI_API std::wstring compareWithGoldenDump(const std::wstring& dump, std::string_view testSource, const std::wstring& name);

}  // namespace ui
