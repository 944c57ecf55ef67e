// Printing a sheet of the tool with its print settings (GvWkSettings): the settings become the
// printer's job (platform/grid/print) and the pages go into a PDF file.
//
// The settings are the sheet's own (its corner tag) unless a print settings name is given; a
// name whose file cannot be read prints with the defaults and says so in `warning`. Margins are
// millimetres; smart print, colours, column headers, row headers, cell separators and border map
// one to one. The header and footer files (resolved as GvWkSettings resolves them, seen from the
// sheet's path) are sheet files drawn as bands, each with its same-named ".bmp" as logo when
// there is one; a file that cannot be read as a sheet leaves its band out and says so in
// `warning`. The sheet's variables fill "[Name]" in the bands.
#pragma once

#include <memory>
#include <vector>

#include "module/export.h"
#include "platform/grid/print/print_pdf.h"
#include "platform/hdcore/hd_string.h"
#include "sheettool/gv_wk_settings.h"

namespace grid {
class Sheet;
}

// The settings a sheet carries in its corner tag.
GvWkSettings settingsOfSheet(const grid::Sheet& sheet);

// The job of `settings` for a sheet at `sheetPath`; band sheets are loaded into `bands`, which
// must outlive the job.
grid::print::PrintJob printJobOf(const GvWkSettings& settings, const Hd_String& sheetPath,
                                 std::vector<std::unique_ptr<grid::Sheet>>& bands, Hd_String& warning);

WK_API bool PrintSheetToPdf(const grid::Sheet& sheet, const Hd_String& sheetPath, const Hd_String& settingsName,
                            const Hd_String& pdfPath, Hd_String& warning, Hd_String& error);
