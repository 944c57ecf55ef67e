// English texts of the sheet tool family: find and replace, the sheet options.
#include "platform/hdcore/english_texts.h"

namespace {

// Registers the English texts of the "sheettool" family: find and replace, and the sheet options.
// The constructor of this static object adds them to the built-in table while the library loads.
// Every entry goes into the dialog list, because the strings list keeps its empty default. Numbers
// 1144 and 1146 carry the same text, as do 1141 and 1149; these are not clashes, because clashes
// are counted by number.
const hd::EnglishTexts kTexts{
    L"sheettool",
    {
        {1136, L"Find and replace"},
        {1137, L"Find what:"},
        {1138, L"Replace with:"},
        {1139, L"Find next"},
        {1140, L"Replace"},
        {1141, L"Replace all"},
        {1142, L"The end of the sheet has been reached."},
        {1143, L"Do you want to continue from the beginning?"},
        {1144, L"Find"},
        {1145, L"The text was not found."},
        {1146, L"Find"},
        {1147, L"The text was replaced in"},
        {1148, L"cells."},
        {1149, L"Replace all"},
        {1369, L"Sheet options"},
        {1370, L"Header texts: type them into the cells of the previews."},
        {1371, L"Counts and sizes apply when you press OK."},
        {1372, L"Row headers:"},
        {1373, L"Columns:"},
        {1374, L"Rows:"},
        {1375, L"Header row height:"},
        {1376, L"Header column width:"},
        {1383, L"Enter a whole number from 0 to"},
    }};

}  // namespace
