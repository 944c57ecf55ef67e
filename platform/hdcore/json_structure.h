// A structural check of a JSON text before it is parsed into values: the limits a reader of
// ours needs that a general JSON parser does not enforce. It refuses
//  - a NUL byte anywhere (JSON text never holds one raw; what follows it would be dropped),
//  - nesting deeper than a given number of levels (deep values exhaust the stack of any code that
//    walks them recursively),
//  - a key given twice in one object (one of the two values would be lost in silence).
// Syntax errors are left to the parser: on malformed text the check stops quietly where the
// structure breaks.
#pragma once

#include <string>

#include "platform/hdcore/export.h"

namespace hd {

struct JsonStructureError {
  std::string where;  // a JSON pointer ("/macros/0/name"), or "line L, column C" for a NUL byte
  std::string what;
};

// `key` as one step of a JSON pointer: "~" as "~0", "/" as "~1".
HDCORE_API std::string jsonPointerPart(const std::string& key);

// True when `text` passes; otherwise false with the first finding in `error`. Keys are compared
// after their escapes are decoded.
HDCORE_API bool checkJsonStructure(const std::string& text, int maxDepth, JsonStructureError& error);

}  // namespace hd
