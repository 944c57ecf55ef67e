/*
 * Carries out one dialog run. It checks the option combination, reads the script and then the
 * record (from JSON or from a drawing), makes the drawing current, and installs a failure handler
 * that counts and reports failures. It then runs the launcher under a scripted, on-screen or
 * unattended user, wrapped in a WatchingDriver. Scope guards reset the current drawing and the
 * failure contexts on every return, and the previous failure handler is restored by hand once the
 * user block closes. Afterwards --save writes the record and the drawing back, and the result
 * object goes to out or to the --out file.
 */
#include "host/dialog_run.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "host/dialog_script.h"
#include "host/dialog_watch.h"
#include "host/script_user.h"
#include "host/screen.h"
#include "host/snapshot.h"
#include "platform/hdcore/drawing_commands.h"
#include "platform/ui/dump.h"
#include "platform/ui/scripted_user.h"
#include "platform/win/files.h"
#include "platform/win/path.h"
#include "platform/win/text.h"

namespace host {

namespace {

// Every usage error prints one "wkhost: " line and gives exit code 2.
int usage(std::ostream& err, const std::string& message) {
  err << "wkhost: " << message << "\n";
  return 2;
}

// Resolves a relative path against the current directory first, using the overload that reports
// errors through ec instead of throwing.
std::wstring windowsPath(const std::string& hostPath) {
  std::error_code ec;
  return win::fromHost(std::filesystem::absolute(hostPath, ec));
}

bool readFile(const std::string& file, std::string& bytes) { return win::readBytes(windowsPath(file), bytes); }

// Maps the message box's icon flag to the word shown in brackets; any other value prints "none".
const char* iconName(UINT icon) {
  switch (icon) {
    case MB_ICONHAND: return "error";
    case MB_ICONQUESTION: return "question";
    case MB_ICONEXCLAMATION: return "exclamation";
    case MB_ICONASTERISK: return "information";
    default: return "none";
  }
}

// The top-level windows the launcher opened and left open (a modeless dialog), newest first.
std::vector<HWND> leftOpen(const std::vector<HWND>& before) {
  std::vector<HWND> out;
  for (HWND h : ui::topLevelWindows()) {
    // Skips windows that existed before the run, invisible windows and the main window, so only
    // the windows the launcher opened and still shows count.
    if (std::find(before.begin(), before.end(), h) == before.end() && IsWindowVisible(h) && h != ui::mainWindow()) {
      out.push_back(h);
    }
  }
  // Handles grow with creation.
  std::sort(out.begin(), out.end(),
            [](HWND a, HWND b) { return reinterpret_cast<std::uintptr_t>(a) > reinterpret_cast<std::uintptr_t>(b); });
  return out;
}

}  // namespace

// Every usage check and every input read comes before the launcher runs, so an exit 2 never
// follows a dialog that has shown.
int runDialogAlias(const DialogAliases& aliases, const DialogRunOptions& o, std::ostream& out, std::ostream& err) {
  const DialogAlias* alias = aliases.find(o.alias);
  if (alias == nullptr) return usage(err, "dialog: no alias \"" + o.alias + "\" (wkhost dialog --list shows them)");
  // Example: --macro X alone fails here, while --drawing FILE --macro X goes on to the
  // takesDrawing check.
  if (o.drawing.empty() && (!o.macro.empty() || o.save)) return usage(err, "dialog: --macro and --save need --drawing");
  if (!o.drawing.empty() && !o.record.empty()) return usage(err, "dialog: --record and --drawing exclude each other");
  if (!o.drawing.empty() && !alias->takesDrawing) {
    return usage(err, "dialog: the record of \"" + o.alias + "\" does not come from a drawing");
  }

  std::vector<ScriptItem> items;
  if (!o.script.empty()) {
    std::string text;
    if (!readFile(o.script, text)) return usage(err, "dialog: cannot read the script " + o.script);
    ScriptError e;
    if (!readScript(text, items, e)) return usage(err, o.script + ":" + std::to_string(e.line) + ": " + e.message);
  }

  // The record starts with the schema's defaults; --record replaces them only when the text parses
  // as JSON and the schema accepts it.
  std::unique_ptr<AliasRecord> record = alias->newRecord();
  if (!o.record.empty()) {
    std::string text;
    if (!readFile(o.record, text)) return usage(err, "dialog: cannot read the record " + o.record);
    Json j;
    std::string error;
    if (!parseJson(text, j, error) || !record->readJson(j, error)) return usage(err, o.record + ": " + error);
  }
  Hd_Drawing drawing;
  const std::wstring macro = win::fromUtf8(o.macro);
  if (!o.drawing.empty()) {
    Hd_String error;
    if (!drawing.readFromFile(Hd_String(windowsPath(o.drawing)), error)) {
      return usage(err, o.drawing + ": " + error.toUtf8());
    }
    std::string why;
    if (!record->readDrawing(drawing, macro, why)) return usage(err, o.drawing + ": " + why);
  }
  // The drawing the core's commands and picks work on while the dialog runs.
  struct CurrentDrawing {
    // Without --drawing the current drawing is set to null, and the destructor clears it on every
    // return below.
    explicit CurrentDrawing(Hd_Drawing* d) { hd::setCurrentDrawing(d); }
    ~CurrentDrawing() { hd::setCurrentDrawing(nullptr); }
  } current(o.drawing.empty() ? nullptr : &drawing);

  // Every failure of the run is shown, with the script line of the step that caused it.
  int failures = 0;
  ScriptRun run;
  // The script run's dump output goes to err, so out keeps only the result object.
  run.dumps = &err;
  // The places of failures are the script's lines, not the host's own source.
  struct ScriptPlaces {
    ScriptPlaces() { ui::showFailureContexts(false); }
    ~ScriptPlaces() { ui::showFailureContexts(true); }
  } places;
  ui::FailureHandler previousHandler = ui::setFailureHandler([&](const std::wstring& message) {
    ++failures;
    err << "wkhost dialog: " << (run.line > 0 ? o.script + ":" + std::to_string(run.line) + ": " : std::string())
        << win::toUtf8(message) << "\n";
  });
  // shot is null without --snapshot, and each later use checks for that.
  SnapshotScope* shot = SnapshotScope::current();
  if (shot != nullptr) shot->reportTo(err);
  // Given to the WatchingDriver for each modal dialog as it shows: it dumps the window tree on
  // --dump and hands the window to the snapshot.
  const auto shown = [&](HWND dialog) {
    if (o.dump) err << win::toUtf8(ui::dumpWindowTree(dialog)) << std::flush;
    if (shot != nullptr) shot->take(dialog);
  };

  DialogResult result;
  const std::vector<HWND> before = ui::topLevelWindows();
  {
    // Only one of the three users is built; the optionals hold it in this block, so it ends before
    // the failure handler is restored.
    std::optional<ui::ScriptedUser> scripted;
    std::optional<ui::UnattendedUser> unattended;
    WatchingDriver::Box boxes;
    ui::ModalDriver* user = nullptr;
    if (!o.script.empty()) {
      scripted.emplace();
      queueScript(*scripted, items, run);
      user = &*scripted;
      // Only the scripted user gets a message box printer; the other two users leave boxes empty.
      boxes = [&err](const ui::MessageBoxRequest& r, int) {
        err << "[" << iconName(r.icon()) << "] " << win::toUtf8(r.caption) << ": " << win::toUtf8(r.text) << "\n";
      };
    } else if (ScreenScope::current() != nullptr) {
      user = &ScreenScope::current()->user();  // the person at the display answers
    } else {
      unattended.emplace([&err](const std::wstring& line) { err << win::toUtf8(line) << "\n"; });
      user = &*unattended;
    }
    WatchingDriver watch(*user, shown, boxes);
    // Calls the alias's run function on the record, which it may change.
    result = record->run();
    const std::vector<HWND> open = leftOpen(before);
    if (o.dump) {
      for (HWND h : open) err << win::toUtf8(ui::dumpWindowTree(h)) << std::flush;
    }
    // A window left open is rendered only if no modal dialog was; open.front() is the newest of
    // those windows.
    if (shot != nullptr && !shot->attempted() && !open.empty()) shot->take(open.front());
    // verify runs while this run's failure handler is still installed, before the handler is
    // restored below.
    if (scripted) scripted->verify();
  }
  ui::setFailureHandler(std::move(previousHandler));

  // Any counted failure gives exit 1, yet the result object is still written below.
  int code = failures > 0 ? 1 : 0;
  // The condition result != false holds for true and for nullopt, so a launcher that returns
  // nothing still saves; a false result or any failure skips the save.
  if (o.save && result != false && failures == 0) {
    std::string why;
    Hd_String error;
    // The record goes into the drawing before the file is written, so a failed writeDrawing leaves
    // the file on disk as it was.
    if (!record->writeDrawing(drawing, macro, why)) {
      err << "wkhost dialog: " << o.drawing << ": " << why << "\n";
      code = 1;
    } else if (!drawing.writeToFile(Hd_String(windowsPath(o.drawing)), error)) {
      err << "wkhost dialog: " << error.toUtf8() << "\n";
      code = 1;
    }
  }

  Json top = Json::object();
  // nullopt becomes JSON null, for example {"result": null, "record": {...}}.
  top["result"] = result.has_value() ? Json(*result) : Json(nullptr);
  top["record"] = record->toJson();
  const std::string text = jsonText(top);
  if (o.out.empty()) {
    out << text << std::flush;
  } else if (!win::writeBytesAtomic(windowsPath(o.out), text)) {
    err << "wkhost dialog: cannot write " << o.out << "\n";
    code = 1;
  }
  return code;
}

// Makes two passes: the first finds the widest alias and launcher, the second pads each column to
// that width plus two spaces. Example: with the aliases "a" and "abc" the width is 3, so "a" is
// followed by 4 spaces.
std::string aliasList(const DialogAliases& aliases) {
  size_t aliasWidth = 0;
  size_t launcherWidth = 0;
  for (const DialogAlias* a : aliases.all()) {
    aliasWidth = std::max(aliasWidth, a->alias.size());
    launcherWidth = std::max(launcherWidth, a->launcher.size());
  }
  std::string out;
  for (const DialogAlias* a : aliases.all()) {
    out += a->alias + std::string(aliasWidth - a->alias.size() + 2, ' ') + a->launcher +
           std::string(launcherWidth - a->launcher.size() + 2, ' ') + a->description + "\n";
  }
  return out;
}

}  // namespace host
