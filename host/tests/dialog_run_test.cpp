// The dialog command's run, in-process with aliases of the test's own: a probe dialog with a page,
// a grid, a file dialog and a popup menu; a record taken from a drawing and saved back; a
// modeless window photographed.
#include "host/dialog_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/dialogs/dialogs.h"
#include "host/snapshot.h"
#include "platform/cad/transaction.h"
#include "platform/grid/window/grid_window.h"
#include "platform/ui/examples/new_row_dialog.h"
#include "platform/ui/render/render.h"
#include "platform/ui/ui.h"
#include "platform/win/clock.h"
#include "platform/win/path.h"
#include "platform/win/tests/temp_dir.h"
#include "platform/win/text.h"

namespace {

// The scripts in ScriptsReachPagesGridsFileDialogsAndPopupMenus use these numbers as they stand
// (9501, 9502, 1000, 2001, 2002, 2003), so a change here must also be made there.
constexpr int IDD_PROBE = 9501;
constexpr int IDD_PROBE_PAGE = 9502;
constexpr int IDC_TEXT = 1000;  // on the dialog and, with the same id, on its page
constexpr int IDC_OPEN = 2001;
constexpr int IDC_MENU = 2002;
constexpr int IDC_GRID = 2003;
// Command ids that TrackPopupMenu returns; the expected records compare "command" with them, and 0
// means no entry was chosen.
constexpr UINT ID_COPY = 3001;
constexpr UINT ID_DELETE_ROW = 3002;

// Registers the probe's template under "HostDialogTest" from namespace scope, before any test
// runs; the grid item is created from grid::kGridWindowClass, so the dialog gets a real grid
// window.
const ui::TemplateRegistration probeTemplate(
    L"HostDialogTest",
    ui::DialogTemplate{
        .id = IDD_PROBE,
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
        .cx = 220,
        .cy = 160,
        .caption = L"Probe",
        .items = {
            ui::editText(IDC_TEXT, 7, 7, 100, 12), ui::pushButton(IDC_OPEN, L"Open...", 113, 7, 50, 14),
            ui::pushButton(IDC_MENU, L"Menu", 165, 7, 50, 14),
            ui::control(IDC_GRID, L"", grid::kGridWindowClass, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 7, 26, 206, 60),
            ui::defPushButton(IDOK, L"OK", 109, 140, 50, 14), ui::pushButton(IDCANCEL, L"Cancel", 163, 140, 50, 14)}});

// A child template with no caption, made visible at creation; its edit reuses IDC_TEXT, so a
// script must switch to the page to reach it.
const ui::TemplateRegistration pageTemplate(L"HostDialogTest",
                                            ui::DialogTemplate{
                                                .id = IDD_PROBE_PAGE,
                                                .style = WS_CHILD | WS_VISIBLE,
                                                .cx = 206,
                                                .cy = 40,
                                                .items = {ui::ltext(IDC_STATIC, L"On the page:", 0, 2, 50, 8),
                                                          ui::editText(IDC_TEXT, 55, 0, 100, 12)}});

// The probe's record; the schema in probeAlias maps each field to a JSON key of the same name.
struct Probe {
  std::wstring text;
  std::wstring page;
  std::vector<std::wstring> files;
  // 0 when the popup menu is dismissed without a choice.
  int command = 0;
  std::wstring cell;
};

// Every part a script can reach: fields of the same id on the dialog and its page, a grid, a
// button that opens a file dialog and one that opens a popup menu with a submenu.
class CDlgProbe : public CDialog {
 public:
  // The dialog works on its own copy; the run function copies it back only when the dialog ends
  // with OK.
  explicit CDlgProbe(const Probe& probe) : CDialog(IDD_PROBE), probe_(probe) {}
  const Probe& probe() const { return probe_; }

 protected:
  BOOL OnInitDialog() override {
    // The base call comes first so the controls exist before the page is created and the grid is
    // set up.
    CDialog::OnInitDialog();
    page_.Create(IDD_PROBE_PAGE, this);
    // Moves the page to client position 10,150 while keeping its size and z-order.
    page_.SetWindowPos(nullptr, 10, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    grid::Sheet* sheet = grid::sheetOf(GetDlgItem(IDC_GRID)->m_hWnd);
    // A 4 by 4 sheet is large enough for the cell at 2,3 that the first script case types into.
    sheet->setMaxCols(4);
    sheet->setMaxRows(4);
    return TRUE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == IDC_OPEN && HIWORD(wParam) == BN_CLICKED) {
      // An open-file dialog with "txt" as the default extension; the script's unindented open,
      // files or cancel item answers it.
      CFileDialog files(TRUE, L"txt", nullptr, OFN_HIDEREADONLY, L"Text|*.txt||", this);
      // Only a confirmed file dialog adds a path, so "cancel open" leaves files as an empty array.
      if (files.DoModal() == IDOK) probe_.files.push_back(files.GetPathName());
      return TRUE;
    }
    if (LOWORD(wParam) == IDC_MENU && HIWORD(wParam) == BN_CLICKED) {
      HMENU menu = CreatePopupMenu();
      HMENU more = CreatePopupMenu();
      AppendMenuW(more, MF_STRING, ID_DELETE_ROW, L"Delete row");
      AppendMenuW(menu, MF_STRING, ID_COPY, L"&Copy");
      // "More" becomes a submenu, which a script reaches with popup "More" "Delete row".
      AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(more), L"More");
      // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND, and returns 0 when the
      // menu is dismissed.
      probe_.command = static_cast<int>(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, m_hWnd, nullptr));
      // Destroying the top menu also destroys the submenu attached to it.
      DestroyMenu(menu);
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
  // The fields are read before the base OnOK ends the dialog; the page's edit of the same id is
  // read through page_.
  void OnOK() override {
    GetDlgItemText(IDC_TEXT, probe_.text);
    page_.GetDlgItemText(IDC_TEXT, probe_.page);
    // Reads the cell at 2,3, the one the first script case types 12.5 into.
    grid::sheetOf(GetDlgItem(IDC_GRID)->m_hWnd)->getText(2, 3, grid::kViewData, probe_.cell);
    CDialog::OnOK();
  }

 private:
  Probe probe_;
  // A child dialog that OnInitDialog creates inside the probe.
  CDialog page_{IDD_PROBE_PAGE};
};

// Alias, launcher and description feed --list; the schema converts the record to and from JSON;
// run shows the dialog and reports whether it ended with OK.
host::DialogAliasOf<Probe> probeAlias() {
  return {.alias = "probe",
          .launcher = "CDlgProbe",
          .description = "a dialog of the test",
          .schema = host::RecordSchema<Probe>()
                        .field("text", &Probe::text)
                        .field("page", &Probe::page)
                        .field("files", &Probe::files)
                        .field("command", &Probe::command)
                        .field("cell", &Probe::cell),
          .run = [](Probe& p) -> host::DialogResult {
            CDlgProbe dialog(p);
            const bool ok = dialog.DoModal() == IDOK;
            // Copied back only on OK, so a cancelled run prints the record as it came in.
            if (ok) p = dialog.probe();
            return ok;
          }};
}

// The example dialog on the title of a macro's dialog record.
host::DialogAliasOf<example::NewRow> titleAlias() {
  using example::NewRow;
  // The schema has only "name", so the record read or printed for this alias holds that one key.
  return {.alias = "title",
          .launcher = "example::CDlgNewRow",
          .description = "a macro's title as a new row's name",
          .schema = host::RecordSchema<NewRow>().field("name", &NewRow::name),
          .run = [](NewRow& row) -> host::DialogResult {
            example::CDlgNewRow dialog(row);
            const bool ok = dialog.DoModal() == IDOK;
            if (ok) row = dialog.row();
            return ok;
          },
          .drawing = {.read =
                          [](Hd_Drawing& d, const std::wstring& macro, NewRow& row, std::string& error) {
                            // An unknown macro name gives the text that the host prints after the
                            // drawing's path, as in "no macro Nope".
                            const Hd_DbMacro* m = d.findMacro(Hd_String(macro));
                            if (m == nullptr) {
                              error = "no macro " + win::toUtf8(macro);
                              return false;
                            }
                            // Only the macro's title is taken; the rest of the row keeps its
                            // defaults.
                            row.name = m->record().title.str();
                            return true;
                          },
                      .write =
                          [](Hd_Drawing& d, const std::wstring& macro, const NewRow& row, std::string& error) {
                            // The record is opened for write inside this transaction, and end is
                            // called only after the title is changed.
                            AcTransaction transaction;
                            MacroData* record = nullptr;
                            Hd_DbMacro* m = d.findMacro(Hd_String(macro));
                            // A missing macro and a record that will not open give the same
                            // message.
                            if (m == nullptr || m->openRecord(&transaction, AcDb::kForWrite, record) != Acad::eOk) {
                              error = "cannot open the macro's record";
                              return false;
                            }
                            record->title = Hd_String(row.name);
                            transaction.end();
                            return true;
                          }}};
}

// Every test starts with the example aliases plus probe and title, so "example" is always present
// when the list is checked.
class HostDialogRun : public ::testing::Test {
 protected:
  HostDialogRun() {
    host::addExampleDialogs(aliases_);
    EXPECT_TRUE(aliases_.add(probeAlias()));
    EXPECT_TRUE(aliases_.add(titleAlias()));
  }
  // Clears windows, queued messages, timers and key state, which would otherwise carry over into
  // the next test.
  ~HostDialogRun() override {
    ui::destroyAllWindows();
    ui::clearMessageQueue();
    win::clearTimers();
    ui::resetKeyState();
  }

  std::string file(const std::string& name, const std::string& text) {
    dir_.write(name, text);
    return path(name);
  }
  std::string path(const std::string& name) const { return (dir_.host() / name).string(); }

  // Both streams are emptied first, so checks see only this run's output.
  int run(const host::DialogRunOptions& options) {
    out_.str("");
    err_.str("");
    return host::runDialogAlias(aliases_, options, out_, err_);
  }
  // Parses stdout as JSON; if parsing fails, the test fails and an empty Json comes back.
  host::Json result() const {
    host::Json j;
    std::string error;
    EXPECT_TRUE(host::parseJson(out_.str(), j, error)) << error << "\n" << out_.str();
    return j;
  }

  host::DialogAliases aliases_;
  wktest::TempDir dir_;
  std::ostringstream out_, err_;
};

TEST_F(HostDialogRun, AliasesAreUniqueAndNeedARunFunction) {
  // probe is already registered by the constructor, so a second add with the same alias is
  // refused.
  EXPECT_FALSE(aliases_.add(probeAlias()));
  auto unnamed = probeAlias();
  unnamed.alias = "";
  EXPECT_FALSE(aliases_.add(unnamed));
  auto idle = probeAlias();
  idle.alias = "idle";
  idle.run = nullptr;
  EXPECT_FALSE(aliases_.add(idle));
  std::vector<std::string> names;
  for (const host::DialogAlias* a : aliases_.all()) names.push_back(a->alias);
  // The three aliases come back in the order example, probe, title.
  EXPECT_EQ(names, (std::vector<std::string>{"example", "probe", "title"}));
  // Each column is padded to its longest entry plus two blanks: "probe" gets four blanks to reach
  // nine, the width of "example" plus two, and "CDlgProbe" gets twelve to reach 21, the width of
  // "example::CDlgNewRow" plus two.
  EXPECT_EQ(
      host::aliasList(aliases_),
      "example  example::CDlgNewRow  the window layer's example dialog: a new row's name, kind and required flag\n"
      "probe    CDlgProbe            a dialog of the test\n"
      "title    example::CDlgNewRow  a macro's title as a new row's name\n");
}

TEST_F(HostDialogRun, ScriptsReachPagesGridsFileDialogsAndPopupMenus) {
  std::error_code ec;
  // The file dialog returns a full path, so the expected value is picked.txt made absolute against
  // the current folder and put into platform form.
  const std::string picked = win::toUtf8(win::fromHost(std::filesystem::absolute("picked.txt", ec)));
  const struct {
    const char* script;
    host::Json record;
  } cases[] = {
      {"dialog 9501\n"
       "  type 1000 \"on the dialog\"\n"
       "  page 9502\n"
       "  type 1000 \"on the page\"\n"
       "  page 0\n"
       "  click 2001\n"
       "  click 2002\n"
       "  cell 2003 2 3 type \"12.5\\n\"\n"
       "  click 1\n"
       "open \"picked.txt\"\n"
       "popup \"More\" \"Delete row\"\n",
       {{"text", "on the dialog"},
        {"page", "on the page"},
        {"files", {picked}},
        {"command", ID_DELETE_ROW},
        {"cell", "12.5"}}},
      {"dialog 9501\n  click 2001\n  click 2002\n  click 1\ncancel open\npopup #0\n",
       {{"text", ""}, {"page", ""}, {"files", host::Json::array()}, {"command", ID_COPY}, {"cell", ""}}},
      {"dialog 9501\n  click 2001\n  click 2002\n  click 1\nopen \"c:\\\\data\\\\a.txt\"\npopup cancel\n",
       {{"text", ""}, {"page", ""}, {"files", {"c:\\data\\a.txt"}}, {"command", 0}, {"cell", ""}}},
  };
  // Indented steps act on the probe in order, and the unindented open and popup items answer the
  // file dialog and menu that the clicks on 2001 and 2002 open; "page 9502" aims the next type at
  // the page's edit, and "page 0" goes back to the dialog.
  for (const auto& c : cases) {
    host::DialogRunOptions o;
    o.alias = "probe";
    o.script = file("probe.txt", c.script);
    EXPECT_EQ(run(o), 0) << c.script << err_.str();
    // A run that succeeds writes nothing to stderr.
    EXPECT_EQ(err_.str(), "") << c.script;
    const host::Json j = result();
    EXPECT_EQ(j["result"], true) << c.script;
    EXPECT_EQ(j["record"], c.record) << c.script << "\n" << j.dump(2);
  }
}

TEST_F(HostDialogRun, ACellStepOnAControlThatIsNoGridFails) {
  host::DialogRunOptions o;
  o.alias = "probe";
  // 1000 is the edit, so the cell step has no grid to act on.
  o.script = file("cell.txt", "dialog 9501\n  cell 1000 1 1 click\n  key ESCAPE\n");
  EXPECT_EQ(run(o), 1);
  // The failing control is named by class, id and current text.
  EXPECT_EQ(err_.str(), "wkhost dialog: " + o.script + ":2: Edit 1000 \"\" is not a grid\n");
  // The run fails, yet the result object is still printed, with result false.
  EXPECT_EQ(result()["result"], false);
}

// The record comes from the macro's title in the drawing; with save set, it is written back only
// after the dialog ends with OK.
TEST_F(HostDialogRun, ARecordFromADrawingIsSavedBackOnlyWhenTheDialogConfirms) {
  const std::string drawing = file("drawing.json", R"({"format": "WK drawing", "version": 1,
      "macros": [{"name": "EndPlate", "record": {"title": "End plate"}}]})");
  host::DialogRunOptions o;
  o.alias = "title";
  o.drawing = drawing;
  o.macro = "EndPlate";
  o.save = true;

  // Cancelled: nothing is written.
  const std::string before = dir_.read("drawing.json");
  EXPECT_EQ(run(o), 0) << err_.str();
  // The title is read even though the dialog is cancelled: the record shown and printed starts
  // from the drawing.
  EXPECT_EQ(result()["record"]["name"], "End plate");
  EXPECT_EQ(dir_.read("drawing.json"), before);

  o.script = file("rename.txt", "dialog 9001\n  type 1000 \"Bolted end plate\"\n  click 1\n");
  EXPECT_EQ(run(o), 0) << err_.str();
  EXPECT_EQ(result()["result"], true);
  Hd_Drawing saved;
  Hd_String error;
  // Reading the drawing back from disk shows the new title was written to the file and not only
  // changed in memory.
  ASSERT_TRUE(saved.readFromFile(Hd_String(win::fromHost(drawing)), error)) << error.toUtf8();
  ASSERT_NE(saved.findMacro(L"EndPlate"), nullptr);
  EXPECT_EQ(saved.findMacro(L"EndPlate")->record().title, L"Bolted end plate");

  // A macro the drawing does not have is bad usage, and nothing runs.
  o.macro = "Nope";
  EXPECT_EQ(run(o), 2);
  EXPECT_EQ(err_.str(), "wkhost: " + drawing + ": no macro Nope\n");
  EXPECT_EQ(out_.str(), "");
}

TEST_F(HostDialogRun, AModelessWindowTheAliasLeavesOpenIsPhotographedAndDumped) {
  // The test owns the window so it outlives the run function; it is destroyed at the end.
  std::unique_ptr<example::CDlgNewRow> window;
  aliases_.add(host::DialogAliasOf<example::NewRow>{
      .alias = "modeless",
      .launcher = "example::CDlgNewRow",
      .description = "the example dialog, modeless",
      .schema = host::RecordSchema<example::NewRow>().field("name", &example::NewRow::name),
      .run = [&window](example::NewRow& row) -> host::DialogResult {
        window = std::make_unique<example::CDlgNewRow>(row);
        window->Create(example::IDD_NEW_ROW);
        window->ShowWindow(SW_SHOW);
        // No outcome yet for a window left open, which the host prints as "result": null.
        return std::nullopt;
      }});
  const std::string picture = path("modeless.png");
  host::DialogRunOptions o;
  o.alias = "modeless";
  o.dump = true;
  int code = 0;
  {
    // The run's exit code passes through shot.finish, and the checks below read the picture and
    // stderr only after the scope has ended.
    host::SnapshotScope shot(picture, false);
    code = shot.finish(run(o));
  }
  EXPECT_EQ(code, 0) << err_.str();
  // No --record was given, so the name is empty.
  EXPECT_EQ(out_.str(), "{\n  \"result\": null,\n  \"record\": {\n    \"name\": \"\"\n  }\n}\n");
  // --dump prints the modeless window too, as its first stderr line.
  EXPECT_EQ(err_.str().rfind("#32770 0 \"New row\"", 0), 0u) << err_.str();
  EXPECT_NE(err_.str().find("snapshot: " + picture + "\n"), std::string::npos) << err_.str();
  ui::Image image;
  ASSERT_TRUE(ui::render::loadPng(win::fromHost(picture), image));
  // The same 289 by 145 as the example dialog's picture from the command line.
  EXPECT_EQ(image.width, 289);
  EXPECT_EQ(image.height, 145);
  // The window is destroyed before the unique_ptr deletes the object.
  window->DestroyWindow();
}

}  // namespace
