// The profile-name translation tables: a two-column table (a profile name of the library, the
// name another program knows it by) kept in a file of the library folder, and the core's dialog
// that edits one (CIS/2 exchange keeps "CIS2ProfNames.dat").
//
// The file is a record file (record_files.h: UTF-8, one record a line, fields separated by tabs,
// escapes for tabs, line breaks and backslashes) with two fields a record: the profile name and
// its translation. Empty lines are allowed and skipped.
//
// Contracts:
// - A file name without a folder ("CIS2ProfNames.dat") lies in the library folder
//   (gSettings.libDir); one with a folder is taken as it is (sectionTranslationPath).
// - readSectionTranslation gives true with the table in file order, or with an empty table when
//   the file does not exist (nothing is translated yet). It gives false, and leaves both lists as
//   they were, when the file exists but cannot be read or is malformed (not UTF-8, a bad escape,
//   a record with other than two fields): a caller must then not offer to replace it.
// - writeSectionTranslation shows the table to the user (modal, owned by getDlgOwner()): the
//   window title `title`, the columns headed by the dialog text 87 ("Name") and `label`, one row a
//   pair (lists of different lengths are padded with empty texts), buttons to add a row below the
//   active one and remove the active one. OK writes the file whole and atomically: every row with
//   a non-empty name (its translation may be empty), texts as typed, in the grid's order. Cancel
//   writes nothing. The result is true when the file was written; false for Cancel, and for a
//   write that failed, which is reported to the user (dialog text 1743 and the path).
#pragma once

#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"

HDCORE_API bool readSectionTranslation(const Hd_String& fileName, Hd_StringArray& names, Hd_StringArray& translations);
HDCORE_API bool writeSectionTranslation(const Hd_String& title, const Hd_String& label, const Hd_StringArray& names,
                                        const Hd_StringArray& translations, const Hd_String& fileName);

namespace hd {

HDCORE_API Hd_String sectionTranslationPath(const Hd_String& fileName);

// The editor's template (resource module "hdcore") and controls.
inline constexpr int kTranslationDialogTemplate = 30003;
inline constexpr int kTranslationGridId = 1000;
inline constexpr int kTranslationAddRowId = 1001;
inline constexpr int kTranslationRemoveRowId = 1002;

}  // namespace hd
