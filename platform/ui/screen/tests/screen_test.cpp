// The window tree on a real display: Xvfb of the test's own, a person at it (another thread, with
// xdotool's real input), the dialog running modally on the test's thread with the screen user. Each
// test checks what the dialog gave back, and the person checks that the windows on the display
// look like the renderer's pictures of the same tree (tolerantly, as the golden pictures do).
// Without Xvfb or xdotool the tests are skipped, saying why.
#include <gtest/gtest.h>
#include <chrono>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/ui/examples/new_row_dialog.h"
#include "platform/ui/render/render.h"
#include "platform/ui/screen/screen_user.h"
#include "platform/ui/screen/tests/x_person.h"
#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/ui.h"
#include "platform/win/tests/temp_dir.h"

namespace {

// Two threads speak to the display (each with its own connection).
const bool gThreads = XInitThreads() != 0;

using screentest::Geometry;
using screentest::waitFor;

// What the test's thread saw of a window as it first showed.
struct Shown {
  HWND hwnd = nullptr;
  ::Window xid = 0;
  std::wstring caption;
  std::map<int, RECT> controls;  // by id, in the window's client pixels (= the native window's)
};



// What both threads share: the windows as they showed, and the renderer's latest pictures of them.
class Board {
 public:
  void shown(const Shown& s) {
    std::lock_guard<std::mutex> lock(mutex_);
    shown_.push_back(s);
  }
  std::optional<Shown> nth(std::size_t n) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (n >= shown_.size()) return std::nullopt;
    return shown_[n];
  }
  void picture(::Window xid, ui::Image image) {
    std::lock_guard<std::mutex> lock(mutex_);
    pictures_[xid] = std::move(image);
  }
  std::optional<ui::Image> pictureOf(::Window xid) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = pictures_.find(xid);
    if (it == pictures_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::mutex mutex_;
  std::vector<Shown> shown_;
  std::map<::Window, ui::Image> pictures_;
};

// The person's side, on its own thread. A failed step says what it waited for, and pulls the
// plug on the display so that the dialog on the test's thread ends.
class PersonView {
 public:
  PersonView(screentest::XServer& server, Board& board) : server_(server), board_(board), person_(server.display()) {}

  bool ok() const { return !failed_; }

  Shown dialog(std::size_t n, const char* what) {
    std::optional<Shown> s;
    if (!failed_ && !waitFor([&] { return (s = board_.nth(n)).has_value() && person_.mapped(s->xid); })) {
      fail(std::string("never saw ") + what + " on the display");
    }
    return s ? *s : Shown{};
  }

  // Waits until the native window shows the renderer's picture of the same window.
  void looksRight(const Shown& s, const char* what) {
    if (failed_) return;
    double share = 1.0;
    const bool same = waitFor([&] {
      const auto expected = board_.pictureOf(s.xid);
      if (!expected) return false;
      const ui::render::Comparison c = ui::render::compare(person_.screenshot(s.xid), *expected);
      share = c.differingShare;
      return c.sameSize && c.differingShare <= 0.01;
    });
    if (const char* dir = std::getenv("WK_SCREEN_SHOTS"); dir != nullptr) {
      ui::render::savePng(win::fromHost(std::filesystem::path(dir) / (std::string(what) + ".png")), person_.screenshot(s.xid));
    }
    if (!same) fail(std::string(what) + ": the display never showed the tree's picture (" + std::to_string(share * 100) + "% differs)");
  }

  void clickControl(const Shown& s, int id, int button = 1) {
    const RECT r = s.controls.count(id) != 0 ? s.controls.at(id) : RECT{};
    click(s, (r.left + r.right) / 2, (r.top + r.bottom) / 2, button);
  }
  void click(const Shown& s, int x, int y, int button = 1) {
    if (!failed_ && !person_.click(s.xid, x, y, button)) fail("xdotool could not click");
  }
  void type(const std::string& utf8) {
    if (!failed_ && !person_.type(utf8)) fail("xdotool could not type");
  }
  void moveAway() {
    if (!failed_ && !person_.moveAway()) fail("xdotool could not move the pointer");
  }
  void key(const std::string& keys) {
    if (!failed_ && !person_.key(keys)) fail("xdotool could not press " + keys);
  }
  void resize(const Shown& s, int width, int height) {
    if (failed_) return;
    if (!person_.resize(s.xid, width, height)) fail("xdotool could not resize");
    else if (!waitFor([&] { const Geometry g = person_.geometry(s.xid); return g.width == width && g.height == height; }))
      fail("the window never took its new size");
  }
  Geometry geometry(const Shown& s) { return person_.geometry(s.xid); }
  // Asks for one size and waits for the one the window keeps.
  void resizeAndWaitFor(const Shown& s, int width, int height, int keptWidth, int keptHeight) {
    if (failed_) return;
    if (!person_.resize(s.xid, width, height)) fail("xdotool could not resize");
    else if (!waitFor([&] { const Geometry g = person_.geometry(s.xid); return g.width == keptWidth && g.height == keptHeight; }))
      fail("the window never went to " + std::to_string(keptWidth) + "x" + std::to_string(keptHeight));
  }
  void addToKeyboard(const char* keysym) {
    if (!failed_ && !person_.addToKeyboard(keysym)) fail(std::string("no free key for ") + keysym);
  }
  void waitForWidth(const Shown& s, int width) {
    if (!failed_ && !waitFor([&] { return person_.geometry(s.xid).width == width; })) {
      fail("the native window never followed the tree's new width " + std::to_string(width));
    }
  }
  void closeBox(const Shown& s) {
    if (!failed_) person_.close(s.xid);
  }
  void waitGone(const Shown& s, const char* what) {
    if (!failed_ && !waitFor([&] { return person_.gone(s.xid); })) fail(std::string(what) + " never closed");
  }

 private:
  void fail(const std::string& message) {
    ADD_FAILURE() << message;
    failed_ = true;
    server_.pullThePlug();
  }

  screentest::XServer& server_;
  Board& board_;
  screentest::Person person_;
  bool failed_ = false;
};

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gThreads);
    std::string why;
    if (!server_.start(why)) GTEST_SKIP() << "on-screen tests skipped: " << why;
    if (screentest::runProgram({"xdotool", "version"}, server_.display()) != 0) {
      GTEST_SKIP() << "on-screen tests skipped: xdotool is not installed";
    }
    ui::resetWindowLayer();
    reporter_.emplace();
    screen_.emplace(server_.display());
    ASSERT_TRUE(screen_->connected()) << screen_->error();
    screen_->setModalObserver([this](HWND h) { board_.shown(describe(h)); });
    screen_->setSyncObserver([this] {
      for (HWND h : ui::topLevelWindows()) {
        if (const ::Window xid = screen_->nativeWindow(h); xid != 0) {
          board_.picture(xid, ui::screen::clientPicture(h, ui::render::renderWindow(h)));
        }
      }
    });
  }
  void TearDown() override {
    screen_.reset();
    ui::resetWindowLayer();
    reporter_.reset();
    server_.stop();
  }

  // Runs the person on a thread of their own while `body` runs the dialogs here.
  void withPerson(const std::function<void(PersonView&)>& person, const std::function<void()>& body) {
    std::thread hands([&] {
      PersonView view(server_, board_);
      person(view);
    });
    body();
    hands.join();
  }

  Shown describe(HWND h) {
    Shown s;
    s.hwnd = h;
    s.xid = screen_->nativeWindow(h);
    CWnd::FromHandle(h)->GetWindowText(s.caption);
    std::function<void(HWND)> add = [&](HWND parent) {
      for (HWND c : ui::childWindows(parent)) {
        RECT r{};
        GetWindowRect(c, &r);
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        ScreenToClient(h, &corners[0]);
        ScreenToClient(h, &corners[1]);
        if (GetDlgCtrlID(c) != 0 && s.controls.count(GetDlgCtrlID(c)) == 0) {
          s.controls[GetDlgCtrlID(c)] = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
        }
        add(c);
      }
    };
    add(h);
    return s;
  }

  screentest::XServer server_;
  Board board_;
  bool announced_ = false;
  std::optional<ui::testing::ReportFailuresToGTest> reporter_;
  std::optional<ui::screen::ScreenUser> screen_;
};

TEST_F(ScreenTest, ExampleDialogIsTypedIntoAndConfirmed) {
  example::CDlgNewRow dlg(example::NewRow{L"", 0, false});
  INT_PTR result = 0;
  withPerson(
      [](PersonView& p) {
        const Shown d = p.dialog(0, "the example dialog");
        p.looksRight(d, "new-row-as-it-opens");
        p.addToKeyboard("eacute");
        p.clickControl(d, example::IDC_NAME);
        p.type("Gusset plate \xC3\xA9");
        // The kind's list drops below its 21-pixel field; the third item is "Local".
        const RECT kind = d.controls.at(example::IDC_KIND);
        p.clickControl(d, example::IDC_KIND);
        p.looksRight(d, "new-row-list-dropped");
        p.click(d, (kind.left + kind.right) / 2, kind.top + 21 + 2 * ui::kListItemHeight + ui::kListItemHeight / 2);
        p.clickControl(d, example::IDC_REQUIRED);
        p.looksRight(d, "new-row-filled-in");
        p.key("Return");
        p.waitGone(d, "the example dialog");
      },
      [&] { result = dlg.DoModal(); });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dlg.row().name, L"Gusset plate \u00E9");
  EXPECT_EQ(dlg.row().kind, 2);
  EXPECT_TRUE(dlg.row().required);
}

TEST_F(ScreenTest, MessageBoxesAreAnsweredOnScreen) {
  struct Case {
    const char* what;
    UINT type;
    std::function<void(PersonView&, const Shown&)> answer;
    int expected;
  };
  const Case cases[] = {
      {"a click on No", MB_YESNO | MB_ICONQUESTION, [](PersonView& p, const Shown& b) { p.clickControl(b, IDNO); }, IDNO},
      {"Enter on the default second button", MB_OKCANCEL | MB_DEFBUTTON2, [](PersonView& p, const Shown&) { p.key("Return"); },
       IDCANCEL},
      {"Escape without a Cancel button", MB_OK | MB_ICONEXCLAMATION, [](PersonView& p, const Shown&) { p.key("Escape"); }, IDOK},
      {"the close box", MB_YESNO, [](PersonView& p, const Shown& b) { p.closeBox(b); }, IDNO},
  };
  std::size_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int answer = 0;
    withPerson(
        [&](PersonView& p) {
          const Shown box = p.dialog(n, "the message box");
          p.looksRight(box, "message-box");
          c.answer(p, box);
          p.waitGone(box, "the message box");
        },
        [&] { answer = MessageBoxW(nullptr, L"Replace the end plate of macro 12?", L"Plates", c.type); });
    ++n;
    EXPECT_EQ(answer, c.expected);
  }
}

TEST_F(ScreenTest, EmptyNameIsRefusedWithAMessageBoxThenConfirmed) {
  example::CDlgNewRow dlg(example::NewRow{L"", 1, false});
  INT_PTR result = 0;
  withPerson(
      [](PersonView& p) {
        const Shown d = p.dialog(0, "the example dialog");
        // The new dialog has the keyboard even with the pointer elsewhere.
        p.moveAway();
        p.key("Return");
        const Shown box = p.dialog(1, "the message box about the empty name");
        p.looksRight(box, "empty-name-message-box");
        p.clickControl(box, IDOK);
        p.waitGone(box, "the message box");
        p.type("Stiffener");  // the focus went back to the name
        p.key("Return");
        p.waitGone(d, "the example dialog");
      },
      [&] { result = dlg.DoModal(); });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dlg.row().name, L"Stiffener");
}

// A dialog that opens the example dialog from a button.
constexpr int IDD_PLATES = 9101, IDC_ADD = 100;
const ui::TemplateRegistration platesTemplate(L"ScreenTests", ui::DialogTemplate{
    .id = IDD_PLATES, .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    .x = 10, .y = 10, .cx = 160, .cy = 60, .caption = L"Plates",
    .items = {ui::pushButton(IDC_ADD, L"Add...", 7, 7, 50, 14),
              ui::defPushButton(IDOK, L"OK", 49, 39, 50, 14),
              ui::pushButton(IDCANCEL, L"Cancel", 103, 39, 50, 14)}});

class CDlgPlates : public CDialog {
 public:
  CDlgPlates() : CDialog(IDD_PLATES) {}
  std::vector<std::wstring> added;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == IDC_ADD && HIWORD(wParam) == BN_CLICKED) {
      example::CDlgNewRow row(example::NewRow{L"", 0, false}, this);
      if (row.DoModal() == IDOK) added.push_back(row.row().name);
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
};

TEST_F(ScreenTest, ModalOpenedFromAModalKeepsItsOwnerDisabled) {
  CDlgPlates plates;
  INT_PTR result = 0;
  withPerson(
      [](PersonView& p) {
        const Shown outer = p.dialog(0, "the plates dialog");
        p.clickControl(outer, IDC_ADD);
        const Shown inner = p.dialog(1, "the example dialog over it");
        // The owner is disabled while the inner dialog runs: its OK does nothing.
        p.clickControl(outer, IDOK);
        p.looksRight(inner, "inner-dialog");
        p.clickControl(inner, example::IDC_NAME);
        p.type("Rib");
        p.key("Return");
        p.waitGone(inner, "the example dialog");
        p.clickControl(outer, IDCANCEL);
        p.waitGone(outer, "the plates dialog");
      },
      [&] { result = plates.DoModal(); });
  EXPECT_EQ(result, IDCANCEL);  // an OK that got through would have ended it with IDOK
  EXPECT_EQ(plates.added, std::vector<std::wstring>{L"Rib"});
}

// A sizable dialog whose OK button keeps to the bottom-right corner, and a button that widens it.
constexpr int IDD_SIZABLE = 9102, IDC_WIDER = 101;
const ui::TemplateRegistration sizableTemplate(L"ScreenTests", ui::DialogTemplate{
    .id = IDD_SIZABLE, .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
    .x = 20, .y = 20, .cx = 160, .cy = 80, .caption = L"Sizable",
    .items = {ui::pushButton(IDC_WIDER, L"Wider", 7, 7, 50, 14),
              ui::defPushButton(IDOK, L"OK", 103, 59, 50, 14)}});

constexpr int kOkWidth = 75, kOkHeight = 23, kOkMargin = 8;  // 50 x 14 units
constexpr int kMinWidth = 300, kMinHeight = 200;               // the window, frame included
constexpr int kFrameWidth = 10, kFrameHeight = 25;

class CDlgSizable : public CDialog {
 public:
  CDlgSizable() : CDialog(IDD_SIZABLE) {}
  int width = 0, height = 0;
  std::vector<std::pair<int, int>> sizes;  // every client size WM_SIZE gave
  bool sizedTo(int cx, int cy) const { return std::find(sizes.begin(), sizes.end(), std::pair{cx, cy}) != sizes.end(); }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == IDC_WIDER && HIWORD(wParam) == BN_CLICKED) {
      RECT r{};
      GetWindowRect(&r);
      SetWindowPos(nullptr, 0, 0, r.right - r.left + 120, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
  void OnGetMinMaxInfo(MINMAXINFO* info) override { info->ptMinTrackSize = POINT{kMinWidth, kMinHeight}; }
  void OnSize(UINT type, int cx, int cy) override {
    CDialog::OnSize(type, cx, cy);
    width = cx;
    height = cy;
    sizes.emplace_back(cx, cy);
    if (CWnd* ok = GetDlgItem(IDOK); ok != nullptr && ok->m_hWnd != nullptr) {
      ok->MoveWindow(cx - kOkMargin - kOkWidth, cy - kOkMargin - kOkHeight, kOkWidth, kOkHeight);
    }
  }
};

TEST_F(ScreenTest, ResizingGoesBothWays) {
  CDlgSizable dlg;
  INT_PTR result = 0;
  withPerson(
      [](PersonView& p) {
        const Shown d = p.dialog(0, "the sizable dialog");
        const Geometry before = p.geometry(d);
        // The program widens its window: the native window follows.
        p.clickControl(d, IDC_WIDER);
        p.waitForWidth(d, before.width + 120);
        p.looksRight(d, "sizable-widened");
        // The window manager sizes the native window: the dialog's layout runs and OK moves along.
        p.resize(d, 420, 260);
        p.looksRight(d, "sizable-resized");
        // Smaller than the dialog allows: it keeps its smallest size, and so does the window.
        const int smallest = kMinWidth - kFrameWidth, lowest = kMinHeight - kFrameHeight;
        p.resizeAndWaitFor(d, 100, 80, smallest, lowest);
        p.looksRight(d, "sizable-smallest");
        p.click(d, smallest - kOkMargin - kOkWidth / 2, lowest - kOkMargin - kOkHeight / 2);
        p.waitGone(d, "the sizable dialog (its OK at the new corner)");
      },
      [&] { result = dlg.DoModal(); });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dlg.width, kMinWidth - kFrameWidth);
  EXPECT_EQ(dlg.height, kMinHeight - kFrameHeight);
  EXPECT_TRUE(dlg.sizedTo(420, 260));
}

// A dialog with a popup menu on the right button.
constexpr int IDD_MENU = 9103, ID_COPY = 201, ID_GREYED = 202, ID_PASTE = 203;
const ui::TemplateRegistration menuTemplate(L"ScreenTests", ui::DialogTemplate{
    .id = IDD_MENU, .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    .x = 30, .y = 30, .cx = 160, .cy = 80, .caption = L"Menu",
    .items = {ui::pushButton(IDCANCEL, L"Cancel", 103, 59, 50, 14)}});

class CDlgMenu : public CDialog {
 public:
  CDlgMenu() : CDialog(IDD_MENU) {}
  UINT chosen = 0;

 protected:
  void OnRButtonUp(UINT, CPoint point) override {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_COPY, L"&Copy\tCtrl+C");
    menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
    menu.AppendMenu(MF_STRING | MF_GRAYED, ID_GREYED, L"Greyed");
    menu.AppendMenu(MF_STRING, ID_PASTE, L"&Paste");
    ClientToScreen(&point);
    chosen = static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD, point.x, point.y, this));
    if (chosen != 0) EndDialog(IDOK);
  }
};

TEST_F(ScreenTest, PopupMenuEntryIsChosenWithTheMouseOrTheKeys) {
  struct Case {
    const char* what;
    std::function<void(PersonView&, const Shown&)> choose;
  };
  const Case cases[] = {
      // Entries 20 pixels high inside a 2-pixel border, the separator 8: Greyed at 30..50, Paste
      // at 50..70. A click on the greyed entry chooses nothing.
      {"the mouse", [](PersonView& p, const Shown& menu) { p.click(menu, 30, 40); p.click(menu, 30, 60); }},
      // Down steps over the separator to Greyed, then Paste.
      {"the keys", [](PersonView& p, const Shown&) { p.key("Down Down Down Return"); }},
  };
  std::size_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDlgMenu dlg;
    INT_PTR result = 0;
    withPerson(
        [&](PersonView& p) {
          const Shown d = p.dialog(n, "the menu dialog");
          p.click(d, 40, 40, 3);
          const Shown menu = p.dialog(n + 1, "the popup menu");
          p.looksRight(menu, "popup-menu");
          c.choose(p, menu);
          p.waitGone(d, "the menu dialog");
        },
        [&] { result = dlg.DoModal(); });
    n += 2;
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.chosen, static_cast<UINT>(ID_PASTE));
  }
}

// A dialog that counts the ticks of its timer and ends itself at the third.
class CDlgTicking : public CDialog {
 public:
  explicit CDlgTicking(int stallMs = 0) : CDialog(IDD_MENU), stallMs_(stallMs) {}
  int ticks = 0;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetTimer(1, 50, nullptr);
    // A busy process: several ticks fall due before the loop runs again.
    if (stallMs_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(stallMs_));
    return TRUE;
  }
  void OnTimer(UINT_PTR id) override {
    if (id == 1 && ++ticks == 3) EndDialog(IDOK);
  }

 private:
  int stallMs_;
};

TEST_F(ScreenTest, TimersRunOnRealTimeWhileTheDialogWaits) {
  CDlgTicking dlg;
  INT_PTR result = 0;
  withPerson(
      [](PersonView& p) {
        const Shown d = p.dialog(0, "the ticking dialog");
        p.waitGone(d, "the ticking dialog (ended by its third tick)");
      },
      [&] { result = dlg.DoModal(); });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dlg.ticks, 3);
}

// Overdue ticks come one loop pass at a time: the dialog that ends on its third tick hears no
// more, however late the process was.
TEST_F(ScreenTest, OverdueTicksDoNotComeInABurst) {
  CDlgTicking dlg(400);
  INT_PTR result = 0;
  withPerson(
      [](PersonView& p) {
        const Shown d = p.dialog(0, "the late ticking dialog");
        p.waitGone(d, "the late ticking dialog (ended by its third tick)");
      },
      [&] { result = dlg.DoModal(); });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dlg.ticks, 3);
}

TEST_F(ScreenTest, FileDialogRefusesAMissingFileThenOpensTheChosenOne) {
  wktest::TempDir dir;
  std::ofstream(dir.host() / "plate.txt") << "x";
  std::ofstream(dir.host() / "notes.csv") << "x";
  CFileDialog dlg(TRUE, L"txt", nullptr, OFN_FILEMUSTEXIST, L"Text files|*.txt|All files|*.*||");
  const std::wstring folder = dir.win();
  dlg.m_ofn.lpstrInitialDir = folder.c_str();
  INT_PTR result = 0;
  withPerson(
      [](PersonView& p) {
        const Shown d = p.dialog(0, "the file dialog");
        p.looksRight(d, "file-dialog");
        p.type("missing");
        p.key("Return");
        const Shown box = p.dialog(1, "the message box about the missing file");
        p.key("Return");
        p.waitGone(box, "the message box");
        // The list holds "..", then the text files: plate.txt is the second item.
        const RECT list = d.controls.at(101);
        p.click(d, list.left + 30, list.top + 2 + ui::kListItemHeight + ui::kListItemHeight / 2);
        p.key("Return");
        p.waitGone(d, "the file dialog");
      },
      [&] { result = dlg.DoModal(); });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dlg.GetPathName(), folder + L"plate.txt");
}

TEST_F(ScreenTest, TheWheelScrollsAListBox) {
  wktest::TempDir dir;
  for (int i = 0; i < 30; ++i) {
    const std::string name = (i < 10 ? "f0" : "f") + std::to_string(i) + ".txt";
    std::ofstream(dir.host() / name) << "x";
  }
  CFileDialog dlg(TRUE, L"txt", nullptr, 0, L"Text files|*.txt||");
  const std::wstring folder = dir.win();
  dlg.m_ofn.lpstrInitialDir = folder.c_str();
  INT_PTR result = 0;
  withPerson(
      [](PersonView& p) {
        const Shown d = p.dialog(0, "the file dialog");
        const RECT list = d.controls.at(101);
        const int x = list.left + 30, firstRow = list.top + ui::kListItemHeight / 2;
        // Two notches down: three items each, so the top item is the seventh (".." is the first).
        p.click(d, x, firstRow + 3 * ui::kListItemHeight, 5);
        p.click(d, x, firstRow + 3 * ui::kListItemHeight, 5);
        p.looksRight(d, "file-dialog-scrolled");
        p.click(d, x, firstRow);
        p.key("Return");
        p.waitGone(d, "the file dialog");
      },
      [&] { result = dlg.DoModal(); });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dlg.GetPathName(), folder + L"f05.txt");
}

// A modeless tool window: shown while the screen user runs its loop for it, until it is closed.
constexpr int IDD_TOOL = 9104;
const ui::TemplateRegistration toolTemplate(L"ScreenTests", ui::DialogTemplate{
    .id = IDD_TOOL, .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
    .x = 40, .y = 40, .cx = 120, .cy = 40, .caption = L"Tool",
    .items = {ui::editText(example::IDC_NAME, 7, 7, 106, 12)}});

class CDlgTool : public CDialog {
 public:
  std::wstring text;

 protected:
  void OnCancel() override {
    GetDlgItemText(example::IDC_NAME, text);
    DestroyWindow();
  }
};

TEST_F(ScreenTest, AModelessWindowRunsUntilItIsClosed) {
  CDlgTool tool;
  ASSERT_TRUE(tool.Create(IDD_TOOL));
  const HWND h = tool.m_hWnd;
  bool shown = false;
  withPerson(
      [](PersonView& p) {
        const Shown d = p.dialog(0, "the tool window");
        p.clickControl(d, example::IDC_NAME);
        p.type("M24");
        p.closeBox(d);
        p.waitGone(d, "the tool window");
      },
      [&] {
        // A modeless window has no loop of its own: the screen user's runs until it is gone, and
        // tells the test when it first shows.
        shown = screen_->runUntil([&] {
          if (!IsWindow(h)) return true;
          if (!announced_) {
            announced_ = true;
            board_.shown(describe(h));
          }
          return false;
        });
      });
  EXPECT_TRUE(shown);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(tool.text, L"M24");
}

}  // namespace
