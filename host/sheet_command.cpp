// wkhost sheet: how a standards author checks a sheet file. Each non-empty cell, row by row,
// prints "A1-name <tab> data view <tab> value view"; tabs, line breaks and backslashes inside
// the views are shown as \t, \n, \r and \\ so that every cell stays on one line.
#include "host/sheet_command.h"

#include <iostream>
#include <memory>
#include <string>

#include "host/output_text.h"
#include "host/print_settings_command.h"
#include "platform/grid/sheet.h"
#include "platform/win/path.h"
#include "platform/win/text.h"

namespace host {

namespace {

int runSheet(const std::string& file, bool recalc, bool settings) {
  grid::Sheet sheet;
  const std::wstring path = win::fromHost(std::filesystem::path(file));
  if (!sheet.load(path)) {
    std::cerr << "wkhost sheet: " << file << ": " << win::toUtf8(sheet.lastLoadError().text()) << "\n";
    return 2;
  }
  if (settings) {
    // The print settings the sheet carries in its corner cell's tag.
    std::wstring tag;
    sheet.getText(0, 0, grid::kViewTag, tag);
    GvWkSettings s;
    s.readFromTagText(Hd_String(tag));
    printSettings(s, std::cout);
    return 0;
  }
  if (recalc) sheet.recalcSheet();
  sheet.forEachCellWithContent([&](int col, int row) {
    std::wstring data, value;
    sheet.getText(col, row, grid::kViewData, data);
    sheet.getText(col, row, grid::kViewValue, value);
    std::cout << win::toUtf8(grid::a1Name(col, row)) << '\t' << outputField(data) << '\t' << outputField(value) << '\n';
  });
  return 0;
}

}  // namespace

void addSheetCommand(CLI::App& app, CommandRunner& run) {
  auto* cmd = app.add_subcommand("sheet", "print every non-empty cell of a sheet file: cell, data, value");
  auto file = std::make_shared<std::string>();
  auto recalc = std::make_shared<bool>(false);
  auto settings = std::make_shared<bool>(false);
  cmd->add_option("FILE", *file, "the sheet file")->required();
  cmd->add_flag("--recalc", *recalc, "recalculate the sheet before printing");
  cmd->add_flag("--settings", *settings, "print the sheet's print settings (its corner cell's tag) instead of its cells");
  cmd->callback([&run, file, recalc, settings] {
    run = [file, recalc, settings] { return runSheet(*file, *recalc, *settings); };
  });
}

}  // namespace host
