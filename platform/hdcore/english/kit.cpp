// English texts of the shared dialog kit: OK/Cancel, grids, string lists, open/save, prompts.
#include "platform/hdcore/english_texts.h"

namespace {

// Each entry pairs a text number with its English text under the group name "kit". The numbers
// need not be in order, as 774 and 775 placed after 842 show. The same word may have other numbers
// in other groups, as "Filter" does here (347) and in the pickers (1644). Entries such as 1132 and
// 1133, or 1151 with 1152 and 1153, read as sentence pieces without end punctuation rather than as
// whole messages.
const hd::EnglishTexts kTexts{
    L"kit",
    {
        {1, L"OK"},
        {2, L"Cancel"},
        {86, L"Value"},
        {87, L"Name"},
        {171, L"New"},
        {172, L"Edit"},
        {347, L"Filter"},
        {606, L"Add row"},
        {607, L"Remove row"},
        {695, L"*varies*"},
        {841, L"Open"},
        {842, L"Save"},
        {774, L"Insert row"},
        {775, L"Delete row"},
        {1126, L"Open properties"},
        {1127, L"Save properties"},
        {1128, L"A file with this name exists already."},
        {1129, L"It is not one of the files of this list."},
        {1130, L"Do you want to replace it?"},
        {1131, L"Replace file"},
        {1132, L"Do you want to delete"},
        {1133, L"from the folder?"},
        {1134, L"The file cannot be restored."},
        {1135, L"Delete file"},
        {1150, L"Insert"},
        {1151, L"Title of the new"},
        {1152, L"row"},
        {1153, L"column"},
        {1154, L"Copy"},
        {1155, L"Paste"},
        {1156, L"Insert column"},
        {1157, L"Delete column"},
        {1324, L"..."},
        {1400, L"Check all"},
        {1401, L"Uncheck all"},
        {1498, L"Show the other files"},
        {1543, L"Variable"},
        {1765, L"Override"},
    }};

}  // namespace
