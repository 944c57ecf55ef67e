// wkhost bill and the exchange options of wkhost sheet, run as a user runs them: the example bill
// laid out, printed (pages read back with pdfinfo/pdftotext) and saved as .xlsx (read back with
// Python's openpyxl), then imported again.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>

#include "host/tests/run_host.h"
#include "platform/win/tests/temp_dir.h"

namespace {

std::string shell(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  ::pclose(pipe);
  return out;
}

TEST(HostBill, TheExampleBillPrintsAndReadsBackInAnotherProgram) {
  wktest::TempDir dir;
  const std::string gvs = (dir.host() / "frame.gvs").string(), pdf = (dir.host() / "frame.pdf").string(),
                    xlsx = (dir.host() / "frame.xlsx").string();
  const auto r = wktest::runHost({"bill", "examples/bills/frame_bill.json", "--out", gvs, "--pdf", pdf, "--xlsx", xlsx});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("C1\tHEA 200\tHEA 200\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("B31\t48 pcs\t48 pcs\n"), std::string::npos) << "a count with its unit stays a text\n" << r.out;
  EXPECT_NE(r.out.find("\nvar Date="), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nvar Title=frame\nvar BillFilename="), std::string::npos) << r.out;

  // The saved bill is a sheet that wkhost sheet reads with the same cells.
  const auto sheet = wktest::runHost({"sheet", gvs});
  ASSERT_EQ(sheet.exitCode, 0) << sheet.err;
  EXPECT_EQ(r.out.substr(0, r.out.find("var Date=")), sheet.out);

  // Two pages, each with the column headers, numbered.
  EXPECT_NE(shell("pdfinfo '" + pdf + "'").find("Pages:           2"), std::string::npos);
  for (int page : {1, 2}) {
    const std::string text = shell("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf + "' -");
    EXPECT_NE(text.find("Profile"), std::string::npos) << text;
    EXPECT_NE(text.find("Page " + std::to_string(page) + " of 2"), std::string::npos) << text;
  }

  // The .xlsx holds the same values, one row lower under the column names.
  dir.write("check.py", R"py(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
for line in sys.stdin.read().splitlines():
    name, data, value = line.split('\t')
    cell = ws[name[0] + str(int(name[1:]) + 1)]
    got = cell.value
    same = str(got) == value or (isinstance(got, (int, float)) and abs(float(got) - float(value)) < 1e-9)
    if not same:
        print('differs', name, repr(got), repr(value))
print('headers', [c.value for c in ws[1]])
print('pictures', len(ws._images))
)py");
  dir.write("cells.txt", sheet.out);
  const std::string check = shell("/usr/bin/python3 '" + (dir.host() / "check.py").string() + "' '" + xlsx + "' < '" +
                                  (dir.host() / "cells.txt").string() + "' 2>&1");
  EXPECT_EQ(check, "headers ['Pos', 'Qty', 'Profile', 'Length', 'Mass', 'Note']\npictures 16\n");

  // Imported back, the pictures are named as not carried over.
  const std::string back = (dir.host() / "back.gvs").string();
  const auto imported = wktest::runHost({"sheet", "import", xlsx, "--out", back});
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_EQ(imported.out.rfind("not carried over: 16 picture(s) placed over the cells\n", 0), 0u) << imported.out;
  EXPECT_NE(imported.out.find("C2\tHEA 200\tHEA 200\n"), std::string::npos) << imported.out;
}

TEST(HostBill, BadDescriptionsAndPathsFail) {
  wktest::TempDir dir;
  dir.write("bad.json", "{\"columns\": 3}");
  const auto bad = wktest::runHost({"bill", (dir.host() / "bad.json").string(), "--out", (dir.host() / "b.gvs").string()});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("\"columns\" (a list) is required"), std::string::npos) << bad.err;
  const auto unwritable = wktest::runHost(
      {"bill", "examples/bills/frame_bill.json", "--out", (dir.host() / "missing" / "b.gvs").string()});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.err.find("cannot save"), std::string::npos) << unwritable.err;
  const auto import = wktest::runHost({"sheet", "import", (dir.host() / "none.ods").string(), "--out", (dir.host() / "x.gvs").string()});
  EXPECT_EQ(import.exitCode, 2);
  EXPECT_NE(import.err.find("cannot read"), std::string::npos) << import.err;
}

}  // namespace
