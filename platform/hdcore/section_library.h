// The section library record (DlgEditLibData): the section groups, the section types, and the
// files of the library the editor offers (profile tables, template drawings, pictures).
//
// Groups and types are kept in libDir + "prof\sections.json" (UTF-8 JSON, written whole and
// atomically):
//
//   {"format": "WK sections", "version": 1,
//    "groups": [{"id": 1, "names": ["Beams", "Liggers", "Träger", "Poutres", "Beams"],
//                "enabled": true, "image": "ProfSectionI"}],
//    "types":  [{"enabled": true, "picture": "ProfSectionI", "group": 1, "table": "HEA",
//                "names": ["HEA", "HEA", "HEA", "HEA", "HEA"]}]}
//
// Reading is strict and all-or-nothing: a file that is not such JSON, a key the format does not
// know, a value of the wrong type, a names list that is not one text per language
// (gMacroLangs.GetNrLanguages()) or a group id used twice fails with "pointer: reason" and leaves
// the record unchanged. A missing file reads as an empty library. Group ids are whole numbers
// from 0; a type's group is an id or -1 (none).
//
// GetAvailableFiles fills the file lists: the base names of prof\*.pr (tables), the names of
// prof\*.dwg (template drawings, with extension) and the base names of the product's
// icons\*.bmp (pictures), each in natural order.
#pragma once

#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"

class HDCORE_API SectionGroup {
 public:
  long id = 0;
  Hd_StringArray names;  // one per language, in gMacroLangs' order
  bool enabled = true;
  Hd_String image;

  bool operator==(const SectionGroup&) const = default;
  // The name in the working language, else the first non-empty one.
  Hd_String getName() const;
  bool getEnabled() const { return enabled; }
  void setEnabled(bool on) { enabled = on; }
  Hd_String getImage() const { return image; }
  void setImage(const Hd_String& name) { image = name; }
  Hd_String getLangs(int language) const;
  void setLangs(int language, const Hd_String& name);
};

class HDCORE_API SectionGroupArray {
 public:
  bool operator==(const SectionGroupArray&) const = default;
  int length() const { return groups_.length(); }
  SectionGroup& operator[](int i) { return groups_[i]; }
  const SectionGroup& operator[](int i) const { return groups_[i]; }
  bool isValidIndex(int i) const { return groups_.isValidIndex(i); }
  // Appends an enabled group with a new id (one above the largest) named "Group <id>" in every
  // language; returns its index.
  int appendNewGrp();
  bool append(const SectionGroup& group);
  bool removeAt(int i) { return groups_.isValidIndex(i) && groups_.removeAt(i); }
  // The names (getName) and ids of all groups, in order.
  void namesOfAllGroups(Hd_StringArray& names, Hd_Array<long>& ids) const;

 private:
  Hd_Array<SectionGroup> groups_;
};

class HDCORE_API SectionType {
 public:
  bool enabled = true;
  Hd_String picture;
  long group = -1;
  Hd_String table;
  Hd_StringArray names;  // one per language

  bool operator==(const SectionType&) const = default;
  Hd_String getName() const;
};

class HDCORE_API DlgEditLibData {
 public:
  Hd_StringArray templateDrawings;
  Hd_StringArray tableNames;
  Hd_StringArray pictureNames;
  SectionGroupArray groups;
  Hd_Array<SectionType> types;

  bool operator==(const DlgEditLibData&) const = default;

  // libDir + "prof\sections.json".
  static Hd_String recordFile();
  void GetAvailableFiles();
  // Reads groups and types from `path` (see above); a missing file gives empty lists.
  bool read(const Hd_String& path, Hd_String& error);
  bool readFromText(const std::string& text, Hd_String& error);
  bool write(const Hd_String& path) const;
  std::string toText() const;
};
