// Hd_MacroPropsFilter: which macro drawings of the library a picker offers, narrowed by the
// modules and properties the user ticks.
//
// Where things are:
// - A macro's drawing is libDir + "Macros\" + name + ".dwg" (our hosts take any file there; the
//   example library keeps a drawing file holding the one macro). A name without such a file is
//   not offered.
// - The filter's properties are one record file of the same folder, "Macros\MacroProps.dat"
//   (record_files.h: tab-separated fields, escapes), one record a line, its first field the kind:
//     module    <key> <text>                 a module and the text shown for it
//     property  <module key> <key> <text>    a property of a module and its text
//     macro     <name> <module key> [<property key>...]
//                                            the macro has that module with those properties
//   Keys compare ignoring case. Empty lines are skipped. A record of another kind, or one too
//   short, or a module or property named before it is declared, makes the file malformed: then
//   there is no filter (getMergedProperties gives false) and every offered macro passes. A
//   missing file is the same as an empty one.
//
// Contracts:
// - initialize(names, flags, width, height): the names offered are those whose flag is true
//   (a name without a flag counts as offered); width and height are kept as given (the caller's
//   thumbnail size). Every module and property starts ticked. Returns false when the properties
//   file exists but is malformed (the filter is then empty, as above).
// - getAllDwgFiles: the drawing paths of the offered names that exist, in the names' order.
// - getFilteredMacros: those of getAllDwgFiles whose macro passes: each of its modules is ticked
//   and each property it lists for that module is ticked. A macro the file does not name passes.
// - getMergedProperties: one row per module that some offered macro has, in declaration order:
//   keys (the module's key, then the keys of its properties that some offered macro lists, in
//   declaration order), the texts shown for them, and their ticks. False, with the three lists
//   emptied, when there is no such row.
// - setModuleStatus / setModulePropStatus tick or clear one module or property; false for a key
//   the filter does not know (nothing changes).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/cad/ac_array.h"
#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"

class HDCORE_API Hd_MacroPropsFilter {
 public:
  static constexpr const wchar_t* kPropertiesFile = L"MacroProps.dat";

  bool initialize(const Hd_StringArray& names, const AcArray<bool>& flags, int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // The folder of the macro drawings: libDir + "Macros\".
  static Hd_String macrosFolder();

  void getAllDwgFiles(Hd_StringArray& paths) const;
  void getFilteredMacros(Hd_StringArray& paths) const;
  bool getMergedProperties(Hd_Array<Hd_StringArray>& keys, Hd_Array<Hd_StringArray>& texts,
                           Hd_Array<AcArray<bool>>& states) const;
  bool setModuleStatus(const Hd_String& module, bool on);
  bool setModulePropStatus(const Hd_String& module, const Hd_String& property, bool on);

 private:
  struct Property {
    Hd_String key, text;
    bool on = true;
  };
  struct Module {
    Hd_String key, text;
    bool on = true;
    std::vector<Property> properties;
  };
  struct MacroModule {
    int module = 0;                // index into modules_
    std::vector<int> properties;   // indexes into that module's properties
  };

  bool readProperties();
  int moduleIndex(const Hd_String& key) const;
  static int propertyIndex(const Module& module, const Hd_String& key);
  bool passes(const Hd_String& name) const;

  Hd_StringArray offered_;
  int width_ = 0;
  int height_ = 0;
  std::vector<Module> modules_;
  std::map<std::wstring, std::vector<MacroModule>> macros_;  // lower-case name -> its modules
};
