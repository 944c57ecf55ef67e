/*
 * Finds a section's picture file in the icons folder, makes the small picture of a user section
 * from its library bitmap, and puts a bitmap on a dialog button. sectionPictureFile returns a name
 * relative to the icons folder, which is the form showPictureOnButton expects when fromIcons is
 * true.
 */
#include "library/section_pictures.h"

#include "library/profile_chooser.h"
#include "library/section_types.h"
#include "platform/hdcore/settings.h"
#include "platform/win/files.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kLightGrey = 12632256;  // 0xC0C0C0

Hd_String suffix(bool big) { return big ? L"-big.bmp" : L"-small.bmp"; }

}  // namespace

Hd_String sectionIconsFolder() { return gSettings.hdDir() + L"icons\\"; }

Hd_String sectionPictureFile(const Hd_String& sectionTemplate, const Hd_String& name, bool big) {
  Hd_String base;
  // An empty template is what marks a user-drawn section.
  const bool userSection = sectionTemplate.isEmpty();
  if (userSection) {
    Hd_String shortName = name;
    if (shortName.startsWith(kUserSectionsPrefix, false)) shortName = shortName.substr(Hd_String(kUserSectionsPrefix).length());
    base = shortName.fileNameWithoutExtension();
  } else if (isTypeTemplate(sectionTemplate)) {
    base = sectionTypeBitmap(sectionTemplate.toInt());
  } else {
    base = sectionTemplate.fileNameWithoutExtension();
  }
  const Hd_String icons = sectionIconsFolder();
  if (!base.isEmpty() && win::fileExists((icons + base + suffix(big)).str())) return base + suffix(big);
  Hd_String automated;
  // Only small pictures of user sections are made automatically; a big one falls through to
  // "Unknown".
  if (userSection && !big && !base.isEmpty() && makeAutomatedPicture(base, automated)) return automated;
  const Hd_String unknown = L"Unknown" + suffix(big);
  return win::fileExists((icons + unknown).str()) ? unknown : Hd_String();
}

bool makeAutomatedPicture(const Hd_String& base, Hd_String& fileName) {
  const Hd_String source = gSettings.libDir + L"User Sections\\" + base + L".bmp";
  if (!win::fileExists(source.str())) return false;
  const Hd_String result = base + L"-automated.bmp";
  const Hd_String target = sectionIconsFolder() + result;
  const auto sourceTime = win::modificationTime(source.str());
  const auto targetTime = win::modificationTime(target.str());
  // The copy runs when the target is missing or older. When the source time cannot be read and the
  // target exists, no copy is made.
  if (!targetTime || (sourceTime && *targetTime < *sourceTime)) {
    win::createFolder(sectionIconsFolder().str());
    // The target gets the source's time, so the next call finds them equal and skips the copy.
    if (win::copyFile(source.str(), target.str(), true) && sourceTime) win::setModificationTime(target.str(), *sourceTime);
  }
  // A failed copy still succeeds when an older target already exists.
  if (!win::fileExists(target.str())) return false;
  fileName = result;
  return true;
}

bool showPictureOnButton(CDialog* dialog, CButtonST& button, int id, const Hd_String& fileName, bool fromIcons,
                         bool whiteTransparent, bool attach) {
  if (dialog == nullptr) return false;
  // The button is subclassed only when asked to attach and it has no window yet.
  if (attach && button.m_hWnd == nullptr && !button.SubclassDlgItem(static_cast<UINT>(id), dialog)) return false;
  button.DrawBorder(FALSE);
  button.SetFocusRect(FALSE);
  const Hd_String path = (fromIcons ? sectionIconsFolder() : Hd_String()) + fileName;
  return button.SetBitmaps(path, whiteTransparent ? kWhite : kLightGrey) != FALSE;
}
