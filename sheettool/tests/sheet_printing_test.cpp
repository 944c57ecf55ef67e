// Print settings becoming the printer's job: margins and switches, header and footer files as
// bands with their logos, the sheet's variables, and the warnings when something is missing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/grid/sheet.h"
#include "platform/ui/bitmap_file.h"
#include "platform/win/files.h"
#include "sheettool/gv_wk_settings.h"
#include "sheettool/sheet_printing.h"
#include "sheettool/tests/sheet_fixture.h"

namespace {

class SheetPrintingTest : public wktest::SheetToolTest {};

TEST_F(SheetPrintingTest, SettingsBecomeTheJob) {
  grid::Sheet header;
  header.setMaxCols(2);
  header.setMaxRows(1);
  header.setData(1, 1, L"[Title]");
  ASSERT_TRUE(header.save(library().win(L"hdr.gvs"), false));
  ASSERT_TRUE(ui::saveBitmapFile(library().win(L"hdr.bmp"), ui::Image::filled(20, 10, RGB(0, 0, 255))));

  GvWkSettings settings;
  settings.headerFile = Hd_String(L"hdr.gvs");  // beside the sheet
  settings.footerFile = Hd_String(L"nowhere.gvs");
  settings.marginLeft = 20;
  settings.marginBottom = 12;
  settings.smartPrint = false;
  settings.colors = false;
  settings.rowHeader = false;
  settings.border = false;
  settings.varNames = Hd_StringArray{L"Title", L"Orphan"};
  settings.varValues = Hd_StringArray{L"frame"};
  std::vector<std::unique_ptr<grid::Sheet>> bands;
  Hd_String warning;
  const grid::print::PrintJob job = printJobOf(settings, Hd_String(library().win(L"bill.gvs")), bands, warning);
  EXPECT_DOUBLE_EQ(job.options.marginLeftMm, 20);
  EXPECT_DOUBLE_EQ(job.options.marginRightMm, 5);
  EXPECT_DOUBLE_EQ(job.options.marginBottomMm, 12);
  EXPECT_FALSE(job.options.smartPrint);
  EXPECT_FALSE(job.options.colors);
  EXPECT_TRUE(job.options.colHeaders);
  EXPECT_FALSE(job.options.rowHeaders);
  EXPECT_TRUE(job.options.cellSeparators);
  EXPECT_FALSE(job.options.border);
  ASSERT_NE(job.header.sheet, nullptr);
  std::wstring text;
  job.header.sheet->getText(1, 1, grid::kViewData, text);
  EXPECT_EQ(text, L"[Title]");
  EXPECT_EQ(job.header.logoPath, library().win(L"hdr.bmp"));
  EXPECT_EQ(job.footer.sheet, nullptr);
  EXPECT_NE(warning.str().find(L"header or footer file not found: nowhere.gvs"), std::wstring::npos) << warning.str();
  // Names without values are left out.
  ASSERT_EQ(job.variables.size(), 1u);
  EXPECT_EQ(job.variables[0], (std::pair<std::wstring, std::wstring>{L"Title", L"frame"}));
}

TEST_F(SheetPrintingTest, ASheetPrintsWithItsOwnOrNamedSettings) {
  grid::Sheet sheet;
  sheet.setMaxCols(2);
  sheet.setMaxRows(2);
  sheet.setData(1, 1, L"HEA 200");
  GvWkSettings own;
  own.loaded = true;
  own.marginTop = 30;
  sheet.setTag(0, 0, own.toProps().writeText().str());
  EXPECT_EQ(settingsOfSheet(sheet).marginTop, 30);

  Hd_String warning, error;
  ASSERT_TRUE(PrintSheetToPdf(sheet, Hd_String(library().win(L"s.gvs")), Hd_String(), Hd_String(library().win(L"s.pdf")),
                              warning, error))
      << error.str();
  EXPECT_TRUE(warning.isEmpty()) << warning.str();
  EXPECT_EQ(library().read("s.pdf").substr(0, 5), "%PDF-");
  // A settings name without its file prints with the defaults and says so.
  ASSERT_TRUE(PrintSheetToPdf(sheet, Hd_String(library().win(L"s.gvs")), Hd_String(L"Nope"),
                              Hd_String(library().win(L"n.pdf")), warning, error));
  EXPECT_NE(warning.str().find(L"print settings not found:"), std::wstring::npos) << warning.str();
  EXPECT_FALSE(PrintSheetToPdf(sheet, Hd_String(library().win(L"s.gvs")), Hd_String(),
                               Hd_String(library().win(L"missing\\s.pdf")), warning, error));
  EXPECT_NE(error.str().find(L"cannot write"), std::wstring::npos) << error.str();
}

}  // namespace
