// User actions on the sheet and the events they raise; the in-cell editor.
#include "platform/grid/sheet_impl.h"

namespace grid {

// Events are dropped when no sink has been set with setEventSink.
void Sheet::Impl::emit(const Event& e) {
  if (eventSink) eventSink(e);
}

namespace {

// A cell takes the in-cell editor only when it lies in the data area (inCells), its style is not
// locked, and its kind is General, Edit or Number, or Combo with the editable flag set; every
// other kind is refused.
bool editable(const Sheet::Impl& s, int col, int row) {
  if (!s.inCells(col, row)) return false;
  const Cell* c = s.store.find(col, row);
  if (s.styleOf(c).locked) return false;
  switch (s.typeOf(c).kind) {
    case CellKind::General:
    case CellKind::Edit:
    case CellKind::Number: return true;
    case CellKind::Combo: return s.typeOf(c).editable;
    default: return false;
  }
}

}  // namespace

// A second call while editing keeps the current buffer. A formula cell opens as "=" followed by
// its formula text, so committing it unchanged goes back through setFormula. The caret starts
// after the last character with nothing selected.
bool Sheet::Impl::beginEdit() {
  if (editing) return true;
  if (!editable(*this, activeCol, activeRow)) return false;
  std::wstring text;
  const Cell* c = store.find(activeCol, activeRow);
  if (c && c->formula) self->getText(activeCol, activeRow, kViewFormula, text), text.insert(text.begin(), L'=');
  else self->getText(activeCol, activeRow, kViewData, text);
  editing = true;
  editorText = text;
  editorSelStart = static_cast<int>(text.size());
  editorSelLength = 0;
  return true;
}

// The editing flag is cleared before any write, so a call made while the cell is being written
// returns false. Cancelling leaves the cell as it was.
bool Sheet::Impl::finishEdit(bool commit) {
  if (!editing) return false;
  editing = false;
  const int col = activeCol, row = activeRow;
  if (!commit) return true;
  std::wstring before, beforeFormula;
  self->getText(col, row, kViewData, before);
  self->getText(col, row, kViewFormula, beforeFormula);
  std::wstring text = editorText;
  const CellType& t = typeOf(store.find(col, row));
  // Only Edit cells with a positive maxLength are cut; with maxLength 5, "abcdefg" is stored as
  // "abcde".
  if (t.kind == CellKind::Edit && t.maxLength > 0 && static_cast<int>(text.size()) > t.maxLength)
    text.resize(static_cast<std::size_t>(t.maxLength));
  bool wrote = false;
  // Text that starts with "=" and has more after it is tried as a formula first. A lone "=", or a
  // formula that setFormula refuses, goes to setData as plain text.
  if (text.size() > 1 && text[0] == L'=') wrote = self->setFormula(col, row, std::wstring_view(text).substr(1), true);
  if (!wrote) wrote = self->setData(col, row, text);
  std::wstring after, afterFormula;
  self->getText(col, row, kViewData, after);
  self->getText(col, row, kViewFormula, afterFormula);
  // CellChanged is raised only when the write succeeded and the data or formula view differs, so
  // typing the same value again raises nothing.
  if (wrote && (after != before || afterFormula != beforeFormula)) {
    Event e;
    e.kind = EventKind::CellChanged;
    e.col = col;
    e.row = row;
    emit(e);
  }
  return true;
}

bool Sheet::editMode() const { return impl_->editing; }

bool Sheet::setEditMode(bool on) {
  if (on) return impl_->beginEdit();
  // Turning edit mode off always commits the pending edit.
  if (impl_->editing) impl_->finishEdit(true);
  return true;
}

bool Sheet::isEditing() const { return impl_->editing; }

bool Sheet::editorText(std::wstring& out) const {
  out.clear();
  if (!impl_->editing) return false;
  out = impl_->editorText;
  return true;
}

bool Sheet::setEditorText(std::wstring_view text) {
  if (!impl_->editing) return false;
  impl_->editorText = std::wstring(text);
  impl_->editorSelStart = static_cast<int>(text.size());
  impl_->editorSelLength = 0;
  return true;
}

bool Sheet::editorSelection(int& start, int& length) const {
  start = length = 0;
  if (!impl_->editing) return false;
  start = impl_->editorSelStart;
  length = impl_->editorSelLength;
  return true;
}

bool Sheet::setEditorSelection(int start, int length) {
  Impl& s = *impl_;
  const int n = static_cast<int>(s.editorText.size());
  if (!s.editing || start < 0 || length < 0 || start > n) return false;
  s.editorSelStart = start;
  // The length is clamped to the text; with 4 characters, start 2 and length 10 give length 2. A
  // start equal to the length is a caret at the end.
  s.editorSelLength = std::min(length, n - start);
  return true;
}

bool Sheet::replaceEditorSelection(std::wstring_view text) {
  Impl& s = *impl_;
  if (!s.editing) return false;
  s.editorText.replace(static_cast<std::size_t>(s.editorSelStart), static_cast<std::size_t>(s.editorSelLength), text);
  // The caret moves to just after the inserted text.
  s.editorSelStart += static_cast<int>(text.size());
  s.editorSelLength = 0;
  return true;
}

bool Sheet::endEdit(bool commit) { return impl_->finishEdit(commit); }

void Sheet::setEventSink(EventSink sink) { impl_->eventSink = std::move(sink); }
void Sheet::setRepaintSink(std::function<void()> sink) { impl_->repaintSink = std::move(sink); }

bool Sheet::moveActiveCell(int col, int row) {
  Impl& s = *impl_;
  if (!s.inCells(col, row)) return false;
  // A pending edit is committed even when the target is the active cell.
  if (s.editing) s.finishEdit(true);
  if (col == s.activeCol && row == s.activeRow) return true;
  Event e;
  e.kind = EventKind::LeaveCell;
  e.col = s.activeCol;
  e.row = s.activeRow;
  e.newCol = col;
  e.newRow = row;
  e.rowChanged = row != s.activeRow;
  // The active cell is updated before the event, so a handler already sees the new position, with
  // the old one in col and row.
  s.activeCol = col;
  s.activeRow = row;
  s.emit(e);
  return true;
}

bool Sheet::clickCell(int col, int row) {
  Impl& s = *impl_;
  if (!s.inSheet(col, row)) return false;
  Event click;
  click.kind = EventKind::Click;
  click.col = col;
  click.row = row;
  // A click on a header (row 0 or column 0) raises only Click and leaves the active cell where it
  // was.
  if (row == 0 || col == 0) {
    s.emit(click);
    return true;
  }
  moveActiveCell(col, row);
  s.emit(click);
  const Cell* c = s.store.find(col, row);
  const CellType& t = s.typeOf(c);
  if (t.kind == CellKind::Button) {
    Event e = click;
    e.kind = EventKind::ButtonClicked;
    s.emit(e);
  } else if (t.kind == CellKind::CheckBox && !s.styleOf(c).locked) {
    std::wstring v;
    getText(col, row, kViewValue, v);
    // Any value other than "1" counts as unchecked, so the click stores "1"; "1" becomes "0".
    const bool checked = v != L"1";
    setData(col, row, checked ? L"1" : L"0");
    Event e = click;
    e.kind = EventKind::CheckChanged;
    e.checked = checked;
    s.emit(e);
    e.kind = EventKind::CellChanged;
    s.emit(e);
  }
  return true;
}

bool Sheet::rightClickCell(int col, int row) {
  Impl& s = *impl_;
  if (!s.inSheet(col, row)) return false;
  Event e;
  e.kind = EventKind::RightClick;
  e.col = col;
  e.row = row;
  s.emit(e);
  return true;
}

// Works on list and editable combos alike. Unlike finishEdit, it raises CellChanged even when the
// chosen item equals the current value.
bool Sheet::selectComboItem(int col, int row, int index) {
  Impl& s = *impl_;
  if (!s.inCells(col, row)) return false;
  const Cell* c = s.store.find(col, row);
  const CellType& t = s.typeOf(c);
  if (t.kind != CellKind::Combo || s.styleOf(c).locked || index < 0 ||
      index >= static_cast<int>(t.items.size()))
    return false;
  const std::wstring item = t.items[static_cast<std::size_t>(index)];
  moveActiveCell(col, row);
  setData(col, row, item);
  Event e;
  e.kind = EventKind::ComboSelectionChanged;
  e.col = col;
  e.row = row;
  s.emit(e);
  e.kind = EventKind::CellChanged;
  s.emit(e);
  return true;
}

}  // namespace grid
