// wkhost bill FILE.json --out BILL.gvs [--pdf BILL.pdf] [--xlsx BILL.xlsx]: lays out a bill
// described in JSON exactly as the core feeds GvWkBillOutput, saves it, prints its cells and its
// three variables, and prints it to PDF or saves it for other spreadsheet programs.
//
// The description (docs/sheet-tool.md, "The bill description"):
//   {"columns": ["Pos", ...], "kinds": [3, 1, ...], "settings": "NAME", "variables": {"Project": "..."},
//    "pictures": {"size": 48, "files": {"1": "pictures/hea200.bmp"}},
//    "rows": [["1", "2", ...], {"subtotal": ["", "", "Total", ...]}, ...]}
// With "pictures" the bill and transaction are set, so each part row gets a picture row: the
// file named for its position (relative to the description), else a drawn section of `size`.
#include "host/bill_command.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/sheet_command.h"
#include "platform/cad/transaction.h"
#include "platform/grid/exchange/sheet_export.h"
#include "platform/grid/sheet.h"
#include "platform/win/path.h"
#include "platform/win/text.h"
#include "sheettool/gv_wk_bill_output.h"
#include "sheettool/sheet_printing.h"

namespace host {

namespace {

// Holds the parsed command line. addBillCommand keeps it in a shared_ptr that both the option
// bindings and the runner capture, so the values are still there when main calls the runner after
// parsing.
struct BillArgs {
  std::string file, out, pdf, xlsx;
};

// Turns each list element into cell text: a JSON string gives its UTF-8 text, and any other value
// gives its JSON form, so 3 becomes "3" and true becomes "true".
Hd_StringArray strings(const nlohmann::json& list) {
  Hd_StringArray out;
  for (const auto& item : list) out.append(Hd_String(win::fromUtf8(item.is_string() ? item.get<std::string>() : item.dump())));
  return out;
}

// Exit codes: 2 when the description cannot be read or lacks the two lists, 1 when the sheet tool
// will not open, the save fails or an export fails. The calls keep the order init, optional
// setVars, onStartFeed, one call per row, then onEndFeed.
int runBill(const BillArgs& a) {
  nlohmann::json bill;
  try {
    std::ifstream in(a.file);
    if (!in) {
      std::cerr << "wkhost bill: cannot read " << a.file << "\n";
      return 2;
    }
    // Malformed JSON throws here, and a wrong shape throws just below. Both are caught with the
    // file name and give exit 2 before the sheet tool is touched.
    bill = nlohmann::json::parse(in);
    if (!bill.is_object() || !bill.contains("columns") || !bill["columns"].is_array() || !bill.contains("rows") ||
        !bill["rows"].is_array())
      throw std::runtime_error("\"columns\" (a list) is required; \"rows\" is a list");
  } catch (const std::exception& e) {
    std::cerr << "wkhost bill: " << a.file << ": " << e.what() << "\n";
    return 2;
  }
  // Picture paths are resolved against the description's folder, not the working directory. For
  // "bills/a.json", "pictures/hea200.bmp" becomes the absolute form of bills/pictures/hea200.bmp.
  const std::filesystem::path folder = std::filesystem::path(a.file).parent_path();
  const std::wstring out = win::fromHost(std::filesystem::absolute(a.out));
  AcArray<int> kinds;
  // A missing "kinds" leaves the list empty, and a non-integer entry such as "3" or 2.5 becomes 0.
  if (bill.contains("kinds") && bill["kinds"].is_array())
    for (const auto& k : bill["kinds"]) kinds.append(k.is_number_integer() ? k.get<int>() : 0);
  Hd_StringArray names, values;
  // Names and values are appended in pairs, so the two lists stay equally long. nlohmann::json
  // keeps object keys sorted, so the variables arrive in key order, not file order.
  if (bill.contains("variables") && bill["variables"].is_object())
    for (const auto& [name, value] : bill["variables"].items()) {
      names.append(Hd_String(win::fromUtf8(name)));
      values.append(Hd_String(win::fromUtf8(value.is_string() ? value.get<std::string>() : value.dump())));
    }
  GvWkBillOutput output;
  const Acad::ErrorStatus started =
      output.init(Hd_String(out), strings(bill["columns"]), AcArray<int>(), kinds,
                  Hd_String(win::fromUtf8(bill.value("settings", std::string()))), names, values);
  if (started != Acad::eOk) {
    std::cerr << "wkhost bill: the sheet tool could not be opened (status " << started << ")\n";
    return 1;
  }
  // Both are declared outside the if because setVars gets their addresses and they must still
  // exist while the rows are fed and the bill is ended.
  Hd_Bill pictures;
  AcTransaction transaction;
  if (bill.contains("pictures")) {
    const auto& p = bill["pictures"];
    // Keys are position texts, and entries whose file is not a string are skipped.
    if (p.contains("files") && p["files"].is_object())
      for (const auto& [pos, file] : p["files"].items())
        if (file.is_string()) pictures.pictures[win::fromUtf8(pos)] = win::fromHost(std::filesystem::absolute(folder / file.get<std::string>()));
    // When "size" is missing or not an integer, the drawn section is 48.
    const int size = p.contains("size") && p["size"].is_number_integer() ? p["size"].get<int>() : 48;
    output.setVars(-1, size, 0, true, true, &pictures, &transaction);
  }
  output.onStartFeed();
  // An object with "subtotal" becomes a subtotal row and an array becomes a part row. Any other
  // element, such as a number or an object without "subtotal", is skipped.
  for (const auto& row : bill["rows"]) {
    if (row.is_object() && row.contains("subtotal")) output.onAddSubTotals(strings(row["subtotal"]), Hd_StringArray(), false, 0);
    else if (row.is_array()) output.onAddRow(strings(row));
  }
  // The save status is checked only after the cells and variables are printed, so a failed save
  // still shows what was laid out.
  const Acad::ErrorStatus ended = output.onEndFeed();
  const grid::Sheet& sheet = *output.billSheet();
  printSheetCells(sheet);
  for (int k = 0; k < output.variableNames().length() && k < 3; ++k)
    std::cout << "var " << win::toUtf8(output.variableNames()[k].str()) << "=" << win::toUtf8(output.variableValues()[k].str()) << "\n";
  if (ended != Acad::eOk) {
    std::cerr << "wkhost bill: cannot save " << a.out << "\n";
    return 1;
  }
  // Export failures set the result but do not stop: a failing PDF still lets the xlsx export run,
  // and either failure exits 1.
  int result = 0;
  if (!a.pdf.empty()) {
    Hd_String warning, error;
    if (!PrintSheetToPdf(sheet, Hd_String(out), Hd_String(), Hd_String(win::fromHost(std::filesystem::absolute(a.pdf))), warning,
                         error)) {
      std::cerr << "wkhost bill: " << a.pdf << ": " << win::toUtf8(error.str()) << "\n";
      result = 1;
    }
    if (!warning.isEmpty()) std::cerr << "wkhost bill: " << win::toUtf8(warning.str());
  }
  std::wstring error;
  if (!a.xlsx.empty() && !grid::exchange::exportXlsx(sheet, win::fromHost(std::filesystem::absolute(a.xlsx)), error)) {
    std::cerr << "wkhost bill: " << a.xlsx << ": " << win::toUtf8(error) << "\n";
    result = 1;
  }
  return result;
}

}  // namespace

// The callback only stores the runner; main runs it later. The lambda holds `run` by reference, so
// that variable must outlive parsing.
void addBillCommand(CLI::App& app, CommandRunner& run) {
  auto* cmd = app.add_subcommand("bill", "lay out a bill described in JSON in the sheet tool and save it");
  auto a = std::make_shared<BillArgs>();
  cmd->add_option("FILE", a->file, "the bill description (.json)")->required();
  cmd->add_option("--out", a->out, "the bill sheet to write")->required()->type_name("BILL.gvs");
  cmd->add_option("--pdf", a->pdf, "print the bill into this PDF file")->type_name("BILL.pdf");
  cmd->add_option("--xlsx", a->xlsx, "save the bill for other spreadsheet programs")->type_name("BILL.xlsx");
  cmd->callback([&run, a] { run = [a] { return runBill(*a); }; });
}

}  // namespace host
