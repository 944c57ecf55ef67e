// The macro dialog records: MacroData describes the macros a dialog edits, one MacroTabData per
// tab (one tab per module or module group), with the tab's variables, patterns, bolt data, cuts
// and flex/fix groups as the dialogs show them.
//
// These are plain records with value semantics (copy, assign, compare). They carry what the
// dialogs and the standards engine read and write now; the dialog parts that come later add
// their fields here. Control ids follow one rule: a positive id is a control on the tab's page,
// a negative id -r is row r of the page's grid, 0 means not shown.
//
// Flex/fix groups: a group of variables of which the free ones are computed from the fixed ones.
// Each entry has a fix flag and a mixed flag (several macros edited at once disagree).
// flexFixBtnClicked(group, name, pressed) sets the entry's fix flag to !pressed (a released
// button fixes the variable) and clears its mixed flag; when that leaves no free entry in the
// group, the next entry after it (wrapping round) becomes free, so a group always keeps one.
#pragma once

#include "platform/cad/error_status.h"
#include "platform/cad/object_id.h"
#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"

// One variable of a tab.
class HDCORE_API MacroCell {
 public:
  enum Kind { kNumber = 1, kText = 2, kDropDown = 3, kEditableList = 4, kCheckBox = 5 };
  virtual ~MacroCell() = default;
  bool operator==(const MacroCell& o) const = default;

  Hd_String name;
  Hd_String caption;
  int kind = kNumber;
  Hd_String value;
  int ctrlId = 0;
  bool readOnly = false;
};

// The properties of a bolt pattern as the pattern dialog edits them, per direction.
class HDCORE_API MacroPatternProps {
 public:
  struct Direction {
    int kind = 0;
    int flag = 0;
    Hd_String nrBolts;  // number of bolts in this direction, as text
    Hd_String spacing;
    bool operator==(const Direction& o) const = default;
  };
  virtual ~MacroPatternProps() = default;
  bool operator==(const MacroPatternProps& o) const = default;

  Direction first;
  Direction second;
  int mode = 1;  // 1 one direction, 2 two directions
};

class HDCORE_API MacroPatternData {
 public:
  virtual ~MacroPatternData() = default;
  bool operator==(const MacroPatternData& o) const = default;

  Hd_String name;
  Hd_String value;
  Hd_String countText;
  int valueId = 0;
  int countId = 0;
  int buttonId = 0;
  bool advanced = false;
  MacroPatternProps props;
};

// The bolt data of a tab: five texts, each with the id of the control that shows it.
class HDCORE_API MacroBoltData {
 public:
  enum Text { kAssembly = 0, kDiameter, kPenetrationLength, kAddedLength, kHoleOffset, kNrTexts };
  virtual ~MacroBoltData() = default;
  bool operator==(const MacroBoltData& o) const = default;

  Hd_String assembly;
  Hd_String diameter;
  Hd_String penetrationLength;
  Hd_String addedLength;
  Hd_String holeOffset;  // hole diameter over the bolt diameter
  int ids[kNrTexts] = {0, 0, 0, 0, 0};
  int buttonId = 0;

  Hd_String& text(int i);
  const Hd_String& text(int i) const;
};

class HDCORE_API MacroCutData {
 public:
  virtual ~MacroCutData() = default;
  bool operator==(const MacroCutData& o) const = default;

  Hd_String name;
  int index = 0;
  int ctrlId = 0;
};

class HDCORE_API MacroFlexFixEntry {
 public:
  virtual ~MacroFlexFixEntry() = default;
  bool operator==(const MacroFlexFixEntry& o) const = default;

  Hd_String name;
  bool fixed = false;
  bool mixed = false;
};

class HDCORE_API MacroFlexFixGroup {
 public:
  virtual ~MacroFlexFixGroup() = default;
  bool operator==(const MacroFlexFixGroup& o) const = default;

  Hd_String name;
  Hd_Array<MacroFlexFixEntry> entries;
};

class HDCORE_API MacroTabData {
 public:
  enum Kind { kGeneral = 0, kBolts = 1, kProfiles = 2, kOther = 3 };
  virtual ~MacroTabData() = default;
  bool operator==(const MacroTabData& o) const = default;

  int kind = kGeneral;
  Hd_String moduleName;  // the module (or module group) whose values the tab shows
  Hd_String caption;
  Hd_String descriptionPath;
  Hd_Array<MacroCell> cells;
  Hd_Array<MacroPatternData> patterns;
  bool hasBoltData = false;
  MacroBoltData boltData;
  Hd_Array<MacroCutData> cuts;
  Hd_Array<MacroFlexFixGroup> flexGroups;

  int findCell(const Hd_String& name) const;     // -1 when absent (case ignored)
  int findPattern(const Hd_String& name) const;  // -1 when absent (case ignored)
  // The bolt data, or null when the tab has none.
  MacroBoltData* getBoltData() { return hasBoltData ? &boltData : nullptr; }
  const MacroBoltData* getBoltData() const { return hasBoltData ? &boltData : nullptr; }

  // Whether a flex group of this name exists.
  bool hasBtnFlexFix(const Hd_String& group) const;
  int findFlexFixGroup(const Hd_String& group) const;
  // The flex/fix button of a variable: its group and its flags (a = fixed, b = mixed); false
  // when no group has the variable.
  bool getFlexFixBtn(const Hd_String& name, Hd_String& group, bool& fixed, bool& mixed) const;
  // The button of `name` in `group` was clicked into state `pressed` (see the file comment).
  bool flexFixBtnClicked(const Hd_String& group, const Hd_String& name, bool pressed);

  // Clears every control id (before a page is built again).
  void removeAllDlgReferences();
};

// Reads or writes the number of bolts of a tab's pattern in its first or second direction.
HDCORE_API Acad::ErrorStatus getSetNrBolts(MacroTabData& tab, const Hd_String& pattern, Hd_String& value, bool read,
                                           bool firstDirection);

class HDCORE_API MacroData {
 public:
  virtual ~MacroData() = default;
  bool operator==(const MacroData& o) const = default;

  bool busy = false;       // set by the core while it works on the macros
  bool closed = false;     // the dialog showing the record has closed
  bool temporary = false;  // the macro was placed for the dialog only
  bool pressProfButtonAtOpen = false;
  Hd_String title;
  Hd_String currentTab;
  Hd_Array<AcDbObjectId> objectIds;
  Hd_Array<MacroTabData> tabs;

  // The tab of a module (or module group) name, case ignored; -1 / null when absent.
  int findTab(const Hd_String& moduleName) const;
  MacroTabData* getTab(const Hd_String& moduleName);
  const MacroTabData* getTab(const Hd_String& moduleName) const;
};
