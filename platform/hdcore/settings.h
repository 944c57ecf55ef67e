// The core's settings: the library folder, the product folder, the working language and the
// data of the current drawing. The host program sets them from its options; tests set them
// directly.
#pragma once

#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_string.h"

// Data of the current drawing that the module reads.
class HDCORE_API Hd_DocumentData {
 public:
  // When on, the standards engine shows its warnings as message boxes.
  bool sheetDiagnostics = false;
};

class HDCORE_API Hd_Settings {
 public:
  // The library folder, always ending in "\" when not empty (use setLibDir to keep that true).
  Hd_String libDir;
  // Code of the working language ("EN", "NL", ...).
  Hd_String workLanguage = L"EN";
  Hd_DocumentData current;

  void setLibDir(const Hd_String& folder);
  // The product folder (print settings, icons). Until set it is the library folder.
  Hd_String hdDir() const;
  void setHdDir(const Hd_String& folder);

 private:
  Hd_String hdDir_;
};

HDCORE_API extern Hd_Settings gSettings;
