// English texts of the pickers: the look-up, select-image, CIS/2 and select-macro dialogs and
// the core's profile-name translation table.
#include "platform/hdcore/english_texts.h"

namespace {

// In the group "pickers", the first list is arranged by dialog under the comments rather than by
// number. The second list, 2262 and 2263, is passed to EnglishTexts as a separate argument, so its
// use is decided there. One word may have several numbers, as "Length" has 96 and 1506, and "Name"
// here (1504) repeats kit's 87. A change to one entry therefore leaves the others as they are.
const hd::EnglishTexts kTexts{
    L"pickers",
    {
        // Look-up.
        {88, L"equal to"},
        {89, L"at least"},
        {95, L"Phase"},
        {96, L"Length"},
        {1499, L"Look up"},
        {1500, L"Criteria"},
        {1501, L"Sort by"},
        {1502, L"Highlight the objects found"},
        {1503, L"Show all"},
        {1504, L"Name"},
        {1505, L"Profile"},
        {1506, L"Length"},
        {1511, L"at most"},
        {1516, L"Selected objects"},
        {1517, L"Whole drawing"},
        // CIS/2 and the profile-name translation table.
        {665, L"Replace objects that exist already"},
        {670, L"Profile name translation"},
        {1731, L"CIS/2"},
        {1732, L"Exchange of the model with analysis and design programs"},
        {1733, L"through CIS/2 files."},
        {1734, L"Export the model to a CIS/2 file"},
        {1735, L"Import a CIS/2 file into the model"},
        {1736, L"Write a log file"},
        {1737, L"Analysis model"},
        {1738, L"Design model"},
        {1739, L"Profile names..."},
        {1740, L"CIS/2 name"},
        {1741, L"Import the connections as macros"},
        {1742, L"The profile-name translation table cannot be read and is left as it is:"},
        {1743, L"The profile-name translation table cannot be written:"},
        // Select-macro.
        {1116, L"Select a macro"},
        {1119, L"Module"},
        {1120, L"Property"},
        {1309, L"No macro"},
        {1312, L"Choose the macro to place."},
        {1313, L"Untick modules or properties above to show fewer macros."},
        {1644, L"Filter"},
    },
    {
        {2262, L"Profile"},
        {2263, L"Material"},
    }};

}  // namespace
