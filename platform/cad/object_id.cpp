/*
 * Formats the handle as upper-case hexadecimal without leading zeros; for example, handle 255
 * becomes FF.
 */
#include "platform/cad/object_id.h"

#include <cstdio>

const AcDbObjectId AcDbObjectId::kNull{};

std::wstring AcDbObjectId::handleText() const {
  wchar_t buf[24];
  std::swprintf(buf, sizeof buf / sizeof buf[0], L"%llX", static_cast<unsigned long long>(handle_));
  return buf;
}
