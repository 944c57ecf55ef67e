#include "host/dialogs/dialogs.h"

namespace host {

void addBuiltinDialogs(DialogAliases& aliases) {
  addExampleDialogs(aliases);
  addComponentDialogs(aliases);
  addEngineDialogs(aliases);
  addListDialogs(aliases);
  addPickerDialogs(aliases);
  addSheetToolDialogs(aliases);
  addLibraryDialogs(aliases);
  addDesignerDialogs(aliases);
}

}  // namespace host
