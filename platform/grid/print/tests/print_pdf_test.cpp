// Printing sheets: the PDF's pages read back with the system's PDF tools (poppler-utils), a page
// rendered and compared with its golden picture, bands and variables, failures.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "platform/grid/print/print_pdf.h"
#include "platform/grid/sheet.h"
#include "platform/ui/bitmap_file.h"
#include "platform/ui/render/testing/golden_picture.h"
#include "platform/win/files.h"
#include "platform/win/tests/temp_dir.h"

namespace {

using grid::Sheet;
using grid::print::PrintJob;

std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  ::pclose(pipe);
  return out;
}

// The value of a "Name:   value" line of pdfinfo's output.
std::string infoField(const std::string& info, const std::string& name) {
  const std::size_t at = info.find("\n" + name + ":");
  if (at == std::string::npos) return "(missing)";
  const std::size_t start = info.find_first_not_of(' ', at + name.size() + 2);
  return info.substr(start, info.find('\n', start) - start);
}

// A small picture: a red square with a blue diagonal, as a bitmap file's bytes.
std::string pictureBytes(int size) {
  ui::Image image = ui::Image::filled(size, size, RGB(220, 40, 40));
  for (int k = 0; k < size; ++k) image.at(k, k) = RGB(0, 0, 255);
  return ui::encodeBitmapFile(image);
}

// A bill-like sheet: a header row, `parts` part rows each followed by a picture row, a subtotal.
void fillBill(Sheet& s, int parts) {
  s.setMaxCols(4);
  s.setMaxRows(parts * 2 + 1);
  s.setColumnWidth(grid::kAll, 12);
  s.setColumnWidth(0, 4);
  s.setRowHeight(0, 22);
  s.setGridLines(RGB(50, 50, 50), 7);
  const wchar_t* names[] = {L"Pos", L"Qty", L"Profile", L"Mass"};
  for (int c = 1; c <= 4; ++c) s.setData(c, 0, names[c - 1]);
  for (int k = 0; k < parts; ++k) {
    const int r = 1 + 2 * k;
    s.setData(1, r, std::to_wstring(k + 1));
    s.setData(2, r, L"2");
    s.setData(3, r, L"HEA " + std::to_wstring(100 + 20 * k));
    s.setData(4, r, L"12.5");
    s.setRowHeight(r + 1, 40);
    s.addSpan(2, r + 1, 3, 1);
    s.setCellType({2, r + 1, 2, r + 1}, grid::CellType::pictureCell(grid::PictureRef::data(pictureBytes(36)), 36));
  }
  const int total = parts * 2 + 1;
  s.setData(3, total, L"Total");
  s.setData(4, total, std::to_wstring(12.5 * parts));
  s.setColors({3, total, 4, total}, RGB(164, 209, 255), grid::systemColor(11));
  s.setBorder({3, total, 4, total}, grid::Border{31, 1, grid::systemColor(11)});
}

TEST(PrintPdf, PagesRepeatTheHeaderRowAndNumberThemselves) {
  Sheet s;
  fillBill(s, 20);  // 41 rows of 20 and 40 pixels: two pages
  PrintJob job;
  job.variables = {{L"Title", L"frame"}, {L"Date", L"13 December, 2026 (10:00)"}};
  wktest::TempDir dir;
  std::wstring error;
  ASSERT_TRUE(grid::print::printToPdf(s, job, dir.win(L"bill.pdf"), error)) << win::toUtf8(error);
  const std::string pdf = (dir.host() / "bill.pdf").string();
  EXPECT_EQ(dir.read("bill.pdf").substr(0, 5), "%PDF-");
  const std::string info = "\n" + run("pdfinfo '" + pdf + "'");
  EXPECT_EQ(infoField(info, "Pages"), "2");
  EXPECT_EQ(infoField(info, "Page size"), "595.276 x 841.89 pts (A4)");
  EXPECT_EQ(infoField(info, "Title"), "frame");
  // The text is real text: each page has the column headers, its rows and its number.
  const std::string page1 = run("pdftotext -layout -f 1 -l 1 '" + pdf + "' -");
  const std::string page2 = run("pdftotext -layout -f 2 -l 2 '" + pdf + "' -");
  for (const std::string* page : {&page1, &page2}) {
    EXPECT_NE(page->find("Pos"), std::string::npos) << *page;
    EXPECT_NE(page->find("Profile"), std::string::npos) << *page;
    EXPECT_NE(page->find("frame"), std::string::npos) << *page;
  }
  EXPECT_NE(page1.find("Page 1 of 2"), std::string::npos) << page1;
  EXPECT_NE(page1.find("HEA 100"), std::string::npos) << page1;
  EXPECT_NE(page2.find("Page 2 of 2"), std::string::npos) << page2;
  EXPECT_NE(page2.find("Total"), std::string::npos) << page2;
  EXPECT_EQ(page1.find("Total"), std::string::npos) << page1;
}

TEST(PrintPdf, ThePrintedPageLooksLikeTheSheet) {
  Sheet s;
  fillBill(s, 3);
  PrintJob job;
  job.variables = {{L"Title", L"frame"}};
  ui::Image page;
  ASSERT_TRUE(grid::print::renderPrintedPage(s, job, 0, 96.0 / 72.0, page));
  EXPECT_EQ(page.width, 794);  // A4 at 96 dpi
  EXPECT_EQ(page.height, 1123);
  // The picture kept in the cell is on the page: its red at the picture row's first pixels.
  const grid::PrintLayout l = grid::print::layoutJob(s, job);
  const double px = 96.0 / 25.4;
  const int x = static_cast<int>(9 * px + l.columnPixels[0] + l.columnPixels[1]) + 5;
  const int y = static_cast<int>(5 * px + l.rowPixels[0] + l.rowPixels[1]) + 15;
  EXPECT_EQ(page.at(x, y), RGB(220, 40, 40));
  ui::render::testing::expectLikeGolden(page, "platform/grid/print/tests/golden", "bill_page.png");
  EXPECT_FALSE(grid::print::renderPrintedPage(s, job, 1, 1.0, page));
}

TEST(PrintPdf, BandsCarryTheirVariablesAndLogo) {
  wktest::TempDir dir;
  ASSERT_TRUE(win::writeBytesAtomic(dir.win(L"hdr.bmp"), pictureBytes(30)));
  Sheet header;
  header.setMaxCols(3);
  header.setMaxRows(2);
  header.setData(1, 1, L"Bill [Title] of [Date]");
  header.setData(1, 2, L"Sheet [Page] / [Pages] [Unknown]");
  Sheet body;
  fillBill(body, 2);
  PrintJob job;
  job.header.sheet = &header;
  job.header.logoPath = dir.win(L"hdr.bmp");
  job.variables = {{L"title", L"Hall 7"}, {L"Date", L"today"}};
  std::wstring error;
  ASSERT_TRUE(grid::print::printToPdf(body, job, dir.win(L"b.pdf"), error)) << win::toUtf8(error);
  const std::string text = run("pdftotext -layout '" + (dir.host() / "b.pdf").string() + "' -");
  EXPECT_NE(text.find("Bill Hall 7 of today"), std::string::npos) << text;
  EXPECT_NE(text.find("Sheet 1 / 1 [Unknown]"), std::string::npos) << text;
  // The band's height is the larger of its rows and its logo, plus the gap to the cells.
  EXPECT_EQ(grid::print::bandPixels(job.header, false), std::max(header.rowHeight(1) * 2, 30) + 6);
  EXPECT_EQ(grid::print::bandPixels(grid::print::PrintBand{}, false), 0);

  struct Case {
    const wchar_t* text;
    const wchar_t* expected;
  };
  const std::vector<std::pair<std::wstring, std::wstring>> vars = {{L"Page", L"3"}, {L"Title", L"x]y"}};
  for (const Case& c : {Case{L"[Page]", L"3"}, Case{L"[page] [TITLE]", L"3 x]y"}, Case{L"a [b", L"a [b"},
                        Case{L"[]", L"[]"}, Case{L"[[Page]]", L"[[Page]]"}, Case{L"]x[Page", L"]x[Page"}})
    EXPECT_EQ(grid::print::substituteVariables(c.text, vars), c.expected) << win::toUtf8(c.text);
}

TEST(PrintPdf, AnUnwritablePathFailsWithoutAFile) {
  Sheet s;
  fillBill(s, 1);
  wktest::TempDir dir;
  std::wstring error;
  EXPECT_FALSE(grid::print::printToPdf(s, PrintJob{}, dir.win(L"missing\\b.pdf"), error));
  EXPECT_NE(error.find(L"cannot write"), std::wstring::npos);
  EXPECT_FALSE(win::fileExists(dir.win(L"missing\\b.pdf")));
}

}  // namespace
