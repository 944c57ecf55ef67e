// Dialog sizes and switches remembered through the registry: a dialog that restores its size in
// OnInitDialog and stores it in OnDestroy, as the module's resizable dialogs do, run by a person.
#include "platform/hdcore/dialog_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/hdcore/tests/dialog_test_support.h"

namespace {

using hdtest::windowRectOf;

// Resource id of the resizable template registered below.
constexpr int IDD_SIZED = 9103;

// Client 300 x 195, window 310 x 220, centred on the 1920 x 1080 screen at (805, 430).
const ui::TemplateRegistration sizedTemplate(
    hdtest::kTestModule,
    ui::DialogTemplate{.id = IDD_SIZED,
                       .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_CENTER,
                       .cx = 200,
                       .cy = 120,
                       .caption = L"Sized",
                       .items = {ui::listBox(1000, 8, 8, 184, 80), ui::defPushButton(IDOK, L"OK", 142, 96, 50, 16)}});

// The window rectangle from the numbers above: (805, 430) plus 310 x 220 gives right 1115 and
// bottom 650.
const CRect kTemplateRect(805, 430, 1115, 650);

// Restores its size in OnInitDialog and stores it in OnDestroy, under the registry name it is
// given.
class CDlgSized : public CDialog {
 public:
  // `name` chooses the registry entry. `position` says whether a stored Left and Top are applied,
  // or the dialog keeps the place the template gives it.
  CDlgSized(const wchar_t* name, bool position) : CDialog(IDD_SIZED), name_(name), position_(position) {}
  bool restored = false;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CSize minimum;
    // The whole window size the template produced (310 x 220) is read before anything is restored,
    // and it is used as the minimum. For example, a stored 200 x 300 becomes 310 x 300.
    getDlgSize(this, minimum, true);
    // restored is true only when a usable size was found. The table test lists the stored values
    // that count as unusable.
    restored = ChangeDlgSize(this, name_, position_, minimum);
    return TRUE;
  }
  void OnDestroy() override {
    // The size is written before the base OnDestroy, while the window still has its final
    // rectangle.
    WriteDlgSize(this, name_);
    CDialog::OnDestroy();
  }

 private:
  Hd_String name_;
  bool position_;
};

// Writes each pair as a REG_DWORD under the dialog's key in HKEY_CURRENT_USER. That is the memory
// registry, because the fixture switches to it.
void seed(const wchar_t* name, const std::vector<std::pair<const wchar_t*, DWORD>>& values) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, hd::dialogRegistryKey(name).c_str(), &key), ERROR_SUCCESS);
  for (const auto& [value, data] : values) {
    ASSERT_EQ(RegSetValueExW(key, value, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data)),
              ERROR_SUCCESS);
  }
  RegCloseKey(key);
}

// Spells out the key path instead of using dialogRegistryKey, so it also checks where values land.
// RRF_RT_REG_DWORD means a missing value and a value of another type both give nullopt.
std::optional<DWORD> stored(const wchar_t* name, const wchar_t* value) {
  DWORD data = 0, size = sizeof(data);
  if (RegGetValueW(HKEY_CURRENT_USER, (L"Software\\Halvard\\Dialogs\\" + std::wstring(name)).c_str(), value,
                   RRF_RT_REG_DWORD, nullptr, &data, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return data;
}

class DialogSettingsTest : public hdtest::HdDialogTest {};

TEST_F(DialogSettingsTest, TheSizeAPersonLeftIsTheSizeTheDialogOpensWith) {
  {
    CDlgSized first(L"DLG_SIZED", false);
    user()
        .expectDialog(IDD_SIZED)
        .then([](HWND d) {
          EXPECT_EQ(windowRectOf(d), kTemplateRect);
          CSize whole, client;
          ASSERT_TRUE(getDlgSize(CWnd::FromHandle(d), whole, true));
          ASSERT_TRUE(getDlgSize(CWnd::FromHandle(d), client, false));
          // The whole window is 310 x 220 and the client area is 300 x 195, so the two modes of
          // getDlgSize must differ.
          EXPECT_EQ(whole, CSize(310, 220));
          EXPECT_EQ(client, CSize(300, 195));
        })
        .resize(600, 450)
        .click(IDOK);
    EXPECT_EQ(first.DoModal(), IDOK);
    EXPECT_FALSE(first.restored);  // nothing stored yet
  }
  // The stored size is the size the person resized to. Left and Top are stored even though this
  // dialog does not apply them.
  EXPECT_EQ(stored(L"DLG_SIZED", L"Width"), 600u);
  EXPECT_EQ(stored(L"DLG_SIZED", L"Height"), 450u);
  EXPECT_EQ(stored(L"DLG_SIZED", L"Left"), 805u);
  EXPECT_EQ(stored(L"DLG_SIZED", L"Top"), 430u);

  CDlgSized second(L"DLG_SIZED", false);
  user()
      .expectDialog(IDD_SIZED)
      .then([](HWND d) { EXPECT_EQ(windowRectOf(d), CRect(805, 430, 1405, 880)); })
      .click(IDOK);
  EXPECT_EQ(second.DoModal(), IDOK);
  EXPECT_TRUE(second.restored);
}

// Each case seeds values, opens the dialog with or without the stored position, and checks the
// rectangle and `restored`. Escape closes the dialog each time.
TEST_F(DialogSettingsTest, AStoredSizeIsRaisedToTheMinimumAndKeptOnTheScreen) {
  struct Case {
    const char* what;
    std::vector<std::pair<const wchar_t*, DWORD>> values;
    bool position;
    bool restored;
    CRect expected;
  };
  // Converts to DWORD so a negative number is stored as its two's-complement bit pattern; -300 is
  // stored as 4294966996.
  const auto at = [](int v) { return static_cast<DWORD>(v); };
  const Case cases[] = {
      {"nothing stored", {}, true, false, kTemplateRect},
      {"size only",
       {{L"Width", 500}, {L"Height", 400}, {L"Left", 100}, {L"Top", 50}},
       false,
       true,
       {805, 430, 1305, 830}},
      {"size and position",
       {{L"Width", 500}, {L"Height", 400}, {L"Left", 100}, {L"Top", 50}},
       true,
       true,
       {100, 50, 600, 450}},
      {"position wanted but not stored", {{L"Width", 500}, {L"Height", 400}}, true, true, {805, 430, 1305, 830}},
      {"below the template's size", {{L"Width", 200}, {L"Height", 300}}, false, true, {805, 430, 1115, 730}},
      {"larger than the screen",
       {{L"Width", 2500}, {L"Height", 1500}, {L"Left", 100}, {L"Top", 50}},
       true,
       true,
       {0, 0, 1920, 1080}},
      {"past the right and bottom edges",
       {{L"Width", 500}, {L"Height", 400}, {L"Left", 1800}, {L"Top", 900}},
       true,
       true,
       {1420, 680, 1920, 1080}},
      {"left of and above the screen",
       {{L"Width", 500}, {L"Height", 400}, {L"Left", at(-300)}, {L"Top", at(-20)}},
       true,
       true,
       {0, 0, 500, 400}},
      {"grown in place past the screen", {{L"Width", 1200}, {L"Height", 700}}, false, true, {720, 380, 1920, 1080}},
      {"zero width", {{L"Width", 0}, {L"Height", 400}}, false, false, kTemplateRect},
      {"negative height", {{L"Width", 500}, {L"Height", at(-400)}}, false, false, kTemplateRect},
      {"height missing", {{L"Width", 500}}, false, false, kTemplateRect},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the memory registry again. Without this, the Height left by "negative
    // height" would still be found in "height missing".
    win::useMemoryRegistry();
    seed(L"DLG_CASE", c.values);
    CDlgSized dlg(L"DLG_CASE", c.position);
    // Escape ends the dialog with IDCANCEL. OnDestroy still writes the size, but the next case
    // starts afresh.
    user().expectDialog(IDD_SIZED).then([&](HWND d) { EXPECT_EQ(windowRectOf(d), c.expected); }).key(VK_ESCAPE);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.restored, c.restored);
  }
}

// A Width stored as text does not count, so a stored Height alone leaves the template's size in
// place.
TEST_F(DialogSettingsTest, ASizeStoredAsTextIsNotUsed) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, L"Software\\Halvard\\Dialogs\\DLG_TEXT", &key), ERROR_SUCCESS);
  const std::wstring text = L"500";
  // The byte count includes the terminating NUL, as REG_SZ data does.
  RegSetValueExW(key, L"Width", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  seed(L"DLG_TEXT", {{L"Height", 400}});
  CDlgSized dlg(L"DLG_TEXT", false);
  user().expectDialog(IDD_SIZED).then([](HWND d) { EXPECT_EQ(windowRectOf(d), kTemplateRect); }).key(VK_ESCAPE);
  dlg.DoModal();
  EXPECT_FALSE(dlg.restored);
}

TEST_F(DialogSettingsTest, WithoutAWindowOrANameNothingIsReadOrStored) {
  CWnd none;
  // The size starts at 7 x 8, so an unchanged value shows that the failing calls wrote nothing
  // into it.
  CSize size(7, 8);
  EXPECT_FALSE(getDlgSize(&none, size, true));
  EXPECT_FALSE(getDlgSize(nullptr, size, false));
  EXPECT_EQ(size, CSize(7, 8));
  seed(L"DLG_X", {{L"Width", 500}, {L"Height", 400}});
  // `none` has no window handle, so neither reading nor writing happens, even though DLG_X has a
  // size stored.
  EXPECT_FALSE(ChangeDlgSize(&none, L"DLG_X"));
  EXPECT_FALSE(WriteDlgSize(&none, L"DLG_Y"));
  EXPECT_EQ(stored(L"DLG_Y", L"Width"), std::nullopt);

  // With an empty name the dialog still runs and can be resized, but nothing is restored and
  // nothing is stored.
  CDlgSized unnamed(L"", true);
  user().expectDialog(IDD_SIZED).resize(400, 300).click(IDOK);
  EXPECT_EQ(unnamed.DoModal(), IDOK);
  EXPECT_FALSE(unnamed.restored);
  EXPECT_EQ(stored(L"", L"Width"), std::nullopt);
}

TEST_F(DialogSettingsTest, SwitchesReadBackAndFallBackToTheDefault) {
  // With nothing stored, the default passed in is returned, whichever it is.
  EXPECT_TRUE(readDlgRegBool(L"DLG_OPTIONS", L"ShowAll", true));
  EXPECT_FALSE(readDlgRegBool(L"DLG_OPTIONS", L"ShowAll", false));

  ASSERT_TRUE(writeDlgRegBool(L"DLG_OPTIONS", L"ShowAll", true));
  ASSERT_TRUE(writeDlgRegBool(L"DLG_OPTIONS", L"Sorted", false));
  EXPECT_TRUE(readDlgRegBool(L"DLG_OPTIONS", L"ShowAll", false));
  EXPECT_FALSE(readDlgRegBool(L"DLG_OPTIONS", L"Sorted", true));
  EXPECT_EQ(stored(L"DLG_OPTIONS", L"ShowAll"), 1u);
  EXPECT_EQ(stored(L"DLG_OPTIONS", L"Sorted"), 0u);
  EXPECT_TRUE(readDlgRegBool(L"DLG_OTHER", L"ShowAll", true));  // per dialog

  seed(L"DLG_OPTIONS", {{L"Count", 7}});
  EXPECT_TRUE(readDlgRegBool(L"DLG_OPTIONS", L"Count", false));  // any non-zero number is on

  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, hd::dialogRegistryKey(L"DLG_OPTIONS").c_str(), &key), ERROR_SUCCESS);
  const std::wstring text = L"1";
  RegSetValueExW(key, L"Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  EXPECT_FALSE(readDlgRegBool(L"DLG_OPTIONS", L"Text", false));  // not a number: the default

  // Writing needs both a dialog name and a value name.
  EXPECT_FALSE(writeDlgRegBool(L"", L"ShowAll", true));
  EXPECT_FALSE(writeDlgRegBool(L"DLG_OPTIONS", L"", true));
  // Reading with an empty value name gives the default back.
  EXPECT_TRUE(readDlgRegBool(L"DLG_OPTIONS", L"", true));
}

}  // namespace
