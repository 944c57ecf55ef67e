// Records the macro editor works on. EditConstrData names the macro being edited and the module
// shown; the editor's parts add their fields as they are built.
#pragma once

#include "platform/cad/object_id.h"
#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"

class HDCORE_API EditConstrData {
 public:
  virtual ~EditConstrData() = default;
  bool operator==(const EditConstrData& o) const = default;

  AcDbObjectId macroId;
  Hd_String macroName;
  Hd_String currentModule;
  Hd_StringArray moduleNames;
};
