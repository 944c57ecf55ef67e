// wkhost table: how a library author checks a profile values table. Without options it prints
// the template, the column names and one line per row, tab-separated; --filtered the qualified
// and display names of the rows in use; --combo what a profile combo shows for a qualified name,
// the selected entry marked with "*". Tabs, line breaks and backslashes inside cells show as \t,
// \n, \r and \\. A table that does not read ends with exit 1 and the reader's reason.
#include "host/table_command.h"

#include <iostream>
#include <memory>
#include <string>

#include "host/output_text.h"
#include "library/prof_values_table.h"
#include "library/profile_chooser.h"
#include "platform/ui/controls.h"
#include "platform/win/text.h"

namespace host {

namespace {

std::string line(const Hd_StringArray& cells) {
  std::string out;
  for (int i = 0; i < cells.length(); ++i) {
    if (i > 0) out += '\t';
    out += outputField(cells[i].str());
  }
  return out;
}

int printCombo(const std::string& qualified) {
  CWnd owner;
  owner.CreateEx(0, L"Static", L"", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0);
  CComboBox combo;
  combo.Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(0, 0, 200, 200), &owner, 1000);
  Hd_StringArray names;
  fillProfileCombo(combo, names, Hd_String(win::fromUtf8(qualified)));
  for (int i = 0; i < combo.GetCount(); ++i) {
    std::wstring text;
    combo.GetLBText(i, text);
    std::cout << (i == combo.GetCurSel() ? "* " : "  ") << outputField(text) << '\t'
              << (i < names.length() ? outputField(names[i].str()) : std::string()) << '\n';
  }
  owner.DestroyWindow();
  return 0;
}

int runTable(const std::string& name, bool filtered, const std::string& combo) {
  if (!combo.empty()) return printCombo(combo);
  Hd_ProfValuesTable table;
  Hd_String reason;
  if (!table.readFromFile(Hd_String(win::fromUtf8(name)), reason)) {
    std::cerr << "wkhost table: " << win::toUtf8(Hd_ProfValuesTable::tablePath(Hd_String(win::fromUtf8(name))).str())
              << ": " << reason.toUtf8() << "\n";
    return 1;
  }
  if (filtered) {
    Hd_StringArray names;
    table.getFilteredSysNames(names);
    for (const Hd_String& n : names) std::cout << outputField(n.str()) << '\t' << outputField(userNameOfProfile(n).str()) << '\n';
    return 0;
  }
  std::cout << "template\t" << outputField(table.sectionTemplate.str()) << '\n' << line(table.columnNames) << '\n';
  for (const Hd_StringArray& row : table.rows) std::cout << line(row) << '\n';
  return 0;
}

}  // namespace

void addTableCommand(CLI::App& app, CommandRunner& run) {
  auto* cmd = app.add_subcommand("table", "print a profile values table of the library: template, columns, rows");
  auto name = std::make_shared<std::string>();
  auto filtered = std::make_shared<bool>(false);
  auto combo = std::make_shared<std::string>();
  cmd->add_option("NAME", *name, "the table name (the file prof\\NAME.pr of the library)")->required();
  cmd->add_flag("--filtered", *filtered, "print the qualified and display names of the rows in use");
  cmd->add_option("--combo", *combo, "print what a profile combo shows for this qualified name")->type_name("QUALIFIED");
  cmd->callback([&run, name, filtered, combo] {
    run = [name, filtered, combo] { return runTable(*name, *filtered, *combo); };
  });
}

}  // namespace host
