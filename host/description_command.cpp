/*
 * Implements `wkhost description`, where runDescription sends each action to its own code. Every
 * action but list resolves NAME with pathOf and checks it with readDescription, which prints the
 * reason and makes the action exit 1. show and positions print the controls and stored positions,
 * names prints what GetImageDlgCtrlNames gives, and copy writes to a second resolved path. draw
 * builds a DescriptionPage from a template registered at startup; it rereads the file, sizes
 * itself to the picture, and is shown, optionally dumped and snapshotted, then destroyed without a
 * message loop. Bad usage exits 2.
 */
#include "host/description_command.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "designer/hd_dlg_designer_data.h"
#include "host/output_text.h"
#include "host/script_user.h"
#include "host/snapshot.h"
#include "module/module_state.h"
#include "platform/cad/command_line.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dump.h"
#include "platform/ui/resources.h"
#include "platform/win/files.h"
#include "platform/win/text.h"

namespace host {
namespace {

// These fields are filled by the options in addDescriptionCommand. Each flag matters to one action
// only: pixels to show, where it also makes the picture load; tabOrder to show; design and dump to
// draw.
struct DescriptionOptions {
  std::string action;
  std::string name;
  std::string newName;
  bool pixels = false;
  bool tabOrder = false;
  bool design = false;
  bool dump = false;
};

// The Windows path of a description: a file as given (host paths converted), a name below the root.
Hd_String pathOf(const std::string& given) {
  // A text ending in ".txt" is a file and goes through scriptPath. Anything else is a name, so
  // "Plates\Base" becomes the designer root followed directly by "Plates\Base.txt".
  const Hd_String text = Hd_String::fromUtf8(given);
  if (text.endsWith(L".txt", false)) return Hd_String(scriptPath(text.str()));
  return getDesignerRootFolder() + text + L".txt";
}

// Reads the description or says why not.
bool readDescription(const std::string& given, bool picture, Hd_DlgDesignerData& data) {
  const Hd_String path = pathOf(given);
  Hd_String name;
  std::string reason;
  // The checks run in order and only the first failure is reported: inside the designer folder,
  // then present, then readable. The name that nameOfPath finds is not used.
  if (!Hd_DlgDesignerData::nameOfPath(path, name)) {
    reason = "outside the designer folder " + win::toUtf8(getDesignerRootFolder().str());
  } else if (!win::fileExists(path.str())) {
    reason = "no such description";
  } else if (!data.readFromFile(path, picture)) {
    reason = "not a readable description (malformed, or more than " + std::to_string(Hd_DlgDesignerData::kMaxControls) +
             " controls)";
  }
  if (reason.empty()) return true;
  std::cerr << "wkhost description: " << win::toUtf8(path.str()) << ": " << reason << "\n";
  return false;
}

// %.6g keeps six significant digits, so 0.3333333 prints as 0.333333 and 0.0000001 as 1e-07.
std::string number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  return buffer;
}

int show(const DescriptionOptions& o) {
  Hd_DlgDesignerData data;
  if (!readDescription(o.name, o.pixels, data)) return 1;
  // Sorting comes before the loop, so the printed indices follow tab order rather than file order.
  if (o.tabOrder) data.sortAllControls();
  for (int i = 0; i < data.getNrControls(); ++i) {
    const Hd_DesignerControl& c = *data.getControl(i);
    std::cout << i << '\t' << c.type << ' ' << win::toUtf8(controlTypeName(c.type)) << '\t' << number(c.topLeftX) << ' '
              << number(c.topLeftY) << ' ' << number(c.bottomRightX) << ' ' << number(c.bottomRightY);
    if (o.pixels) {
      // pixelRect relies on the picture, which is loaded only because readDescription got o.pixels
      // as its picture flag.
      const CRect r = data.pixelRect(c);
      std::cout << " (" << r.left << ',' << r.top << ")-(" << r.right << ',' << r.bottom << ')';
    }
    if (o.tabOrder) std::cout << "\ttab " << c.tabOrder;
    std::cout << '\t' << outputField(c.contents.str()) << '\t' << outputField(c.getMergedExtComboList().str()) << '\n';
  }
  return 0;
}

// A page that shows one description at the size of its picture.
constexpr int kPageTemplate = 9790;
// Registered during static initialization, so CDialog(kPageTemplate) and Create can find template
// 9790. The 100×60 size is only a start, since OnInitDialog resizes the page.
const ui::TemplateRegistration kPage(kWkResources, ui::DialogTemplate{.id = kPageTemplate,
                                                                      .style = WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                                                      .cx = 100,
                                                                      .cy = 60,
                                                                      .caption = L"Dialog description"});

class DescriptionPage : public CDialog {
 public:
  DescriptionPage(Hd_String path, bool design) : CDialog(kPageTemplate), path_(std::move(path)), design_(design) {}
  Hd_DlgDesignerData data;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    data.initialize(this, 33000, 33099, 0, 0, 0, 0, 0, design_);
    data.readFromFile(path_, true);
    int w = 0;
    int h = 0;
    data.getImageSize(w, h);
    // The client area takes the picture's size; the frame adds what it needs.
    CRect window;
    CRect client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // The frame is the window size minus the client size, and the client has at least 100×60. For
    // a 400×300 picture with a 416×339 window and a 100×60 client, the new size is 416×339.
    SetWindowPos(nullptr, 0, 0, std::max(w, 100) + window.Width() - client.Width(),
                 std::max(h, 60) + window.Height() - client.Height(), SWP_NOMOVE | SWP_NOZORDER);
    SetWindowText((L"Dialog description - <" + data.getName() + L">").str());
    data.redrawAllControls();
    return TRUE;
  }
  // Outside design mode the dialog erases its own background first; in design mode only the
  // description draws it. Returning TRUE marks the background as handled.
  BOOL OnEraseBkgnd(CDC* dc) override {
    if (!design_) CDialog::OnEraseBkgnd(dc);
    data.OnEraseBkgnd(dc);
    return TRUE;
  }
  void OnPaint() override {
    CPaintDC dc(this);
    data.OnPaint(&dc);
  }

 private:
  Hd_String path_;
  bool design_;
};

int draw(const DescriptionOptions& o) {
  // The probe read reports a bad description with its reason before any window exists, because the
  // page's own read in OnInitDialog returns nothing to check.
  Hd_DlgDesignerData probe;
  if (!readDescription(o.name, false, probe)) return 1;
  DescriptionPage page(pathOf(o.name), o.design);
  if (!page.Create(kPageTemplate)) {
    std::cerr << "wkhost description: the page could not be made\n";
    return 1;
  }
  page.ShowWindow(SW_SHOW);
  if (o.dump) std::cout << win::toUtf8(ui::dumpWindowTree(page.GetSafeHwnd()));
  // The snapshot is taken only when a SnapshotScope is current, which happens when the shared
  // --snapshot option was given.
  if (SnapshotScope* shot = SnapshotScope::current()) shot->take(page.GetSafeHwnd());
  page.DestroyWindow();
  return 0;
}

int runDescription(const DescriptionOptions& o) {
  if (o.action == "list") {
    Hd_StringArray names;
    getModuleImages(names);
    for (const Hd_String& name : names) std::cout << messageLine(name.str()) << '\n';
    return 0;
  }
  // This check runs before the action names are compared, so an unknown action given without a
  // name is reported as missing a description, still with exit 2.
  if (o.name.empty()) {
    std::cerr << "wkhost description: " << o.action << " needs a description (NAME or FILE.txt)\n";
    return 2;
  }
  if (o.action == "show") return show(o);
  if (o.action == "draw") return draw(o);
  if (o.action == "names") {
    Hd_DlgDesignerData data;
    if (!readDescription(o.name, false, data)) return 1;
    Hd_StringArray names;
    GetImageDlgCtrlNames(pathOf(o.name), names);
    for (const Hd_String& name : names) std::cout << messageLine(name.str()) << '\n';
    return 0;
  }
  if (o.action == "positions") {
    Hd_DlgDesignerData data;
    if (!readDescription(o.name, false, data)) return 1;
    // printPositions writes to the command line, so it is cleared first; otherwise earlier text
    // would be copied to stdout too.
    cad::clearCommandLine();
    data.printPositions();
    std::cout << win::toUtf8(cad::commandLineText());
    return 0;
  }
  if (o.action == "copy") {
    if (o.newName.empty()) {
      std::cerr << "wkhost description: copy needs the new name\n";
      return 2;
    }
    Hd_DlgDesignerData data;
    if (!readDescription(o.name, false, data)) return 1;
    // NEWNAME is resolved like NAME, so a bare name lands below the designer root.
    const Hd_String target = pathOf(o.newName);
    if (!data.writeToFile(target)) {
      std::cerr << "wkhost description: " << win::toUtf8(target.str())
                << ": not written (outside the designer folder, or the write failed)\n";
      return 1;
    }
    std::cout << win::toUtf8(data.getName().str()) << '\n';
    return 0;
  }
  std::cerr << "wkhost description: unknown action \"" << o.action << "\" (list, show, names, copy, positions, draw)\n";
  return 2;
}

}  // namespace

void addDescriptionCommand(CLI::App& app, CommandRunner& run) {
  auto* cmd = app.add_subcommand("description",
                                 "what the library's dialog descriptions hold: list, show, names, "
                                 "copy, positions, draw");
  // Options this subcommand does not know, such as the shared --snapshot, are passed on to the
  // parent parser even when given after the action.
  cmd->fallthrough();
  auto o = std::make_shared<DescriptionOptions>();
  cmd->add_option("ACTION", o->action, "list, show, names, copy, positions or draw")->required();
  cmd->add_option("NAME", o->name, "a description name below the designer folder (Plates\\Base) or a FILE.txt");
  cmd->add_option("NEWNAME", o->newName, "copy: the new name");
  cmd->add_flag("--pixels", o->pixels, "show: also the pixel rectangle on the picture");
  cmd->add_flag("--tab-order", o->tabOrder, "show: also each control's tab position");
  cmd->add_flag("--design", o->design, "draw: in design mode (controls disabled, picture over the button face)");
  cmd->add_flag("--dump", o->dump, "draw: print the page's window tree");
  cmd->footer("The shared --snapshot FILE.png renders the page of draw.");
  cmd->callback([&run, o] { run = [o] { return runDescription(*o); }; });
}

}  // namespace host
