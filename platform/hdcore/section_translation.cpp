/*
 * Reads and edits the two-column tables that pair a library profile name with another program's
 * name for it. readSectionTranslation resolves the file through sectionTranslationPath, parses the
 * records into local lists and hands them out only when every non-empty record has exactly two
 * fields. writeSectionTranslation runs CDlgSectionTranslation on a TSpread grid, takes the rows
 * the dialog kept on OK and writes them back as two-field records. The dialog runs inside a
 * ResourceScope for "hdcore", the module under which its template is registered.
 */
#include "platform/hdcore/section_translation.h"

#include <algorithm>

#include "platform/grid/text_metric.h"
#include "platform/grid/window/tspread.h"
#include "platform/hdcore/dialog_controls.h"
#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/record_files.h"
#include "platform/hdcore/settings.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/resources.h"
#include "platform/win/files.h"

namespace {

using hd::kTranslationAddRowId;
using hd::kTranslationGridId;
using hd::kTranslationRemoveRowId;

// Registered at static initialization; the grid takes the area above the single row of four
// buttons.
const ui::TemplateRegistration translationTemplate(
    L"hdcore",
    ui::DialogTemplate{
        .id = hd::kTranslationDialogTemplate,
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
        .cx = 260,
        .cy = 190,
        .caption = L"",
        .items = {ui::control(kTranslationGridId, L"", grid::kGridWindowClass, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 7, 7,
                              246, 155),
                  ui::pushButton(kTranslationAddRowId, L"Add row", 7, 169, 50, 14).withTextId(606).tabStop(),
                  ui::pushButton(kTranslationRemoveRowId, L"Remove row", 61, 169, 50, 14).withTextId(607).tabStop(),
                  ui::defPushButton(IDOK, L"OK", 149, 169, 50, 14).withTextId(1).tabStop(),
                  ui::pushButton(IDCANCEL, L"Cancel", 203, 169, 50, 14).withTextId(2).tabStop()}});

class CDlgSectionTranslation : public CDialog {
 public:
  CDlgSectionTranslation(CWnd* owner, Hd_String title, Hd_String label, const Hd_StringArray& names,
                         const Hd_StringArray& translations)
      : CDialog(hd::kTranslationDialogTemplate, owner),
        title_(std::move(title)),
        label_(std::move(label)),
        names_(names),
        translations_(translations) {}

  // The rows with a name, as the user left them (after OK).
  const Hd_StringArray& names() const { return names_; }
  const Hd_StringArray& translations() const { return translations_; }

 protected:
  // The grid is subclassed before the base OnInitDialog runs. Grid rows are 1-based: list entry r
  // goes to row r + 1. The shorter list is padded with empty cells. Drawing stays off while the
  // cells and widths are set.
  BOOL OnInitDialog() override {
    grid_.SubclassDlgItem(kTranslationGridId, this);
    CDialog::OnInitDialog();
    SetWindowText(title_.str());
    const int rows = std::max(names_.length(), translations_.length());
    grid_.SetSwitch(grid::kSwitchDrawing, false);
    grid_.SetMaxCols(2);
    grid_.SetMaxRows(rows);
    grid_.SetRowHeadersVisible(false);
    grid_.SetData(1, grid::kAll, dialString(87).str());
    grid_.SetData(2, grid::kAll, label_.str());
    for (int r = 0; r < rows; ++r) {
      grid_.SetData(1, r + 1, names_.isValidIndex(r) ? names_[r].str() : std::wstring());
      grid_.SetData(2, r + 1, translations_.isValidIndex(r) ? translations_[r].str() : std::wstring());
    }
    // The two columns share the grid's width.
    RECT client;
    grid_.GetClientRect(&client);
    // Each column's width in characters is the client width less 4 pixels, over twice one
    // character's pixel width, with 8 as the minimum. For example, a 404-pixel client and 8-pixel
    // characters give (404 - 4) / 16 = 25.
    const double half = std::max(8.0, (client.right - client.left - 4) / (2 * grid::characterPixels(grid_.GetDefaultFont())));
    grid_.SetColumnWidth(1, half);
    grid_.SetColumnWidth(2, half);
    grid_.SetSwitch(grid::kSwitchDrawing, true);
    return TRUE;
  }

  // Only clicks on the two row buttons are handled here; OK, Cancel and everything else go to
  // CDialog.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kTranslationAddRowId) {
      addRow();
      return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kTranslationRemoveRowId) {
      removeRow();
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }

  // EndEdit commits the cell being typed in, so its text is read too. Rows with an empty name are
  // dropped, and their translations with them. Both lists are appended together, so they stay the
  // same length. The dialog closes through EndDialog, not CDialog::OnOK.
  void OnOK() override {
    grid_.EndEdit(true);
    Hd_StringArray names, translations;
    for (int r = 1; r <= grid_.GetMaxRows(); ++r) {
      std::wstring name, translation;
      grid_.GetText(1, r, grid::kViewData, name);
      grid_.GetText(2, r, grid::kViewData, translation);
      if (name.empty()) continue;
      names.append(Hd_String(name));
      translations.append(Hd_String(translation));
    }
    names_ = names;
    translations_ = translations;
    EndDialog(IDOK);
  }

 private:
  // The new row goes below the active one. clamp keeps the position within 1..count + 1. With 3
  // rows and row 3 active, at is 4, so the grid only grows. With row 1 active, a row is inserted
  // at 2. When the grid reports row 0, the row is inserted at the top.
  void addRow() {
    int col = 1, row = 0;
    grid_.GetActiveCell(col, row);
    const int count = grid_.GetMaxRows();
    const int at = std::clamp(row + 1, 1, count + 1);
    grid_.SetMaxRows(count + 1);
    if (at <= count) grid_.InsertRow(at);
    grid_.SetFocus();
    grid_.SetActiveCell(1, at);
  }
  // Does nothing without rows or when the active row is outside 1..count. Afterwards the active
  // cell stays on the same row, or on the new last row. For example, deleting row 3 of 3 moves the
  // active cell to row 2.
  void removeRow() {
    const int count = grid_.GetMaxRows();
    int col = 1, row = 0;
    grid_.GetActiveCell(col, row);
    if (count <= 0 || row < 1 || row > count) return;
    grid_.DeleteRow(row);
    grid_.SetMaxRows(count - 1);
    grid_.SetFocus();
    if (count > 1) grid_.SetActiveCell(std::max(col, 1), std::min(row, count - 1));
  }

  TSpread grid_;
  Hd_String title_;
  Hd_String label_;
  Hd_StringArray names_;
  Hd_StringArray translations_;
};

}  // namespace

namespace hd {

// Any backslash or slash counts as a folder. A bare name is appended to libDir, which setLibDir
// keeps ending in a separator.
Hd_String sectionTranslationPath(const Hd_String& fileName) {
  if (fileName.findChar(L'\\') >= 0 || fileName.findChar(L'/') >= 0) return fileName;
  return gSettings.libDir + fileName;
}

}  // namespace hd

// A missing file is not an error: both lists are cleared and the result is true.
bool readSectionTranslation(const Hd_String& fileName, Hd_StringArray& names, Hd_StringArray& translations) {
  const Hd_String path = hd::sectionTranslationPath(fileName);
  if (!win::pathExists(path.str())) {
    names.removeAll();
    translations.removeAll();
    return true;
  }
  Hd_String base;
  Hd_Array<Hd_StringArray> records;
  if (!readFile(path, base, records)) return false;
  Hd_StringArray readNames, readTranslations;
  for (const Hd_StringArray& record : records) {
    if (record.isEmpty()) continue;
    if (record.length() != 2) return false;
    readNames.append(record[0]);
    readTranslations.append(record[1]);
  }
  // The outputs are assigned only here, so a read or format failure leaves the caller's lists as
  // they were.
  names = readNames;
  translations = readTranslations;
  return true;
}

bool writeSectionTranslation(const Hd_String& title, const Hd_String& label, const Hd_StringArray& names,
                             const Hd_StringArray& translations, const Hd_String& fileName) {
  Hd_StringArray editedNames, editedTranslations;
  {
    const ui::ResourceScope scope(L"hdcore");
    CDlgSectionTranslation dialog(getDlgOwner(), title, label, names, translations);
    if (dialog.DoModal() != IDOK) return false;
    editedNames = dialog.names();
    editedTranslations = dialog.translations();
  }
  Hd_Array<Hd_StringArray> records;
  // Indexing translations by the names' index relies on OnOK appending both lists in step.
  for (int i = 0; i < editedNames.length(); ++i) records.append(Hd_StringArray{editedNames[i], editedTranslations[i]});
  const Hd_String path = hd::sectionTranslationPath(fileName);
  if (writeFile(path, records)) return true;
  AfxMessageBox(dialString(1743).str() + L"\n" + path.str(), MB_OK | MB_ICONEXCLAMATION);
  return false;
}
