/*
 * Adds one profile row to a copied profile values table by taking an existing row as the example.
 * The dialog template is built in code, with one label and edit pair per value row. OnInitDialog
 * finds the example row, picks the display-name language and learns a naming pattern from the
 * row's system name and values. It then shows the row and picks automatic or typed naming. Value
 * edits and the radio buttons feed OnCommand, which rebuilds the name. OnOK checks the input,
 * fills a copy of the example row and inserts it at its sorted place, recording its index among
 * the rows in use.
 */
#include "library/dlg_edit_lib_simple.h"

#include <cmath>

#include "library/section_pictures.h"
#include "library/section_types.h"
#include "module/module_state.h"
#include "platform/hdcore/dialog_controls.h"
#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/string_helpers.h"
#include "platform/ui/controls.h"
#include "platform/ui/resources.h"

namespace {

using S = CDlgEditLibSimple;

constexpr wchar_t kSizeKey[] = L"DLG_EDITLIBSIMPLE";
constexpr int kTextCaption = 796, kTextName = 797, kTextAutomatic = 1377, kTextTyped = 1378;
constexpr int kTextExists = 798, kTextNoName = 1459, kTextNotNumber = 1460, kTextShortRow = 1461;
constexpr int kTextTube1 = 1457, kTextTube2 = 1458, kTextChange = 888, kTextTubeCaption = 1098;

std::vector<ui::DialogItem> items() {
  std::vector<ui::DialogItem> out{
      ui::pushButton(S::kPicture, L"", 7, 7, 100, 100),
      ui::groupBox(S::kNameFrame, L"Name", 114, 3, 199, 51).withTextId(kTextName),
      ui::radioButton(S::kAutomatic, L"Name made from the values", 120, 13, 186, 10).group().tabStop(),
      ui::radioButton(S::kTyped, L"Name typed in", 120, 25, 186, 10),
      ui::ltext(S::kNameLabel, L"Name:", 120, 39, 36, 8),
      ui::editText(S::kName, 158, 37, 148, 12).tabStop().group()};
  for (int i = 1; i <= S::kValueRows; ++i) {
    // Each value row is 14 units below the previous one: row 1 at y 58, row 11 at y 198, just
    // above the OK row at 216.
    const int y = 58 + (i - 1) * 14;
    out.push_back(ui::ltext(S::valueLabel(i), L"", 114, y + 2, 90, 8));
    out.push_back(ui::editText(S::valueEdit(i), 206, y, 100, 12).tabStop());
  }
  out.push_back(ui::defPushButton(IDOK, L"OK", 206, 216, 50, 14).withTextId(1).tabStop());
  out.push_back(ui::pushButton(IDCANCEL, L"Cancel", 260, 216, 50, 14).withTextId(2).tabStop());
  return out;
}

const ui::TemplateRegistration simpleTemplate(
    kWkResources, ui::DialogTemplate{.id = S::IDD,
                                     .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                                     .cx = 320,
                                     .cy = 236,
                                     .caption = L"Add profile",
                                     .items = items(),
                                     .captionId = kTextCaption});

// The parts of a system name between "x" (either case).
Hd_StringArray nameParts(const Hd_String& name) {
  // Example: "100X50x5" splits into "100", "50" and "5", and "x5" into "" and "5". A name without
  // an x gives one part.
  Hd_StringArray parts;
  Hd_String part;
  for (wchar_t c : name.str()) {
    if (c == L'x' || c == L'X') {
      parts.append(part);
      part = Hd_String();
    } else {
      part += c;
    }
  }
  parts.append(part);
  return parts;
}

bool isSquare(const Hd_String& name) {
  const Hd_StringArray parts = nameParts(name);
  // "100x100x5" is square, "100x50x5" is not, and a one-part name such as "100" never is.
  return parts.length() >= 2 && parts[0] == parts[1];
}

Hd_String textOf(const CWnd* dialog, int id) {
  std::wstring text;
  // A missing control gives an empty string.
  if (const CWnd* w = dialog->GetDlgItem(id)) w->GetWindowText(text);
  return Hd_String(text);
}

}  // namespace

BOOL CDlgEditLibSimple::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(kNameFrame, dialString(kTextName).str());
  SetDlgItemText(kAutomatic, dialString(kTextAutomatic).str());
  SetDlgItemText(kTyped, dialString(kTextTyped).str());
  SetDlgItemText(kNameLabel, (dialString(kTextName) + L":").str());

  const Hd_String pictureFile = sectionPictureFile(table_.sectionTemplate, Hd_String(), true);
  if (pictureFile.isEmpty() || !showPictureOnButton(this, picture_, kPicture, pictureFile, true, true, true)) {
    ShowOrHideCtrl(this, kPicture, false);
  }

  layout_.registerParent(this);
  for (int id : {IDOK, IDCANCEL}) layout_.setAnchors(id, AnchorLayout::kFixed, AnchorLayout::kMove);
  layout_.setAnchors(kPicture, AnchorLayout::kStretch, AnchorLayout::kStretch);
  for (int id : {kNameFrame, kAutomatic, kTyped, kNameLabel, kName}) layout_.setAnchors(id, AnchorLayout::kMove, AnchorLayout::kFixed);
  for (int i = 1; i <= kValueRows; ++i) {
    layout_.setAnchors(valueLabel(i), AnchorLayout::kMove, AnchorLayout::kFixed);
    layout_.setAnchors(valueEdit(i), AnchorLayout::kMove, AnchorLayout::kFixed);
  }
  keepSize(kSizeKey);

  // When the start name is not found, the first row serves as the example.
  if (!table_.findSysName(startName_, currentRow_)) currentRow_ = 0;
  const int languageColumn = table_.getColumnIdx(gMacroLangs.GetCurLanguage());
  const int englishColumn = table_.getColumnIdx(L"English");
  // Language columns start at column 2, so the slot is the column index minus 2. Example: the
  // current language in column 3 gives slot 1, and the display name is read from row[3]. Without
  // that column the English column is used, else slot 0.
  languageIndex_ = languageColumn >= 2 ? languageColumn - 2 : englishColumn >= 2 ? englishColumn - 2 : 0;
  patternFound_ = learnPattern();
  showRow();
  Hd_String name;
  // Automatic naming is offered only when the shown row supplies every value the pattern needs.
  const bool automatic = patternFound_ && automaticName(name);
  EnDisCtrl(this, kAutomatic, automatic);
  selectNaming(automatic);
  return TRUE;
}

bool CDlgEditLibSimple::learnPattern() {
  const int languages = table_.getNrLanguages();
  // Rows are tried from the example row downwards. The first one whose every name part matches a
  // distinct value column sets the pattern.
  for (int r = currentRow_; r < table_.rows.length(); ++r) {
    const Hd_StringArray& row = table_.rows[r];
    // Rows without all language cells cannot give prefixes and are skipped.
    if (row.length() < 2 + languages) continue;
    Hd_StringArray prefixes;
    for (int k = 0; k < languages; ++k) {
      Hd_String text = row[2 + k];
      int position = 0;
      // Each language's prefix is its display text up to the position findFirstNumbers reports, or
      // empty when it finds no number.
      prefixes.append(findFirstNumbers(text, position) ? text.left(position) : Hd_String());
    }
    Hd_StringArray values;
    for (int c = 2 + languages; c < row.length(); ++c) values.append(row[c]);
    AcArray<int> order;
    std::vector<bool> used(static_cast<size_t>(values.length()), false);
    bool all = true;
    for (const Hd_String& part : nameParts(row[0])) {
      int found = -1;
      for (int v = 0; v < values.length() && found < 0; ++v) {
        if (used[static_cast<size_t>(v)]) continue;
        // Number parts match by numeric value, so "100" matches "100.0". Other parts must be
        // non-empty and are compared as text. Example: "100x50x5" against values 100, 50, 5, 0
        // gives order 0, 1, 2.
        const bool match = part.isNumber() ? values[v].isNumber() && values[v].toDouble() == part.toDouble()
                                           : !part.isEmpty() && values[v].equal(part, false);
        if (match) found = v;
      }
      if (found < 0) {
        all = false;
        break;
      }
      // Marking the column used keeps "100x100x5" from matching the same value column twice; the
      // second 100 needs a column of its own.
      used[static_cast<size_t>(found)] = true;
      order.append(found);
    }
    if (all) {
      namingOrder_ = order;
      namePrefixes_ = prefixes;
      return true;
    }
  }
  // Only the order is cleared. namePrefixes_ keeps any earlier content, but rebuildName only runs
  // with the automatic radio checked, and OnInitDialog disables that radio when no pattern is
  // found.
  namingOrder_ = AcArray<int>();
  return false;
}

void CDlgEditLibSimple::showRow() {
  const int languages = table_.getNrLanguages();
  const Hd_StringArray row = table_.rows.isValidIndex(currentRow_) ? table_.rows[currentRow_] : Hd_StringArray();
  SetDlgItemText(kName, row.isValidIndex(2 + languageIndex_) ? row[2 + languageIndex_].str() : std::wstring());
  Hd_StringArray names;
  // Type templates with a positive number take their value names from sectionValueNames. Any other
  // table uses its column names after the language columns.
  if (isTypeTemplate(table_.sectionTemplate) && table_.sectionTemplate.toInt() > 0) {
    names = sectionValueNames(table_.sectionTemplate.toInt());
  } else {
    for (int c = 2 + languages; c < table_.columnNames.length(); ++c) names.append(table_.columnNames[c]);
  }
  valueNames_.removeAll();
  for (const Hd_String& n : names) valueNames_.append(gMacroLangs.GetString(L"Prof", n));
  for (int i = 1; i <= kValueRows; ++i) {
    // Value i sits after SysName, I/O and the language columns. With 4 languages, value 1 is cell
    // 6 and value 11 is cell 16.
    const int cell = 2 + languages + i - 1;
    const bool has = cell < row.length();
    if (has) {
      SetDlgItemText(valueEdit(i), row[cell].str());
      Hd_String label = getAlfabet(i) + L". ";
      if (valueNames_.isValidIndex(i - 1)) label += valueNames_[i - 1];
      SetDlgItemText(valueLabel(i), (label + L":").str());
    }
    // Rows shorter than a value slot hide that slot's label and edit; shownValues relies on this
    // to know where the values end.
    ShowOrHideCtrl(this, valueLabel(i), has);
    ShowOrHideCtrl(this, valueEdit(i), has);
  }
}

Hd_StringArray CDlgEditLibSimple::shownValues() const {
  Hd_StringArray values;
  for (int i = 1; i <= kValueRows; ++i) {
    const CWnd* edit = GetDlgItem(valueEdit(i));
    // The values end at the first hidden or missing edit, so their count equals the number of
    // cells showRow filled.
    if (edit == nullptr || (edit->GetStyle() & WS_VISIBLE) == 0) break;
    values.append(textOf(this, valueEdit(i)));
  }
  return values;
}

bool CDlgEditLibSimple::automaticName(Hd_String& name) const {
  if (!patternFound_) return false;
  const Hd_StringArray values = shownValues();
  name = Hd_String();
  for (int k = 0; k < namingOrder_.length(); ++k) {
    const int col = namingOrder_[k];
    // Each needed value column must be present and non-empty; otherwise the name is refused.
    if (!values.isValidIndex(col) || values[col].isEmpty()) return false;
    if (k > 0) name += L'x';
    name += values[col];
  }
  return !name.isEmpty();
}

void CDlgEditLibSimple::rebuildName() {
  // With the typed name selected, value edits leave the name field alone.
  if (IsDlgButtonChecked(kAutomatic) != BST_CHECKED) return;
  Hd_String name;
  automaticName(name);
  // The prefix is that of the display language, so a learnt prefix "HEA " and values 100, 50 show
  // "HEA 100x50".
  const Hd_String prefix = namePrefixes_.isValidIndex(languageIndex_) ? namePrefixes_[languageIndex_] : Hd_String();
  SetDlgItemText(kName, (prefix + name).str());
}

void CDlgEditLibSimple::selectNaming(bool automatic) {
  CheckRadioButton(kAutomatic, kTyped, automatic ? kAutomatic : kTyped);
  EnDisCtrl(this, kName, !automatic);
  if (automatic) rebuildName();
}

BOOL CDlgEditLibSimple::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (code == BN_CLICKED && (id == kAutomatic || id == kTyped)) {
    selectNaming(id == kAutomatic);
    return TRUE;
  }
  // Value edits have even ids from valueEdit(1) = 1300 up to valueEdit(11) = 1320, and the labels
  // in between have odd ids, so the parity test limits rebuilding to edit changes.
  if (code == EN_CHANGE && id >= valueEdit(1) && id <= valueEdit(kValueRows) && (id - valueEdit(1)) % 2 == 0) {
    rebuildName();
    return TRUE;
  }
  if (code == BN_CLICKED && id == kPicture) return TRUE;  // the picture only shows
  return CSizeKeepingDialog::OnCommand(wParam, lParam);
}

void CDlgEditLibSimple::OnSize(UINT type, int cx, int cy) {
  CSizeKeepingDialog::OnSize(type, cx, cy);
  layout_.apply();
}

void CDlgEditLibSimple::refuse(const Hd_String& text, int focus) {
  MessageBox(text.c_str(), dialString(kTextCaption).c_str(), MB_OK | MB_ICONEXCLAMATION);
  if (CWnd* w = GetDlgItem(focus)) w->SetFocus();
}

int CDlgEditLibSimple::insertPlace(const Hd_String& name) const {
  Hd_StringArray sysNames;
  table_.getColumn(sysNames, 0);
  // Square names go after the square that sorts just before them, so squares stay together among
  // the rows.
  if (isSquare(name)) {
    Hd_StringArray squares;
    for (const Hd_String& n : sysNames) {
      if (isSquare(n)) squares.append(n);
    }
    if (!squares.isEmpty()) {
      squares.sort();
      Hd_StringArray placed = squares;
      // placed gets the new name at its sorted place; place 0 means it sorts before every existing
      // square.
      const int place = ObjectExportAddToSorted(placed, name);
      int row = -1;
      if (place == 0) {
        // Sorting first: before the first square.
        table_.findSysName(squares[0], row);
        return row >= 0 ? row : 0;
      }
      table_.findSysName(placed[place - 1], row);
      // Example: if the new square sorts right after a square in row 7, it goes into row 8.
      return row >= 0 ? row + 1 : 1;
    }
  }
  Hd_StringArray column = sysNames;
  // Any other name takes the position ObjectExportAddToSorted gives it in the system-name column
  // as the table holds it.
  return ObjectExportAddToSorted(column, name);
}

void CDlgEditLibSimple::OnOK() {
  const int languages = table_.getNrLanguages();
  // The new row is copied from the example row, which needs at least SysName, I/O and every
  // language cell.
  if (!table_.rows.isValidIndex(currentRow_) || table_.rows[currentRow_].length() < 2 + languages) {
    refuse(dialString(kTextShortRow), IDCANCEL);
    return;
  }
  const bool automatic = IsDlgButtonChecked(kAutomatic) == BST_CHECKED;
  Hd_String name;
  if (!automatic) name = textOf(this, kName);
  const Hd_StringArray values = shownValues();
  // Every shown value must be a number. The first failure names its field (or its letter when
  // unnamed) and moves the focus to its edit.
  for (int i = 0; i < values.length(); ++i) {
    if (!values[i].isNumber()) {
      const Hd_String field = valueNames_.isValidIndex(i) ? valueNames_[i] : getAlfabet(i + 1);
      refuse(dialString(kTextNotNumber) + L" " + field + L".", valueEdit(i + 1));
      return;
    }
  }
  if (automatic && !automaticName(name)) name = Hd_String();
  if (name.isEmpty()) {
    refuse(dialString(kTextNoName), automatic ? valueEdit(1) : kName);
    return;
  }
  int existing = -1;
  if (table_.findSysName(name, existing)) {
    refuse(dialString(kTextExists), automatic ? valueEdit(1) : kName);
    return;
  }
  // For template 10 with at least four values, value 3 is taken as the thickness and value 4 as
  // the radius. Thickness 5 with radius 3 is refused, while radius 0 or 8 passes.
  if (table_.sectionTemplate == L"10" && values.length() >= 4) {
    const double t = values[2].toDouble();
    const double r = values[3].toDouble();
    if (!(r == 0 || r > t)) {
      const Hd_String text = dialString(kTextTube1) + L"\n" + dialString(kTextTube2) + L"\n\n" + dialString(kTextChange) + L".";
      MessageBox(text.c_str(), dialString(kTextTubeCaption).c_str(), MB_OK | MB_ICONEXCLAMATION);
      return;
    }
  }

  Hd_StringArray row = table_.rows[currentRow_];
  row[0] = name;
  // The flag "1" marks the row as in use, so it counts for getfilteredIdx and the filtered name
  // lists.
  row[1] = L"1";
  for (int k = 0; k < languages; ++k) {
    // Only automatic naming puts each language's prefix before the name; a typed name is used as
    // it stands in every language.
    row[2 + k] = (automatic && namePrefixes_.isValidIndex(k) ? namePrefixes_[k] : Hd_String()) + name;
  }
  // Values replace the copied cells one for one; cells beyond the shown values keep the example
  // row's content.
  for (int i = 0; i < values.length() && 2 + languages + i < row.length(); ++i) row[2 + languages + i] = values[i];
  const int place = insertPlace(name);
  table_.rows.insertAt(place, row);
  // getfilteredIdx counts only rows flagged "1" before place, giving the new row's position among
  // the rows in use.
  newIndex_ = table_.getfilteredIdx(place);
  EndDialog(IDOK);
}

bool StartDlgEditLibSimple(const Hd_String& startName, Hd_ProfValuesTable& table, int& index) {
  CDlgEditLibSimple dialog(startName, table);
  if (dialog.DoModal() != IDOK) return false;
  // The caller's table changes only on OK; Cancel leaves it and index untouched.
  table = dialog.table();
  index = dialog.newIndex();
  return true;
}
