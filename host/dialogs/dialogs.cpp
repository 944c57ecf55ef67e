/*
 * Registers the example, component and sheet-tool families, in that order.
 */
#include "host/dialogs/dialogs.h"

namespace host {

void addBuiltinDialogs(DialogAliases& aliases) {
  addExampleDialogs(aliases);
  addComponentDialogs(aliases);
  addSheetToolDialogs(aliases);
}

}  // namespace host
