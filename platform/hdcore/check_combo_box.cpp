/*
 * Keeps one check value per combo item in a shadow list that follows the combo's item messages
 * through WindowProc. It paints the selected item's mark box and text over the standard look
 * through hd::ComboField.
 */
#include "platform/hdcore/check_combo_box.h"

#include "platform/hdcore/combo_field.h"
#include "platform/ui/dump_state.h"

BOOL CCheckComboBox::SetCheck(int index, BOOL check) {
  if (m_hWnd == nullptr || !checks_.valid(index)) return FALSE;
  // The value is stored as 1 or 0 so the dump prints exactly those; the repaint covers the case
  // where the changed item is the one shown.
  checks_[index] = check != FALSE ? 1 : 0;
  Invalidate();
  return TRUE;
}

BOOL CCheckComboBox::GetCheck(int index) const {
  return m_hWnd != nullptr && checks_.valid(index) && checks_[index] != 0 ? TRUE : FALSE;
}

LRESULT CCheckComboBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == ui::kDumpStateMessage) {
    if (std::wstring* out = ui::dumpStateText(lParam)) {
      *out += L" checks=[";
      for (int i = 0; i < checks_.size(); ++i) *out += (i > 0 ? L"," : L"") + std::to_wstring(checks_[i]);
      *out += L"]";
    }
    return 0;
  }
  const LRESULT result = CComboBox::WindowProc(msg, wParam, lParam);
  // This runs after the base handler, so insertions and deletions shift the marks by the combo's
  // actual result.
  checks_.follow(msg, wParam, result);
  return result;
}

void CCheckComboBox::OnPaint() {
  CComboBox::OnPaint();  // the standard look: frame, drop button, field
  const int selected = GetCurSel();
  if (selected < 0) return;  // an empty field, as drawn
  hd::ComboField field(this);
  if (!field.ready()) return;
  std::wstring text;
  GetLBText(selected, text);
  const RECT box = field.markBox();
  field.dc().FillSolidRect(&box, RGB(255, 255, 255));
  field.dc().Draw3dRect(&box, field.markColour(), field.markColour());
  if (checks_.valid(selected) && checks_[selected] != 0) field.tick(box);
  field.drawText(text, box.right + 4);
}
