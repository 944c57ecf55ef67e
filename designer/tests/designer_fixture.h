// The designer's test fixture: the module's fixture plus helpers that put descriptions and
// pictures into the test's own designer root folder.
#pragma once

#include <string>

#include "designer/hd_dlg_designer_data.h"
#include "module/testing/module_test.h"
#include "platform/ui/bitmap_file.h"
#include "platform/ui/gdi.h"

namespace designertest {

class DesignerTest : public wktest::ModuleTest {
 protected:
  // The root folder below the test's library, as a host-relative path and as a Windows path.
  static std::string rootRelative() { return "Dialog Templates/Dialog Design/"; }
  std::wstring root() const { return getDesignerRootFolder().str(); }
  // The Windows path of a description name ("Plates\\Base" -> root + "Plates\\Base.txt").
  std::wstring pathOf(const std::wstring& name, const wchar_t* ext = L".txt") const { return root() + name + ext; }

  // Writes a description file: the header line, then `lines` as given.
  void writeDescription(const std::string& name, const std::string& lines) const {
    library().write(rootRelative() + name + ".txt", "WK properties 1\n" + lines);
  }
  // Writes a picture of w x h: white with a black frame and a grey band across its middle.
  void writePicture(const std::wstring& name, int w, int h) const {
    ui::Image image = ui::Image::filled(w, h, 0xFFFFFF);
    for (int x = 0; x < w; ++x) {
      image.at(x, 0) = 0;
      image.at(x, h - 1) = 0;
      for (int y = h / 2 - 2; y <= h / 2 + 2; ++y) image.at(x, y) = 0x808080;
    }
    for (int y = 0; y < h; ++y) {
      image.at(0, y) = 0;
      image.at(w - 1, y) = 0;
    }
    ASSERT_TRUE(ui::saveBitmapFile(pathOf(name, L".bmp"), image));
  }
};

}  // namespace designertest
