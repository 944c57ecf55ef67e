// The core's profile selection dialog: the user picks a table of the published section tables
// (gSectionTables) and one of its profiles, and gets its qualified name ("HEA-HEA200").
//
// DlgSelectProf(data, modal) runs it modally, owned by getDlgOwner(); true on OK with a profile
// chosen, when data.profName holds its qualified name; false on Cancel, data unchanged. The
// dialog opens on the table and profile of the initial name (setInitialUnknownName) when it
// names a published section, else on the first table with no profile chosen. The profile list
// shows every row of the table by its display name in the working language. OK does nothing
// while no profile is chosen; a double click on a profile chooses it and closes.
//
// The template is the core's own: number 30002 (hd::kSelectProfTemplate) in the resource
// module "hdcore": table combo 1000, profile list 1001, OK 1, Cancel 2. `modal` is accepted for
// the callers' form; the dialog is always modal.
#pragma once

#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_string.h"

class HDCORE_API DlgSelectProfData {
 public:
  void setInitialUnknownName(const Hd_String& name) { initialName = name; }

  Hd_String initialName;
  Hd_String profName;
};

HDCORE_API bool DlgSelectProf(DlgSelectProfData& data, bool modal);

namespace hd {
inline constexpr int kSelectProfTemplate = 30002;
inline constexpr int kSelectProfTable = 1000;
inline constexpr int kSelectProfList = 1001;
}  // namespace hd
