/*
 * Turns a sheet's print settings into a PDF print job: the settings come from the sheet's corner
 * tag or from a named settings file, become the job's options, header and footer bands and
 * variables, and the sheet is then printed with them. Problems that still allow printing go into
 * `warning` as lines, while a failed print fills `error`. The band sheets live in a caller-owned
 * vector that the job points into.
 */
#include "sheettool/sheet_printing.h"

#include "components/hd_simple_props_list.h"
#include "platform/grid/sheet.h"
#include "platform/win/files.h"

GvWkSettings settingsOfSheet(const grid::Sheet& sheet) {
  GvWkSettings settings;
  // `loaded` is set directly without setDefaults; a missing tag gives an empty list, so fromProps
  // leaves every member at its default.
  settings.loaded = true;
  std::wstring tag;
  Hd_SimplePropsList props;
  if (sheet.getText(0, 0, grid::kViewTag, tag)) props.readText(Hd_String(tag));
  settings.fromProps(props);
  return settings;
}

namespace {

void addBand(const Hd_String& file, grid::print::PrintBand& band, std::vector<std::unique_ptr<grid::Sheet>>& bands,
             Hd_String& warning) {
  // An empty path means there is no band and adds no warning.
  if (file.isEmpty()) return;
  if (!win::fileExists(file.str())) {
    warning = warning + Hd_String(L"header or footer file not found: ") + file + Hd_String(L"\n");
    return;
  }
  auto sheet = std::make_unique<grid::Sheet>();
  if (!sheet->load(file.str())) {
    warning = warning + Hd_String(L"header or footer file is not a sheet: ") + file + Hd_String(L" (") +
              Hd_String(sheet->lastLoadError().text()) + Hd_String(L")\n");
    return;
  }
  // The band keeps only a plain pointer, while ownership moves into `bands`; this is why `bands`
  // must outlive the job.
  band.sheet = sheet.get();
  bands.push_back(std::move(sheet));
  const std::wstring& path = file.str();
  const std::size_t dot = path.find_last_of(L'.');
  // The extension is replaced by ".bmp" when the last dot lies after the last backslash. For
  // example "c:\h\top.gvs" gives "c:\h\top.bmp", but "c:\a.b\top" gives "c:\a.b\top.bmp".
  const std::wstring logo = (dot == std::wstring::npos || path.find_last_of(L'\\') > dot ? path : path.substr(0, dot)) + L".bmp";
  if (win::fileExists(logo)) band.logoPath = logo;
}

}  // namespace

grid::print::PrintJob printJobOf(const GvWkSettings& settings, const Hd_String& sheetPath,
                                 std::vector<std::unique_ptr<grid::Sheet>>& bands, Hd_String& warning) {
  grid::print::PrintJob job;
  grid::PrintOptions& o = job.options;
  o.marginLeftMm = settings.marginLeft;
  o.marginRightMm = settings.marginRight;
  o.marginTopMm = settings.marginTop;
  o.marginBottomMm = settings.marginBottom;
  o.smartPrint = settings.smartPrint;
  o.colors = settings.colors;
  o.colHeaders = settings.colHeader;
  o.rowHeaders = settings.rowHeader;
  o.cellSeparators = settings.cellSeperators;
  o.border = settings.border;
  addBand(settings.resolveHeader(sheetPath), job.header, bands, warning);
  addBand(settings.resolveFooter(sheetPath), job.footer, bands, warning);
  // Names and values are paired by index, up to the shorter list.
  for (int k = 0; k < settings.varNames.length() && k < settings.varValues.length(); ++k)
    job.variables.emplace_back(settings.varNames[k].str(), settings.varValues[k].str());
  return job;
}

bool PrintSheetToPdf(const grid::Sheet& sheet, const Hd_String& sheetPath, const Hd_String& settingsName,
                     const Hd_String& pdfPath, Hd_String& warning, Hd_String& error) {
  GvWkSettings settings = settingsOfSheet(sheet);
  // readFromSettingsFile first resets every member, so a named file replaces the sheet's own
  // settings entirely; when it cannot be read, the defaults print rather than the sheet's tag.
  if (!settingsName.isEmpty() && !settings.readFromSettingsFile(settingsName))
    warning = warning + Hd_String(L"print settings not found: ") + GvWkSettings::settingsFilePath(settingsName) +
              Hd_String(L"; the defaults print\n");
  std::vector<std::unique_ptr<grid::Sheet>> bands;
  const grid::print::PrintJob job = printJobOf(settings, sheetPath, bands, warning);
  std::wstring why;
  if (grid::print::printToPdf(sheet, job, pdfPath.str(), why)) return true;
  error = Hd_String(why);
  return false;
}
