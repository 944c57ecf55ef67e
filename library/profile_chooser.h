// The profile chooser helpers: a combo box that offers the profiles of one table by display
// name, with "choose another" (text 695) as its last entry, which opens the core's profile
// selection dialog.
//
// A profile is named by its qualified name ("HEA-HEA200"); the table is the part before the
// first "-". A user-drawn section is named "User Sections\" + its file name. Beside the combo
// box the caller keeps an Hd_StringArray of the qualified names in the order of the entries;
// the 695 entry lies beyond that array.
//
// - userNameOfProfile: the display name of a published section in the working language, else
//   the qualified name itself.
// - listTableProfiles: reads the table file; returns the qualified names of its rows in use and
//   gives their display names followed by text 695 (only text 695 when the table does not read).
// - fillProfileCombo: fills the combo box and the names for a qualified name (a user section
//   shows only its file name without folder prefix and extension) and selects its entry when
//   present, else nothing.
// - selectProfile: runs the core's selection dialog (posting "CANCELCMD" first when asked);
//   true with the chosen qualified name (the library folder prefix removed).
// - chooseOtherProfile: selectProfile, then fillProfileCombo for the chosen name.
// - getComboProfile: the qualified name of the selected entry; false when nothing is selected or
//   the 695 entry is.
#pragma once

#include "module/export.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"

class CComboBox;

inline constexpr wchar_t kUserSectionsPrefix[] = L"User Sections\\";

WK_API Hd_String userNameOfProfile(const Hd_String& qualifiedName);
WK_API Hd_StringArray listTableProfiles(const Hd_String& qualifiedName, Hd_StringArray& displayNames);
WK_API void fillProfileCombo(CComboBox& combo, Hd_StringArray& qualifiedNames, const Hd_String& qualifiedName);
WK_API bool selectProfile(Hd_String& qualifiedName, bool cancelCommand);
WK_API bool chooseOtherProfile(CComboBox& combo, Hd_StringArray& qualifiedNames);
WK_API bool getComboProfile(CComboBox& combo, const Hd_StringArray& qualifiedNames, Hd_String& name);
