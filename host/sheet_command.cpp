// wkhost sheet: how a standards author checks a sheet file. Each non-empty cell, row by row,
// prints "A1-name <tab> data view <tab> value view"; tabs, line breaks and backslashes inside
// the views are shown as \t, \n, \r and \\ so that every cell stays on one line.
//
// The same command prints the sheet to PDF with its print settings (--pdf, --settings), saves it
// for other spreadsheet programs (--xlsx, --csv), and `wkhost sheet import` reads a file of theirs
// into a sheet file, naming what could not be carried over.
#include "host/sheet_command.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "host/output_text.h"
#include "host/print_settings_command.h"
#include "platform/grid/exchange/sheet_export.h"
#include "platform/grid/exchange/sheet_import.h"
#include "platform/grid/sheet.h"
#include "platform/win/path.h"
#include "platform/win/text.h"
#include "sheettool/sheet_printing.h"

namespace host {

namespace {

struct SheetArgs {
  std::string file;
  bool recalc = false;
  std::string pdf, settings, xlsx, csv;
  bool showSettings = false;  // --settings without a name and without --pdf
};

std::wstring winPath(const std::string& file) { return win::fromHost(std::filesystem::path(file)); }

int runSheet(const SheetArgs& a) {
  if (a.file.empty()) {
    std::cerr << "wkhost sheet: a sheet file is required\n";
    return 2;
  }
  grid::Sheet sheet;
  const std::wstring path = winPath(a.file);
  if (!sheet.load(path)) {
    std::cerr << "wkhost sheet: " << a.file << ": " << win::toUtf8(sheet.lastLoadError().text()) << "\n";
    return 2;
  }
  if (a.showSettings) {
    // The print settings the sheet carries in its corner cell's tag.
    std::wstring tag;
    sheet.getText(0, 0, grid::kViewTag, tag);
    GvWkSettings s;
    s.readFromTagText(Hd_String(tag));
    printSettings(s, std::cout);
    return 0;
  }
  if (a.recalc) sheet.recalcSheet();
  printSheetCells(sheet);
  int result = 0;
  if (!a.pdf.empty()) {
    Hd_String warning, error;
    const bool printed = PrintSheetToPdf(sheet, Hd_String(path), Hd_String(win::fromUtf8(a.settings)), Hd_String(winPath(a.pdf)),
                                         warning, error);
    if (!warning.isEmpty()) std::cerr << "wkhost sheet: " << win::toUtf8(warning.str());
    if (!printed) {
      std::cerr << "wkhost sheet: " << a.pdf << ": " << win::toUtf8(error.str()) << "\n";
      result = 1;
    }
  }
  std::wstring error;
  if (!a.xlsx.empty() && !grid::exchange::exportXlsx(sheet, winPath(a.xlsx), error)) {
    std::cerr << "wkhost sheet: " << a.xlsx << ": " << win::toUtf8(error) << "\n";
    result = 1;
  }
  if (!a.csv.empty() && !grid::exchange::exportCsv(sheet, winPath(a.csv), error)) {
    std::cerr << "wkhost sheet: " << a.csv << ": " << win::toUtf8(error) << "\n";
    result = 1;
  }
  return result;
}

int runImport(const std::string& file, const std::string& out) {
  grid::Sheet sheet;
  std::vector<std::wstring> notCarried;
  std::wstring error;
  if (!grid::exchange::importSheet(winPath(file), sheet, notCarried, error)) {
    std::cerr << "wkhost sheet import: " << win::toUtf8(error) << "\n";
    return 2;
  }
  for (const std::wstring& line : notCarried) std::cout << "not carried over: " << win::toUtf8(line) << "\n";
  printSheetCells(sheet);
  if (!sheet.save(winPath(out), false)) {
    std::cerr << "wkhost sheet import: cannot write " << out << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

void printSheetCells(const grid::Sheet& sheet) {
  // Only the cells with content are visited: a sheet's declared size costs nothing.
  sheet.forEachCellWithContent([&](int col, int row) {
    std::wstring data, value;
    sheet.getText(col, row, grid::kViewData, data);
    sheet.getText(col, row, grid::kViewValue, value);
    std::cout << win::toUtf8(grid::a1Name(col, row)) << '\t' << outputField(data) << '\t' << outputField(value) << '\n';
  });
}

void addSheetCommand(CLI::App& app, CommandRunner& run) {
  auto* cmd = app.add_subcommand("sheet", "print every non-empty cell of a sheet file: cell, data, value");
  auto a = std::make_shared<SheetArgs>();
  cmd->add_option("FILE", a->file, "the sheet file");
  cmd->add_flag("--recalc", a->recalc, "recalculate the sheet before printing");
  cmd->add_option("--pdf", a->pdf, "print the sheet into this PDF file with its print settings")->type_name("OUT.pdf");
  auto* settings = cmd->add_option("--settings", a->settings,
                                    "alone: print the sheet's print settings (its corner cell's tag) instead of its cells; "
                                    "with --pdf: print with the print settings NAME.gvd of the product folder")
                       ->type_name("[NAME]")
                       ->expected(0, 1);
  cmd->add_option("--xlsx", a->xlsx, "save the sheet for other spreadsheet programs")->type_name("OUT.xlsx");
  cmd->add_option("--csv", a->csv, "save the sheet's values as comma-separated text")->type_name("OUT.csv");
  cmd->callback([&run, a, cmd, settings] {
    if (cmd->got_subcommand("import")) return;
    a->showSettings = settings->count() > 0 && a->pdf.empty();
    run = [a] { return runSheet(*a); };
  });

  auto* import = cmd->add_subcommand("import", "read an .xlsx, .ods or .csv file into a sheet file; prints what was not carried over");
  auto file = std::make_shared<std::string>();
  auto out = std::make_shared<std::string>();
  import->add_option("FILE", *file, "the file to read")->required();
  import->add_option("--out", *out, "the sheet file to write")->required()->type_name("FILE.gvs");
  import->callback([&run, file, out] { run = [file, out] { return runImport(*file, *out); }; });
}

}  // namespace host
