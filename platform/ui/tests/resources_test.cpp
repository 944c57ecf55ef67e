// Resource modules and the current-module switch.
#include <gtest/gtest.h>

#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/tests/test_support.h"
#include "platform/ui/ui.h"

namespace {

using ui::DialogTemplate;

// Two named modules share some ids, so each test can tell which module answered a lookup.
class ResourcesTest : public ui::testing::DialogTest {
 protected:
  void SetUp() override {
    ui::testing::DialogTest::SetUp();
    // Saved so that TearDown can restore the resource handle that was current before the test.
    saved_ = AfxGetResourceHandle();
    core_ = &ui::resourceModule(L"ResCore");
    module_ = &ui::resourceModule(L"ResModule");
    // Template 500 and bitmap 8134 are in both modules, with different captions and sizes.
    // Template 501 and icon 239 exist only in the module.
    core_->addTemplate(DialogTemplate{.id = 500, .cx = 100, .cy = 50, .caption = L"From the core"});
    module_->addTemplate(DialogTemplate{.id = 500, .cx = 100, .cy = 50, .caption = L"From the module"});
    module_->addTemplate(DialogTemplate{.id = 501, .cx = 100, .cy = 50, .caption = L"Only in the module"});
    core_->addBitmap(8134, ui::Image::filled(13, 13, RGB(255, 255, 255)));
    module_->addBitmap(8134, ui::Image::filled(16, 16, RGB(0, 0, 0)));
    module_->addIcon(239, ui::Image::filled(32, 32, RGB(255, 0, 255)));
    // The core is the current module at the start of every test.
    AfxSetResourceHandle(core_->handle());
  }
  void TearDown() override {
    AfxSetResourceHandle(saved_);
    ui::testing::DialogTest::TearDown();
  }
  static std::wstring captionOf(int id) {
    const DialogTemplate* t = ui::findTemplate(id);
    // Gives "(none)" when no module holds the id, as for 502.
    return t != nullptr ? t->caption : L"(none)";
  }
  HINSTANCE saved_ = nullptr;
  ui::ResourceModule* core_ = nullptr;
  ui::ResourceModule* module_ = nullptr;
};

TEST_F(ResourcesTest, ScopesSwitchTheCurrentModuleAndRestoreIt) {
  EXPECT_EQ(captionOf(500), L"From the core");
  {
    ui::ResourceScope scope(L"ResModule");
    EXPECT_EQ(AfxGetResourceHandle(), module_->handle());
    EXPECT_EQ(captionOf(500), L"From the module");
    {
      // A nested dialog of the core runs with the core's resources.
      ui::ResourceScope back(core_->handle());
      EXPECT_EQ(captionOf(500), L"From the core");
      EXPECT_EQ(captionOf(501), L"Only in the module") << "other modules are searched after the current one";
    }
    EXPECT_EQ(AfxGetResourceHandle(), module_->handle());
    // A dialog created in the scope comes from the current module.
    uitest::RecordingDialog dlg(500);
    ASSERT_TRUE(dlg.Create(500));
    EXPECT_EQ(uitest::textOf(dlg.m_hWnd), L"From the module");
  }
  EXPECT_EQ(AfxGetResourceHandle(), core_->handle());
  EXPECT_EQ(captionOf(500), L"From the core");
  EXPECT_EQ(captionOf(502), L"(none)");
}

TEST_F(ResourcesTest, BitmapsAndIconsLoadAtTheirOwnSize) {
  CBitmap fromCore;
  // With no scope active, the current core module answers, so the 13x13 bitmap loads.
  ASSERT_TRUE(fromCore.LoadBitmap(8134));
  EXPECT_EQ(fromCore.GetSize(), CSize(13, 13));
  {
    ui::ResourceScope scope(L"ResModule");
    CBitmap fromModule;
    ASSERT_TRUE(fromModule.LoadBitmap(8134));
    BITMAP info;
    ASSERT_GT(fromModule.GetBitmap(&info), 0);
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmHeight, 16);
  }
  // A 16x16 icon is asked for, but the icon keeps its own 32x32 size.
  HICON icon = static_cast<HICON>(LoadImageW(module_->handle(), MAKEINTRESOURCE(239), IMAGE_ICON, 16, 16, 0));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(ui::imageOf(icon)->width, 32) << "the resource's own size, whatever was asked";
  EXPECT_TRUE(DestroyIcon(icon));
  // The second destroy fails because the handle was already freed.
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_EQ(LoadIconW(core_->handle(), MAKEINTRESOURCE(239)), nullptr) << "an explicit module is searched alone";
  CBitmap missing;
  // Id 4711 is in neither module.
  EXPECT_FALSE(missing.LoadBitmap(4711));
}

TEST_F(ResourcesTest, StringTables) {
  module_->addString(837, L"Save the description?");
  wchar_t buf[8];
  // The 8-character buffer takes 7 characters plus the terminator, and the return value counts the
  // 7 copied.
  EXPECT_EQ(LoadStringW(module_->handle(), 837, buf, 8), 7);
  EXPECT_EQ(std::wstring(buf), L"Save th");
  EXPECT_EQ(LoadStringW(core_->handle(), 837, buf, 8), 0);
  std::wstring s;
  // Without an explicit module, the lookup finds the string in the module even though the core is
  // current.
  EXPECT_TRUE(ui::loadString(837, s));
  EXPECT_EQ(s, L"Save the description?");
}

}  // namespace
