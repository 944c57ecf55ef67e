// GvWkRegistrySets: the machine-wide defaults of the sheet tool, read from the registry key
// HKEY_LOCAL_MACHINE\Software\Gravlon\Spreadsheet Editor v1.0: "Language" (default "EN", read
// but not used by the tool) and "Default Settings" (the print settings name used when a sheet
// names none; default empty).
//
// Contracts: each value is read through a buffer of 256 bytes (127 characters and the end) and
// must be a string (REG_SZ); a value that is missing, of another type or too long leaves its
// member unchanged. Both values are always attempted; read() is true only when both were read.
#pragma once

#include "module/export.h"
#include "platform/hdcore/hd_string.h"

class WK_API GvWkRegistrySets {
 public:
  static constexpr const wchar_t* kKey = L"Software\\Gravlon\\Spreadsheet Editor v1.0";

  GvWkRegistrySets() = default;
  virtual ~GvWkRegistrySets();

  Hd_String language = L"EN";
  Hd_String defaultSettings;

  bool read();
};
