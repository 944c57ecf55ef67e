// GoogleTest printers for the core's text and list types, so failures show the texts.
#pragma once

#include <ostream>

#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"

inline void PrintTo(const Hd_String& s, std::ostream* os) { *os << '"' << s.toUtf8() << '"'; }

template <typename T>
void PrintTo(const Hd_Array<T>& a, std::ostream* os) {
  *os << '{';
  for (int i = 0; i < a.length(); ++i) {
    if (i > 0) *os << ", ";
    ::testing::internal::UniversalPrint(a[i], os);
  }
  *os << '}';
}

inline void PrintTo(const Hd_StringArray& a, std::ostream* os) { PrintTo(static_cast<const Hd_Array<Hd_String>&>(a), os); }
