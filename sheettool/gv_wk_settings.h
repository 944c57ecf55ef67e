// GvWkSettings: the print settings a sheet carries with it (header and footer files, default
// font and text height, four margins in millimetres, six print switches and the sheet's
// variables), read from a print settings file or from a sheet, written into a sheet, and the
// header and footer files that travel with a saved sheet.
//
// Persistent form: a simple properties list (components/hd_simple_props_list.h), one entry per
// member in the order headerFile, footerFile, defaultFont, defaultTextHeight, marginLeft,
// marginRight, marginTop, marginBottom, smartPrint, colors, colHeader, rowHeader,
// cellSeperators, border, varNames0.., varValues0..; strings are type 4, ints and bools type 2
// (bools 0/1). In a sheet it is the tag text of the corner header cell (0,0), saved with the
// sheet; in a print settings file it is the list's file form at
// printSettingsFolder() + name + ".gvd" (read only: this system never writes such files).
//
// Contracts:
// - Every read resets all members to their defaults first and sets `loaded`, also when it fails.
// - A key that is missing or of another type leaves its member at the default. Variable lists
//   run from index 0 to the first missing or non-string index; the longer list is cut to the
//   length of the shorter.
// - A separator character inside a written key or value is written as "?" (the list's text form
//   has no escape), so it never shifts the entries after it.
// - Header and footer paths are Windows-style. Absolute ones (holding ":" or "\\") are kept;
//   relative ones are looked up beside the sheet, then in the print settings folder.
// - Nothing here shows a message.
#pragma once

#include <string_view>

#include "components/hd_simple_props_list.h"
#include "module/export.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"
#include "platform/win/types.h"

class Hd_Spread;

class WK_API GvWkSettings {
 public:
  GvWkSettings() = default;
  virtual ~GvWkSettings();
  GvWkSettings(const GvWkSettings&) = default;
  GvWkSettings& operator=(const GvWkSettings&) = default;

  HWND gridHandle = nullptr;  // the grid the settings were last read from
  bool loaded = false;
  Hd_String headerFile;
  Hd_String footerFile;
  Hd_String defaultFont = L"Tahoma";
  int defaultTextHeight = 13;
  int marginLeft = 9;  // millimetres
  int marginRight = 5;
  int marginTop = 5;
  int marginBottom = 5;
  bool smartPrint = true;
  bool colors = true;
  bool colHeader = true;
  bool rowHeader = true;
  bool cellSeperators = true;
  bool border = true;
  Hd_StringArray varNames;
  Hd_StringArray varValues;

  // The print settings folder: the product folder with "/" turned into "\" and a trailing "\".
  static Hd_String printSettingsFolder();
  // The file of a print settings name: printSettingsFolder() + name + ".gvd".
  static Hd_String settingsFilePath(const Hd_String& name);

  // Puts every member except the grid handle and `loaded` back to its default.
  void setDefaults();
  // Defaults, loaded = true, the grid's handle remembered, then the keys of the corner tag.
  // Without a created grid only the defaults (and loaded).
  void readFromSheet(Hd_Spread* grid);
  // The properties list into the corner tag; false when not loaded or without a created grid.
  bool writeToSheet(Hd_Spread* grid) const;
  // Defaults, loaded = true, then the keys of the named file; false when it cannot be read.
  bool readFromSettingsFile(const Hd_String& name);

  // Defaults, loaded = true, then the keys of a corner tag's text (a sheet read without a grid).
  void readFromTagText(const Hd_String& tag);
  // The corner tag's text of the members.
  Hd_String tagText() const;

  // Defaults, loaded = true, then the keys of a print settings file's bytes.
  void readFromSettingsBytes(std::string_view bytes);

  // The properties list of the members, in the persistent order.
  Hd_SimplePropsList toProps() const;
  // Defaults, then the known keys of the list.
  void fromProps(const Hd_SimplePropsList& props);

  // The file a stored header/footer path stands for, seen from a sheet at `sheetPath`.
  static Hd_String resolvePath(const Hd_String& stored, const Hd_String& sheetPath);
  Hd_String resolveHeader(const Hd_String& sheetPath) const { return resolvePath(headerFile, sheetPath); }
  Hd_String resolveFooter(const Hd_String& sheetPath) const { return resolvePath(footerFile, sheetPath); }
  // The path to store for `newPath`: relative to the sheet's folder or else to the print
  // settings folder when it lies below one of them (compared ignoring case), else absolute.
  // An existing file is required for the shortening; a missing one is stored as given.
  static Hd_String storablePath(const Hd_String& sheetPath, const Hd_String& newPath);
  void storeHeader(const Hd_String& sheetPath, const Hd_String& newPath) { headerFile = storablePath(sheetPath, newPath); }
  void storeFooter(const Hd_String& sheetPath, const Hd_String& newPath) { footerFile = storablePath(sheetPath, newPath); }

  // Saves the grid's sheet at `sheetPath` with its header and footer files: reads the settings
  // from the sheet, copies each header/footer file that exists (and its same-named ".bmp" when
  // there is one) into the sheet's folder when the copy there is missing or older, stores the
  // copies' paths in the corner tag, and only then writes the sheet file once and clears its
  // changes-made flag. False when there is no grid or the sheet cannot be written.
  bool saveSheetWithHeaderFooter(Hd_Spread* grid, const Hd_String& sheetPath);

  // Copies `source` over `target` when the target is missing or older than the source; true
  // only when a copy was made and succeeded. A same-named unrelated file in the target's place
  // is overwritten when the source is newer (same name stands for the same file).
  static bool copyIfNewer(const Hd_String& source, const Hd_String& target);
};
