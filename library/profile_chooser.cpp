/*
 * Fills a profile combo box together with an array of qualified names in the same order, asks the
 * core dialog for another profile and reads the selection back. fillProfileCombo uses
 * listTableProfiles, which reads the table file and lists only rows in use. chooseOtherProfile
 * chains selectProfile into fillProfileCombo. getComboProfile maps the combo index back through
 * the same array, so the combo and the array must be filled in the same call.
 */
#include "library/profile_chooser.h"

#include "library/prof_values_table.h"
#include "platform/cad/command_line.h"
#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/section_tables.h"
#include "platform/hdcore/select_prof_dialog.h"
#include "platform/hdcore/settings.h"
#include "platform/ui/controls.h"

namespace {

// Dialog text key of the last "choose another" entry.
constexpr int kOtherProfileText = 695;

// "User Sections\Plate 10.dwg" -> "Plate 10".
Hd_String userSectionShortName(const Hd_String& qualifiedName) {
  // Drops as many characters as the prefix has; it is called only after the prefix has been
  // checked.
  return qualifiedName.substr(Hd_String(kUserSectionsPrefix).length()).fileNameWithoutExtension();
}

}  // namespace

Hd_String userNameOfProfile(const Hd_String& qualifiedName) {
  Hd_String userName;
  if (gSectionTables.getUserName(qualifiedName, userName) != Acad::eOk) return qualifiedName;
  return userName;
}

Hd_StringArray listTableProfiles(const Hd_String& qualifiedName, Hd_StringArray& displayNames) {
  displayNames.removeAll();
  Hd_StringArray names;
  Hd_String table = qualifiedName;
  // The table is the part before the first dash ("HEA-HEA200" gives "HEA"); without a dash the
  // whole name is the table.
  const int dash = qualifiedName.findChar(L'-');
  if (dash >= 0) table = qualifiedName.left(dash);
  Hd_ProfValuesTable values;
  if (!table.isEmpty() && values.readFromFile(table)) {
    values.getFilteredSysNames(names);
    for (const Hd_String& n : names) displayNames.append(userNameOfProfile(n));
  }
  // Appended even when the file does not read, so the combo always ends with the "choose another"
  // entry.
  displayNames.append(dialString(kOtherProfileText));
  return names;
}

void fillProfileCombo(CComboBox& combo, Hd_StringArray& qualifiedNames, const Hd_String& qualifiedName) {
  combo.ResetContent();
  Hd_StringArray displayNames;
  Hd_String shown;
  if (qualifiedName.startsWith(kUserSectionsPrefix, false)) {
    // A user section gives one qualified name but two display entries, its short name and the
    // "choose another" text.
    qualifiedNames = Hd_StringArray{qualifiedName};
    shown = userSectionShortName(qualifiedName);
    displayNames = Hd_StringArray{shown, dialString(kOtherProfileText)};
  } else {
    qualifiedNames = listTableProfiles(qualifiedName, displayNames);
    shown = userNameOfProfile(qualifiedName);
  }
  for (const Hd_String& n : displayNames) combo.AddString(n.c_str());
  // Only an entry of a profile is selected, never the last "choose another" entry.
  int selected = -1;
  // The loop stops at the end of qualifiedNames, so the trailing entry is never chosen. The first
  // entry that matches by display name or by qualified name (letter case ignored) wins.
  for (int i = 0; i < qualifiedNames.length() && selected < 0; ++i) {
    if (displayNames[i] == shown || qualifiedNames[i].equal(qualifiedName, false)) selected = i;
  }
  combo.SetCurSel(selected);
}

bool selectProfile(Hd_String& qualifiedName, bool cancelCommand) {
  if (cancelCommand) acedPostCommand(L"CANCELCMD");
  DlgSelectProfData data;
  data.setInitialUnknownName(qualifiedName);
  if (!DlgSelectProf(data, true)) return false;
  qualifiedName = data.profName;
  // The library folder is removed case-insensitively: with libDir "C:\Lib\", "c:\lib\HEA-HEA200"
  // becomes "HEA-HEA200".
  if (!gSettings.libDir.isEmpty() && qualifiedName.startsWith(gSettings.libDir, false)) {
    qualifiedName = qualifiedName.substr(gSettings.libDir.length());
  }
  return true;
}

bool chooseOtherProfile(CComboBox& combo, Hd_StringArray& qualifiedNames) {
  Hd_String name;
  if (!selectProfile(name, false)) return false;
  fillProfileCombo(combo, qualifiedNames, name);
  return true;
}

bool getComboProfile(CComboBox& combo, const Hd_StringArray& qualifiedNames, Hd_String& name) {
  const int selected = combo.GetCurSel();
  // The "choose another" entry has index qualifiedNames.length(), so it fails here like "no
  // selection".
  if (selected < 0 || selected >= qualifiedNames.length()) return false;
  name = qualifiedNames[selected];
  return true;
}
