// The splash window and the launcher's work in it, driven by the scripted user over folders of
// the test's own: what it shows, what it says and what it starts (the shell's recorder).
//
// WK_UPDATE_GOLDEN=1 rewrites the golden pictures (look at them before committing).
#include <gtest/gtest.h>

#include <optional>

#include "launcher/app.h"
#include "launcher/splash_dialog.h"
#include "launcher/splash_picture.h"
#include "platform/ui/render/render.h"
#include "platform/ui/render/testing/golden_picture.h"
#include "platform/ui/testing/gtest_failures.h"
#include "platform/win/shell.h"
#include "platform/win/tests/temp_dir.h"
#include "platform/win/text.h"

namespace {

using namespace launcher;
using Files = std::vector<std::pair<std::string, std::string>>;

// One entry per shell call the launcher made, kept in order, so a test can check both how many
// programs were started and what each one was.
struct Started {
  win::ShellCall call;
  std::size_t boxesBefore = 0;  // message boxes answered when it was started
};

// A program folder "prog\" and, beside it, an AutoCAD folder holding acad.exe. In file contents
// "{acad}" is the AutoCAD folder's host path with its trailing "/"; in expected texts "{P}" is the
// program folder and "{A}" the AutoCAD folder as the launcher normalises it.
class SplashTest : public ui::testing::DialogTest {
 protected:
  // The base class's setup runs first, because user() comes from it and the recorder below reads
  // it on every shell call.
  void SetUp() override {
    DialogTest::SetUp();
    // dir_ is optional so that TearDown can delete the folders at a chosen point: after the
    // recorder is gone and before the base class tears down.
    dir_.emplace();
    // The AutoCAD folder's name holds a blank, so the composed paths and the quoted support path
    // carry one too.
    dir_->write("AutoCAD 2004/acad.exe", "");
    std::filesystem::create_directories(dir_->host() / "prog");
    // The recorder captures this; each shell call from here on is appended to started_ together
    // with the count of message boxes at that moment.
    win::setShellRecorder([this](const win::ShellCall& c) { started_.push_back({c, user().messageBoxes().size()}); });
  }
  void TearDown() override {
    // Cleared first, so no later shell call reaches a fixture that is being torn down.
    win::setShellRecorder(nullptr);
    dir_.reset();
    DialogTest::TearDown();
  }

  // The program folder in Windows form with its trailing backslash, as runLauncher and CDlgSplash
  // take it.
  std::wstring program() const { return dir_->win(L"prog\\"); }
  // The host path of the AutoCAD folder ending in '/', written into settings files as the acaddir
  // value.
  std::string acadHost() const { return (dir_->host() / "AutoCAD 2004").string() + "/"; }
  // Every file lands in prog/, with {acad} replaced in its contents.
  void write(const Files& files) {
    for (const auto& [name, text] : files) dir_->write("prog/" + name, replaced(text, "{acad}", acadHost()));
  }
  // {A} becomes the normalised AutoCAD folder, so for a host path such as /t/AutoCAD 2004/ the
  // expected texts hold \t\AutoCAD 2004\.
  std::wstring expand(std::wstring text) const {
    text = replaced(text, L"{P}", program());
    return replaced(text, L"{A}", normaliseFolder(win::fromUtf8(acadHost())));
  }
  template <class S>
  static S replaced(S text, const S& what, const S& with) {
    // The search resumes after the inserted text, so a replacement that itself contains the
    // searched text is not replaced again and the loop ends.
    for (std::size_t at = text.find(what); at != S::npos; at = text.find(what, at + with.size()))
      text.replace(at, what.size(), with);
    return text;
  }
  // These overloads let callers pass a literal for what; the template alone cannot deduce S from a
  // literal and a string at once.
  static std::string replaced(const std::string& t, const char* what, const std::string& with) {
    return replaced(t, std::string(what), with);
  }
  static std::wstring replaced(const std::wstring& t, const wchar_t* what, const std::wstring& with) {
    return replaced(t, std::wstring(what), with);
  }

  std::optional<wktest::TempDir> dir_;
  // The folder test clears this per case; the other tests count across all their runs.
  std::vector<Started> started_;
};

// Said when the module the generation needs is missing from the program folder; the launch goes on
// afterwards.
const std::wstring kStartupText = L"Gravlon program files not found.\n\nYou may have to reinstall Gravlon.\n";
// The wrong-settings text for both settings, then for the library alone and for AutoCAD alone.
// With one item, the item line's newline and the blank line before the closing sentence give two
// newlines in a row.
const std::wstring kBoth =
    L"The following setting(s) are incorrect:\n\n      - location of the Gravlon Library\n"
    L"      - location of AutoCAD\n\nPlease correct it in the dialog box that follows.";
const std::wstring kLibrary =
    L"The following setting(s) are incorrect:\n\n      - location of the Gravlon Library\n"
    L"\nPlease correct it in the dialog box that follows.";
const std::wstring kAcad =
    L"The following setting(s) are incorrect:\n\n      - location of AutoCAD\n"
    L"\nPlease correct it in the dialog box that follows.";
// The loader form of the parameters, with {P} standing for the program folder.
const std::wstring kLoader = L"/ld \"{P}HdLoader.arx\" /nologo";
// What is started when the settings are wrong: Preflight.exe from the program folder, with no
// parameters and no working folder.
const std::wstring kPreflight = L"{P}Preflight.exe";
// Settings that name a library and the real AutoCAD folder, so both are valid.
const std::string kSettings = "hdlib=/data/lib\nacaddir={acad}\n";

// One program-folder layout, with everything the user should see and the launcher should start for
// it.
struct FolderCase {
  const char* what;
  Files files;
  std::vector<std::pair<std::wstring, std::wstring>> boxes;  // caption, text, in order
  std::wstring program;                                      // empty: nothing started
  // Left empty for Preflight, which is started without parameters or a working folder.
  std::wstring parameters{};
  std::wstring directory{};
  // The version label expected on the splash, English unless the case says otherwise.
  std::wstring label = L"version 1.3";
  bool viewerTexts = false;  // every text but the label emptied
};

// Each case rebuilds the program folder and queues the expected boxes and splash texts for the
// scripted user. It then runs the whole launcher and compares the one shell call it made with the
// case, placeholders expanded.
TEST_F(SplashTest, WhatTheFolderHoldsDecidesWhatIsSaidAndStarted) {
  // A line of exactly the longest length, so a key written after it is cut off with the rest of
  // its line.
  const std::string longLine(kLongestLine, 'x');
  const FolderCase cases[] = {
      {"the loader form", {{"HdLoader.arx", ""}, {"hdv6.cfg", kSettings}}, {}, L"{A}acad.exe", kLoader, L"{P}"},
      {"settings written on the desktop (CR LF)",
       {{"HdLoader.arx", ""}, {"hdv6.cfg", "hdlib=/data/lib\r\nacaddir={acad}\r\n"}},
       {},
       L"{A}acad.exe",
       kLoader,
       L"{P}"},
      {"forward slashes with a drive letter",
       {{"HdLoader.arx", ""}, {"hdv6.cfg", "hdlib=c:/data/lib\nacaddir=c:{acad}\n"}},
       {},
       L"c:{A}acad.exe",
       kLoader,
       L"{P}"},
      {"Acad2000: the support path form, started in the drive's root",
       {{"Acad2000", ""}, {"hdcore.arx", ""}, {"hdv6.cfg", "hdlib=c:/data/lib\nacaddir=c:{acad}\n"}},
       {},
       L"c:{A}acad.exe",
       L"/s \"c:{A}support;c:{A}express;c:{A}fonts;c:{A}help;{P};{P}icons\" /nologo",
       L"c:\\"},
      {"Acad2000 needs hdcore.arx, and launches without it",
       {{"Acad2000", ""}, {"HdLoader.arx", ""}, {"hdv6.cfg", kSettings}},
       {{kStartupCaption, kStartupText}},
       L"{A}acad.exe",
       L"/s \"{A}support;{A}express;{A}fonts;{A}help;{P};{P}icons\" /nologo",
       L"\\"},
      {"no loader: said, and launched all the same",
       {{"hdv6.cfg", kSettings}},
       {{kStartupCaption, kStartupText}},
       L"{A}acad.exe",
       kLoader,
       L"{P}"},
      {"no settings file: both named, then Preflight",
       {{"HdLoader.arx", ""}, {"Preflight.exe", ""}},
       {{kSettingsCaption, kBoth}},
       kPreflight},
      {"no settings file and no Preflight: nothing said or started", {{"HdLoader.arx", ""}}, {}, L""},
      {"the AutoCAD folder without its separator",
       {{"HdLoader.arx", ""},
        {"Preflight.exe", ""},
        {"hdv6.cfg", "hdlib=x\nacaddir=" + acadHost().substr(0, acadHost().size() - 1) + "\n"}},
       {{kSettingsCaption, kAcad}},
       kPreflight},
      {"upper-case keys",
       {{"HdLoader.arx", ""}, {"hdv6.cfg", "HDLIB=x\nACADDIR={acad}\n"}},
       {},
       L"{A}acad.exe",
       kLoader,
       L"{P}"},
      {"a blank before =",
       {{"HdLoader.arx", ""}, {"Preflight.exe", ""}, {"hdv6.cfg", "hdlib =x\nacaddir={acad}\n"}},
       {{kSettingsCaption, kLibrary}},
       kPreflight},
      {"a later line overwrites an earlier one",
       {{"HdLoader.arx", ""}, {"hdv6.cfg", "acaddir=/nowhere/\nhdlib=x\nacaddir={acad}\n"}},
       {},
       L"{A}acad.exe",
       kLoader,
       L"{P}"},
      {"a later empty line overwrites too",
       {{"HdLoader.arx", ""}, {"Preflight.exe", ""}, {"hdv6.cfg", "acaddir={acad}\nhdlib=x\nhdlib=\n"}},
       {{kSettingsCaption, kLibrary}},
       kPreflight},
      {"values keep their trailing blanks",
       {{"HdLoader.arx", ""}, {"Preflight.exe", ""}, {"hdv6.cfg", "hdlib=x\nacaddir={acad} \n"}},
       {{kSettingsCaption, kAcad}},
       kPreflight},
      {"the rest of a long line is no line of its own",
       {{"HdLoader.arx", ""}, {"hdv6.cfg", "hdlib=x\nacaddir={acad}\n" + longLine + "acaddir=/nowhere/\n"}},
       {},
       L"{A}acad.exe",
       kLoader,
       L"{P}"},
      {"binary garbage",
       {{"HdLoader.arx", ""},
        {"Preflight.exe", ""},
        {"hdv6.cfg", std::string("\x7F"
                                 "ELF\0\x01\xFF\n\xFE",
                                 9)}},
       {{kSettingsCaption, kBoth}},
       kPreflight},
      {"viewer mode launches without a library",
       {{"HdLoader.arx", ""}, {"viewer.cfg", ""}, {"hdv6.cfg", "acaddir={acad}\nworkLanguage=NL\n"}},
       {},
       L"{A}acad.exe",
       kLoader,
       L"{P}",
       L"viewer",
       true},
      {"Dutch",
       {{"HdLoader.arx", ""}, {"hdv6.cfg", kSettings + "workLanguage=NL\n"}},
       {},
       L"{A}acad.exe",
       kLoader,
       L"{P}",
       L"versie 1.3"},
      {"French",
       {{"HdLoader.arx", ""}, {"hdv6.cfg", kSettings + "workLanguage=FR\n"}},
       {},
       L"{A}acad.exe",
       kLoader,
       L"{P}"},
      {"Dutch only as exactly NL",
       {{"HdLoader.arx", ""}, {"hdv6.cfg", kSettings + "workLanguage=nl\n"}},
       {},
       L"{A}acad.exe",
       kLoader,
       L"{P}"},
      {"the language from the defaults file",
       {{"HdLoader.arx", ""}, {"hdv6.cfg", kSettings}, {"defset.dat", "worklanguage = FR\r\nworklanguage = NL\r\n"}},
       {},
       L"{A}acad.exe",
       kLoader,
       L"{P}",
       L"versie 1.3"},
      {"the settings' language before the defaults'",
       {{"HdLoader.arx", ""}, {"hdv6.cfg", kSettings + "workLanguage=EN\n"}, {"defset.dat", "worklanguage = NL\n"}},
       {},
       L"{A}acad.exe",
       kLoader,
       L"{P}"},
  };
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Only prog/ is rebuilt; the AutoCAD folder from SetUp stays in place for every case.
    std::filesystem::remove_all(dir_->host() / "prog");
    std::filesystem::create_directories(dir_->host() / "prog");
    write(c.files);
    started_.clear();
    // The scripted user's box count runs on across cases, so the check below compares against the
    // count at the start of this case.
    const std::size_t boxesBefore = user().messageBoxes().size();

    // Boxes are expected in the order given, and each must carry the exclamation icon and an OK
    // button alone.
    for (const auto& [caption, text] : c.boxes) {
      user().expectMessageBox().withCaption(caption).withText(text).withIcon(MB_ICONEXCLAMATION).withButtons(MB_OK);
    }
    ui::Steps& splash = user().expectDialog(IDD_SPLASH).expectText(IDC_SPLASH_VERSION, c.label);
    splash.expectText(IDC_SPLASH_TITLE, c.viewerTexts ? L"" : L"Gravlon");
    // This loop relies on the ids from IDC_SPLASH_LINE1 to IDC_SPLASH_NOTE2 being consecutive.
    // Outside viewer mode these texts are not checked.
    for (int id = IDC_SPLASH_LINE1; id <= IDC_SPLASH_NOTE2; ++id) {
      if (c.viewerTexts) splash.expectText(id, L"");
    }
    // Moves the scripted clock to kSplashMs, so the splash closes by itself and runLauncher can
    // return.
    splash.advanceTime(kSplashMs);
    const Outcome outcome = runLauncher(program());

    // A case that starts nothing must still end in a failure that names the missing Preflight.exe.
    if (c.program.empty()) {
      EXPECT_TRUE(started_.empty());
      EXPECT_FALSE(outcome.started);
      EXPECT_NE(outcome.failure.find(L"no Preflight.exe"), std::wstring::npos) << win::toUtf8(outcome.failure);
      continue;
    }
    // Exactly one program per run: either acad.exe or Preflight.exe.
    ASSERT_EQ(started_.size(), 1u);
    const win::ShellCall& call = started_[0].call;
    EXPECT_EQ(call.verb, L"open");
    EXPECT_EQ(call.file, expand(c.program));
    EXPECT_EQ(call.parameters, expand(c.parameters));
    EXPECT_EQ(call.directory, expand(c.directory));
    EXPECT_EQ(call.show, SW_SHOWNORMAL);
    // Equal to the count before the case plus its boxes, so every box had been answered before the
    // program was started.
    EXPECT_EQ(started_[0].boxesBefore, boxesBefore + c.boxes.size()) << "started before the boxes were closed";
    EXPECT_TRUE(outcome.started);
    EXPECT_EQ(outcome.program, call.file);
  }
}

// The dialog itself does the launcher's work, and started_ is not cleared in between. The first
// folder starts acad.exe; the second, with no settings and no Preflight.exe, starts nothing, hence
// one call over both runs. Either way the splash is still up one millisecond before kSplashMs and
// closes with IDOK at it.
TEST_F(SplashTest, StaysUpTenSecondsWhateverWasStartedAndClosesAsOk) {
  for (const Files& files : {Files{{"HdLoader.arx", ""}, {"hdv6.cfg", kSettings}}, Files{{"HdLoader.arx", ""}}}) {
    std::filesystem::remove_all(dir_->host() / "prog");
    write(files);
    CDlgSplash splash(program());
    user().expectDialog(IDD_SPLASH).advanceTime(kSplashMs - 1).expectVisible(IDC_SPLASH_VERSION).advanceTime(1);
    EXPECT_EQ(splash.DoModal(), IDOK);
  }
  EXPECT_EQ(started_.size(), 1u);
}

// The splash is a tool window without caption or frame, so it gets no taskbar button and its
// client area is exactly the picture's 540 by 358 pixels.
TEST_F(SplashTest, HasNoTaskbarButtonAndItsFontsAreVerdana) {
  write({{"HdLoader.arx", ""}, {"hdv6.cfg", kSettings}});
  CDlgSplash splash(program());
  struct Font {
    int id;
    LONG height;  // pixels, at 96 per inch
    LONG weight;
  };
  // Negative heights are character heights in pixels; a weight of 700 is bold and 400 is normal.
  const Font fonts[] = {{IDC_SPLASH_TITLE, -67, 700},     {IDC_SPLASH_VERSION, -20, 700}, {IDC_SPLASH_LINE1, -13, 400},
                        {IDC_SPLASH_LINE1 + 2, -13, 400}, {IDC_SPLASH_NOTE1, -12, 400},   {IDC_SPLASH_NOTE2, -12, 400}};
  user()
      .expectDialog(IDD_SPLASH)
      .then([&](HWND d) {
        EXPECT_NE(CWnd::FromHandle(d)->GetExStyle() & WS_EX_TOOLWINDOW, 0u);
        EXPECT_EQ(CWnd::FromHandle(d)->GetStyle() & (WS_CAPTION | WS_BORDER | WS_THICKFRAME), 0u);
        CRect client;
        GetClientRect(d, &client);
        EXPECT_EQ(client, CRect(0, 0, 540, 358));
        for (const Font& f : fonts) {
          LOGFONTW lf{};
          CWnd::FromHandle(GetDlgItem(d, f.id))->GetFont()->GetLogFont(&lf);
          EXPECT_EQ(std::wstring(lf.lfFaceName), L"Verdana") << f.id;
          EXPECT_EQ(lf.lfHeight, f.height) << f.id;
          EXPECT_EQ(lf.lfWeight, f.weight) << f.id;
        }
      })
      .advanceTime(kSplashMs);
  EXPECT_EQ(splash.DoModal(), IDOK);
}

// With an unattended user, every message box and dialog is answered at once and logged as a line.
// The launch still happens, the missing HdLoader.arx is reported in a startup box, and the splash
// is cancelled instead of staying up for kSplashMs.
TEST_F(SplashTest, WithoutAPersonItIsCancelledAtOnceAfterDoingItsWork) {
  write({{"hdv6.cfg", kSettings}});
  std::vector<std::wstring> lines;
  Outcome outcome;
  {
    // Active only for this scope; the logged lines are read after it has ended.
    ui::UnattendedUser nobody([&](const std::wstring& line) { lines.push_back(line); });
    outcome = runLauncher(program());
  }
  EXPECT_TRUE(outcome.started);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(started_[0].call.file, expand(L"{A}acad.exe"));
  ASSERT_EQ(lines.size(), 2u);
  // The box is logged as icon, caption and text, and kStartupText ends in a newline of its own.
  EXPECT_EQ(lines[0], L"[exclamation] Gravlon Startup: " + kStartupText);
  EXPECT_EQ(lines[1].rfind(L"cancelled dialog 102", 0), 0u) << win::toUtf8(lines[1]);
}

// As it shows when launching, and in viewer mode (the label alone).
TEST_F(SplashTest, LooksLikeItsGoldenPictures) {
  struct Case {
    const char* golden;
    Files files;
  };
  const Case cases[] = {
      {"splash.png", {{"HdLoader.arx", ""}, {"hdv6.cfg", kSettings}}},
      {"splash_viewer.png", {{"HdLoader.arx", ""}, {"viewer.cfg", ""}, {"hdv6.cfg", kSettings}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    std::filesystem::remove_all(dir_->host() / "prog");
    write(c.files);
    CDlgSplash splash(program());
    ui::Image picture;
    // The picture is taken inside the callback, while the dialog is shown and before the clock
    // closes it.
    user().expectDialog(IDD_SPLASH).then([&](HWND d) { picture = ui::render::renderWindow(d); }).advanceTime(kSplashMs);
    splash.DoModal();
    // The size is asserted first, because a picture of another size cannot be compared with the
    // golden one.
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 358);
    ui::render::testing::expectLikeGolden(picture, "launcher/tests/golden", c.golden);
  }
}

// The resource bitmap must match the window's size in dialog units converted to pixels, and the
// drawn picture must be light where the dark blue texts go.
TEST(SplashPicture, IsBitmap129AtTheWindowsSize) {
  const HBITMAP bitmap = ui::loadBitmap(IDB_SPLASH);
  ASSERT_NE(bitmap, nullptr);
  const ui::Image* loaded = ui::imageOf(bitmap);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->width, ui::dluToPixelsX(360));
  EXPECT_EQ(loaded->height, ui::dluToPixelsY(220));
  // loadBitmap hands out a GDI handle, which the test releases here.
  DeleteObject(bitmap);
  // Light where the texts stand, so that dark blue reads on it.
  const ui::Image art = splashPicture();
  for (const POINT p : {POINT{30, 40}, POINT{40, 180}, POINT{40, 320}}) {
    const COLORREF c = art.at(p.x, p.y);
    // The channel sum must exceed 540, an average above 180. A pixel of 200, 190 and 180 passes
    // with 570, while a grey of 180 fails with exactly 540.
    EXPECT_GT(GetRValue(c) + GetGValue(c) + GetBValue(c), 3 * 180) << p.x << "," << p.y;
  }
}

}  // namespace
