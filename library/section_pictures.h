// The pictures of sections: bitmap files in the product's icons folder (gSettings.hdDir() +
// "icons\"), named base + "-big.bmp" or "-small.bmp".
//
// - sectionPictureFile(template, name, big): the base is, for an empty template (a user-drawn
//   section), the name without "User Sections\" and without extension; for a type template the
//   type's picture base name ("ProfSectionI"); for a template drawing its name without
//   extension. A missing small picture of a user section is made from the library's
//   "User Sections\<base>.bmp" (makeAutomatedPicture). Otherwise a missing picture gives
//   "Unknown-big.bmp" / "Unknown-small.bmp", and "" when that is missing too.
// - makeAutomatedPicture(base, fileName): copies libDir + "User Sections\<base>.bmp" to the icons
//   folder as "<base>-automated.bmp" when that is missing or older than the source; true (with
//   the file name) only when the picture is there afterwards; false without a source.
// - showPictureOnButton: loads the bitmap (from the icons folder when asked) onto a picture
//   button, white or light grey (0xC0C0C0) transparent, without a border; false when the file is
//   no readable bitmap.
#pragma once

#include "platform/hdcore/button_st.h"
#include "platform/hdcore/hd_string.h"
#include "platform/ui/dialog.h"

Hd_String sectionIconsFolder();
Hd_String sectionPictureFile(const Hd_String& sectionTemplate, const Hd_String& name, bool big);
bool makeAutomatedPicture(const Hd_String& base, Hd_String& fileName);
bool showPictureOnButton(CDialog* dialog, CButtonST& button, int id, const Hd_String& fileName, bool fromIcons,
                         bool whiteTransparent, bool attach);
