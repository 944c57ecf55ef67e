// Printing a sheet: its pages (grid::layoutPages) drawn with cairo and pango into a PDF file, or
// one page into a picture for a person or a test to look at.
//
// A page shows, inside the margins: the header band at the top, the cells of the page's columns
// and rows (the column-header row repeated when colHeaders, the row-header column when
// rowHeaders) at the layout's scale, and the footer band at the bottom. Cells are drawn as the
// grid window shows them: back and fore colours (black on white unless `colors`; a fore colour too
// close to its back colour to be read on paper prints black, or white on a dark back), fonts, numbers
// right and texts left, spans over their cells, borders, pictures (resource bitmaps, bitmap files
// and pictures kept in the cell) at their pixel size at 96 dpi; grid lines in the grid-line colour
// when cellSeparators; a frame around the printed cells when `border`. Text is real text in the
// PDF (selectable), in the DejaVu faces standing in for the sheet's fonts.
//
// Bands: a band sheet (a header or footer file in the sheet format) is drawn unscaled with its
// used cells, texts with "[Name]" replaced by the job's variables and the page variables "[Page]"
// and "[Pages]"; a logo bitmap, when given and readable, is drawn at the band's left and the
// cells follow it. Without a footer sheet the footer is one line: "[Title]" at the left when the
// variable is set, "Page N of M" at the right. The band heights are what the layout reserves
// (bandPixels).
//
// Failures are results: an unwritable path gives false with a reason, and no file.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/grid/print/export.h"
#include "platform/grid/print_layout.h"
#include "platform/ui/gdi.h"

namespace grid {
class Sheet;
}

namespace grid::print {

struct PrintBand {
  const Sheet* sheet = nullptr;  // drawn when set
  std::wstring logoPath;         // a bitmap file (.bmp) drawn at the band's left when readable
};

struct PrintJob {
  PrintOptions options;  // headerBandPixels / footerBandPixels are set from the bands
  PrintBand header, footer;
  std::vector<std::pair<std::wstring, std::wstring>> variables;  // [Name] -> value
};

// The height a band takes on the page in pixels (0 for a header without sheet or logo; the
// one-line default for a footer without sheet).
PLATGRIDPRINT_API int bandPixels(const PrintBand& band, bool footer);
// "[Name]" replaced by the value of Name (names compared ignoring case); unknown names stay.
PLATGRIDPRINT_API std::wstring substituteVariables(const std::wstring& text,
                                                   const std::vector<std::pair<std::wstring, std::wstring>>& variables);
// The layout of the job: layoutPages with the band heights filled in.
PLATGRIDPRINT_API PrintLayout layoutJob(const Sheet& sheet, const PrintJob& job);
PLATGRIDPRINT_API bool printToPdf(const Sheet& sheet, const PrintJob& job, const std::wstring& path, std::wstring& error);
// Page `index` (0-based) at `pixelsPerPoint` (96/72 gives screen pixels); false for a page
// that does not exist.
PLATGRIDPRINT_API bool renderPrintedPage(const Sheet& sheet, const PrintJob& job, int index, double pixelsPerPoint,
                                         ui::Image& out);

}  // namespace grid::print
