// Hd_Drawing: the host's drawing: the macros placed in it and the drawing's own data, kept in a
// drawing file on disk.
//
// Macro objects are owned by the drawing and keep their address while they are in it. Object
// ids are unique within the drawing; a macro added without an id gets the next free one.
//
// The drawing file is JSON (UTF-8); docs/drawing-model.md describes its schema. Reading is
// strict: a file that is not valid JSON, has a wrong type, a value out of range, a missing or an
// unknown key, or a duplicate id is refused with one message naming the place ("line 3, column
// 7" for syntax errors, a JSON pointer such as "/macros/0/modules/1/kind" otherwise) and what is
// wrong; the drawing is then left exactly as it was. Writing is atomic. A drawing written and
// read back compares equal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/cad/object_id.h"
#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/macro_model.h"
#include "platform/hdcore/macro_records.h"

class HDCORE_API Hd_Drawing {
 public:
  Hd_Drawing() = default;
  virtual ~Hd_Drawing() = default;
  Hd_Drawing(const Hd_Drawing&) = delete;
  Hd_Drawing& operator=(const Hd_Drawing&) = delete;

  // The drawing's sheet-diagnostics switch (the host copies it into gSettings.current).
  bool sheetDiagnostics = false;

  // Adds a macro; a null id takes the next free handle. Null when the id is already used.
  Hd_DbMacro* addMacro(Hd_Macro content, MacroData record = {}, AcDbObjectId id = AcDbObjectId());
  bool removeMacro(AcDbObjectId id);
  void clear();
  int length() const { return static_cast<int>(macros_.size()); }
  Hd_DbMacro* macroAt(int i) const;
  Hd_DbMacro* getMacro(AcDbObjectId id) const;
  // The first macro of this name (ignoring case), or null.
  Hd_DbMacro* findMacro(const Hd_String& name) const;
  // The one macro a user names: "#2A" by its handle, else by name ignoring case. Null when no
  // macro or several macros answer, with the reason in `why` (for several, their handles).
  Hd_DbMacro* chooseMacro(const Hd_String& nameOrHandle, Hd_String& why) const;

  // Same macros (ids, content, records) in the same order and the same drawing data.
  bool isEqual(const Hd_Drawing& other) const;

  // The drawing file (see above). `error` receives the reason of a failure.
  bool readFromFile(const Hd_String& path, Hd_String& error);
  bool writeToFile(const Hd_String& path, Hd_String& error) const;
  // The same on text in memory (UTF-8 JSON).
  bool readFromText(const std::string& json, Hd_String& error);
  std::string toText() const;

 private:
  std::vector<std::unique_ptr<Hd_DbMacro>> macros_;
  std::uint64_t nextHandle_ = 1;
};
