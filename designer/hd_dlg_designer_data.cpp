// Hd_DlgDesignerData: the description, its files, the picture and the live windows.
// Values, flex buttons and the Tab key are in designer_values.cpp; the layout commands and the
// properties panel in designer_layout.cpp.
#include "designer/hd_dlg_designer_data.h"

#include <algorithm>
#include <cmath>

#include "platform/cad/command_line.h"
#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/properties_list.h"
#include "platform/hdcore/record_files.h"
#include "platform/hdcore/rounding.h"
#include "platform/hdcore/settings.h"
#include "platform/hdcore/string_helpers.h"
#include "platform/ui/bitmap_file.h"
#include "platform/win/files.h"

namespace {

// Only the low 24 bits of a pixel are compared with this colour. Matching pixels become
// transparent: attachBitmap marks them in the mask and turns them black in the picture.
constexpr COLORREF kWhite = 0xFFFFFF;

// The path with "/" as "\", without empty and "." parts, each ".." taking away the part before
// it; a ".." with nothing left to take away stays.
Hd_String normalisePath(const Hd_String& path) {
  Hd_String text = path;
  text.replace(L"/", L"\\");
  // The UNC test comes before the single-separator test because "\\\\server" also starts with one
  // backslash. Both prefixes are lost when the text is split, since they produce empty parts, and
  // are put back when the result is built.
  const bool unc = text.startsWith(L"\\\\");
  const bool leading = text.startsWith(L"\\");
  Hd_StringArray parts;
  strToArr(text, L"\\", parts);
  std::vector<Hd_String> kept;
  for (const Hd_String& part : parts) {
    if (part.isEmpty() || part == L".") continue;
    // A ".." removes the part before it, unless that part is itself ".." or is a lone drive such
    // as "C:". Trace: "a/./b/../c" splits into a, ., b, .., c and keeps a then c, giving "a\c".
    // "C:\..\x" keeps its ".." because only "C:" is there to remove.
    if (part == L".." && !kept.empty() && kept.back() != L".." && !(kept.size() == 1 && kept.front().endsWith(L":"))) {
      kept.pop_back();
      continue;
    }
    kept.push_back(part);
  }
  // Trace: "\\\\srv\\share\\" gives the parts srv and share and comes back as "\\\\srv\\share",
  // without its trailing separator.
  Hd_String out = unc ? Hd_String(L"\\\\") : leading ? Hd_String(L"\\") : Hd_String();
  for (size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) out += L'\\';
    out += kept[i];
  }
  return out;
}

Hd_String withoutExtension(const Hd_String& path) {
  // A dot only counts when it lies after the last backslash. "a\c.txt" loses ".txt", while a dot
  // inside a folder name, as in "a.b\c", is not treated as an extension.
  const int dot = path.findLastChar(L'.');
  const int slash = path.findLastChar(L'\\');
  return dot > slash ? path.left(dot) : path;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Free functions

Hd_String getDesignerRootFolder() { return gSettings.libDir + L"Dialog Templates\\Dialog Design\\"; }

void getModuleImages(Hd_StringArray& names) {
  // The list is emptied first, so the caller gets only this search's result.
  names.removeAll();
  const Hd_String root = getDesignerRootFolder();
  Hd_StringArray files;
  ObjectExportFindFilesRecursive(root, L"*.txt", files);
  for (const Hd_String& file : files) {
    Hd_String name;
    // Files that do not map to a name inside the root are skipped.
    if (Hd_DlgDesignerData::nameOfPath(file, name)) names.append(name);
  }
  sortArray(names);
}

void GetImageDlgCtrlNames(const Hd_String& path, Hd_StringArray& names) {
  // This temporary object is never attached and has an id range of 0 to 0, so every control it
  // reads gets id 0. Only the names are used.
  Hd_DlgDesignerData data;
  names.removeAll();
  if (data.readFromFile(path, false)) data.getAllCtrlNames(names);
}

// ---------------------------------------------------------------------------------------------
// Construction

Hd_DlgDesignerData::Hd_DlgDesignerData() = default;

Hd_DlgDesignerData::Hd_DlgDesignerData(const Hd_DlgDesignerData&) : Hd_DlgDesignerData() {}

Hd_DlgDesignerData& Hd_DlgDesignerData::operator=(const Hd_DlgDesignerData&) { return *this; }

Hd_DlgDesignerData::~Hd_DlgDesignerData() {
  // The selection is cleared before any rectangle is removed, so the tracker keeps no pointer to a
  // window that goes away here.
  if (tracker_) tracker_->clearSelection();
  // Windows of a design-mode page go with this object; run-mode windows stay with their dialog.
  for (auto& rect : drawn_) {
    if (tracker_) tracker_->remove(rect.get());
    // Entries without a window are skipped. These are the placeholders of controls that had id 0.
    if (rect->GetSafeHwnd() != nullptr) {
      if (designMode_)
        rect->DestroyWindow();
      else
        rect->Detach();
    }
  }
  drawn_.clear();
  // The two bitmaps are deleted and the icon is destroyed after the windows that may show them are
  // gone.
  freePicture();
  if (flexIcon_ != nullptr) DestroyIcon(flexIcon_);
}

// ---------------------------------------------------------------------------------------------
// The description and its files

bool Hd_DlgDesignerData::nameOfPath(const Hd_String& path, Hd_String& name) {
  // The root is normalised and then given one trailing backslash, so a sibling folder such as
  // "Dialog Design2" does not pass the prefix test. Trace: with the library folder "D:\Lib\", the
  // path "d:/lib/Dialog Templates/Dialog Design/Plates/Base.txt" matches regardless of case and
  // yields "Plates\Base".
  const Hd_String root = normalisePath(getDesignerRootFolder()) + L"\\";
  const Hd_String full = normalisePath(path);
  // With no library folder set there is no root to be inside, so every path is refused.
  if (gSettings.libDir.isEmpty() || !full.startsWith(root, false)) return false;
  const Hd_String rest = withoutExtension(full.substr(root.length()));
  if (rest.isEmpty()) return false;
  Hd_StringArray parts;
  strToArr(rest, L"\\", parts);
  if (parts.contains(Hd_String(L".."))) return false;
  name = rest;
  return true;
}

bool Hd_DlgDesignerData::readFromFile(const Hd_String& path, bool withPicture) {
  // Every check runs before name_ or the controls change, so any failure leaves the object as it
  // was.
  if (!win::fileExists(path.str())) return false;
  Hd_String name;
  if (!getNameFromFile(path, name)) return false;
  Hd_PropertiesList list;
  if (!list.readFromFile(path)) return false;
  int count = 0;
  list.getProperty(L"nrOfControls", count);
  // Counts above the limit are refused before the old controls are cleared.
  if (count > kMaxControls) return false;
  count = std::max(count, 0);

  name_ = name;
  clearControls();
  for (int i = 0; i < count; ++i) {
    Hd_DesignerControl control;
    // Control i reads the keys with suffix i, the same index that writeToFile uses.
    control.getFromPropList(list, i);
    // append replaces any stored id with the lowest free id of the range.
    append(control);
  }
  // The picture sits beside the description with the same name and the extension ".bmp". Its
  // absence does not make the read fail.
  if (withPicture) attachBitmap(path.changeExtension(L"bmp"));
  return true;
}

bool Hd_DlgDesignerData::writeToFile(const Hd_String& path) {
  // The former name is kept because the picture has to be copied from the old name after name_ is
  // overwritten.
  const Hd_String oldName = name_;
  Hd_String name;
  if (!getNameFromFile(path, name)) return false;
  // The rectangles, possibly moved or resized in the designer, are read back into the records
  // before they are written.
  getSizeFromAllControls();
  Hd_PropertiesList list;
  list.setProperty(L"nrOfControls", getNrControls());
  for (int i = 0; i < getNrControls(); ++i) controls_[static_cast<size_t>(i)]->setToPropList(list, i);
  // Creating the folder lets a description be saved into a new subfolder of the root.
  ObjectExportCreateDirectory(path.folder());
  if (!list.writeToFile(path)) return false;
  name_ = name;
  // A description that never had a name has no picture to carry along.
  if (!oldName.isEmpty()) {
    // Saving under a new name carries the picture along; a missing picture is no failure.
    win::copyFile((getDesignerRootFolder() + oldName + L".bmp").str(), path.changeExtension(L"bmp").str(), true);
  }
  return true;
}

void Hd_DlgDesignerData::getAllCtrlNames(Hd_StringArray& names) const {
  for (const auto& c : controls_) {
    // Names are appended without clearing the list, so the caller starts from an empty list.
    if (c->type == ctVarEdit) names.append(c->contents);
  }
}

const Hd_DesignerControl* Hd_DlgDesignerData::getControl(int index) const {
  if (index < 0 || index >= getNrControls()) return nullptr;
  return controls_[static_cast<size_t>(index)].get();
}

Hd_DesignerControl* Hd_DlgDesignerData::getControlWrite(int index) {
  if (index < 0 || index >= getNrControls()) return nullptr;
  return controls_[static_cast<size_t>(index)].get();
}

void Hd_DlgDesignerData::removeControl(int index) {
  if (index < 0 || index >= getNrControls()) return;
  // Only the record is removed here. A window drawn for it is not touched.
  controls_.erase(controls_.begin() + index);
}

void Hd_DlgDesignerData::clearControls() { controls_.clear(); }

// ---------------------------------------------------------------------------------------------
// Attachment and drawing

bool Hd_DlgDesignerData::initialize(CWnd* dlg, int firstResId, int lastResId, int typeComboId, int contentsCaptionId,
                                    int contentsEditId, int comboListCaptionId, int comboListEditId, bool designMode) {
  if (dlg == nullptr || dlg->GetSafeHwnd() == nullptr) return false;
  // The handle is kept rather than the CWnd pointer. getDlgPtr checks it with IsWindow on each
  // call, so a destroyed dialog gives null instead of a stale pointer.
  dialog_ = dlg->GetSafeHwnd();
  firstResId_ = firstResId;
  lastResId_ = lastResId;
  designMode_ = designMode;
  attached_ = true;
  // Run mode ends here: it has no tracker, and the panel ids keep their earlier values.
  if (!designMode) return true;
  // The tracker is created once and reused if initialize is called again.
  if (!tracker_) tracker_ = std::make_unique<CControlTracker>();
  tracker_->setDialog(CWnd::FromHandle(dialog_));
  typeComboId_ = typeComboId;
  contentsCaptionId_ = contentsCaptionId;
  contentsEditId_ = contentsEditId;
  comboListCaptionId_ = comboListCaptionId;
  comboListEditId_ = comboListEditId;
  if (CWnd* combo = panel(typeComboId_)) {
    combo->SendMessage(CB_RESETCONTENT);
    // One entry is added per type, in order, so an index in the type combo equals the type value.
    for (int type = 0; type < kNrControlTypes; ++type) {
      Hd_String text;
      if (type == ctPatternValue || type == ctPatternCount) {
        // The two pattern types share one text with a suffix. Their zero slots in the key table
        // are therefore never read.
        text = dialString(803) + (type == ctPatternValue ? L" 1: " : L" 2: ") + string(2220);
      } else {
        static constexpr int kKeys[kNrControlTypes] = {799, 800, 801, 802, 0,    0,    804,  805,  806, 807, 808,
                                                       809, 810, 811, 812, 813,  814,  815,  816,  817, 818, 819,
                                                       820, 821, 822, 823, 1315, 1341, 1404, 1405, 1428};
        text = dialString(kKeys[type]);
      }
      combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
  }
  updatePropsOfCurSel();
  return true;
}

CWnd* Hd_DlgDesignerData::getDlgPtr() const {
  if (!attached_ || !::IsWindow(dialog_)) return nullptr;
  return CWnd::FromHandle(dialog_);
}

CWnd* Hd_DlgDesignerData::panel(int id) const {
  CWnd* dlg = getDlgPtr();
  return dlg != nullptr && id != 0 ? dlg->GetDlgItem(id) : nullptr;
}

int Hd_DlgDesignerData::append(const Hd_DesignerControl& control) {
  int id = 0;
  // Ids are searched from firstResId_ upward and the first id no control holds is taken. Trace:
  // with 33000–33099 and ids 33000 and 33002 in use, the result is 33001. An exhausted range, or
  // one not above 0, yields 0.
  for (int candidate = firstResId_; candidate <= lastResId_ && candidate > 0; ++candidate) {
    const bool used = std::any_of(controls_.begin(), controls_.end(),
                                  [candidate](const auto& c) { return c->resourceId == candidate; });
    if (!used) {
      id = candidate;
      break;
    }
  }
  // A copy is stored, so the caller's control keeps its own resourceId.
  auto copy = std::make_unique<Hd_DesignerControl>(control);
  copy->resourceId = id;
  controls_.push_back(std::move(copy));
  return id;
}

bool Hd_DlgDesignerData::addNewControl(Hd_ControlType type) {
  // A picture is needed because the default size is turned into fractions of the picture's width
  // and height.
  if (!hasPicture()) return false;
  Hd_DesignerControl control;
  control.type = type;
  control.contents = dialString(171);
  control.topLeftX = 0.2;
  control.topLeftY = 0.2;
  // The new control is 30 by 18 pixels with its corner at 20 %. Trace: on a picture 600 wide, x
  // runs from 0.2 to 0.25, which is 120 to 150 pixels.
  control.bottomRightX = 0.2 + 30.0 / width_;
  control.bottomRightY = 0.2 + 18.0 / height_;
  append(control);
  return drawControl(*controls_.back());
}

CRect Hd_DlgDesignerData::pixelRect(const Hd_DesignerControl& c) const {
  auto px = [this](bool horizontal, double f) {
    // Each edge is rounded on its own. Trace: 0.2504 on a picture 600 wide gives 150.24, which
    // becomes 150.
    const double v = ObjectExportRoundTo(factorToPixels(horizontal, f), 1.0);
    // Far outside any screen: clamp before the conversion so that it stays defined.
    return static_cast<int>(std::clamp(v, -1.0e6, 1.0e6));
  };
  return CRect(px(true, c.topLeftX), px(false, c.topLeftY), px(true, c.bottomRightX), px(false, c.bottomRightY));
}

bool Hd_DlgDesignerData::drawControl(Hd_DesignerControl& control) {
  CWnd* dlg = getDlgPtr();
  if (dlg == nullptr) return false;
  // The entry is created even when no window follows, so drawn_ gets a placeholder.
  auto rect = std::make_unique<CControlRect>();
  if (control.resourceId == 0) {
    // Past the id range: a window with id 0 could be neither found nor read. The empty entry
    // keeps the drawn list parallel to the controls.
    acutPrintf(L"*Error* No window id left for control %s of the dialog description %s.\n", control.contents.c_str(),
               name_.c_str());
    drawn_.push_back(std::move(rect));
    return false;
  }
  CRect r = pixelRect(control);
  const Hd_ControlKind kind = controlKind(control.type);
  // In run mode the combo box window is made at least 200 pixels tall, because that height
  // includes its dropped list. The designer keeps the drawn height so the frame matches the
  // record.
  if (!designMode_ && kind == Hd_ControlKind::kCombo && r.Height() < 200) r.bottom = r.top + 200;
  // An empty rectangle leaves the rect's own default in place.
  if (!r.IsRectEmpty()) rect->m_rect = r;

  const wchar_t* cls = L"STATIC";
  DWORD style = 0;
  DWORD exStyle = 0;
  switch (kind) {
    case Hd_ControlKind::kEdit:
      cls = L"EDIT";
      // Pattern edits take several lines with vertical scrolling. Every other edit is a single
      // line that scrolls horizontally.
      style = control.type == ctPatternValue || control.type == ctPatternCount ? ES_MULTILINE | ES_AUTOVSCROLL
                                                                               : ES_AUTOHSCROLL;
      exStyle = WS_EX_CLIENTEDGE;
      break;
    case Hd_ControlKind::kCombo:
      cls = L"COMBOBOX";
      // Only variable and rotation combos accept typed text. The others allow choosing from the
      // list only.
      style = WS_VSCROLL | (control.type == ctVarCombo || control.type == ctRotationCombo
                                ? static_cast<DWORD>(CBS_DROPDOWN | CBS_AUTOHSCROLL)
                                : static_cast<DWORD>(CBS_DROPDOWNLIST));
      break;
    case Hd_ControlKind::kButton:
      cls = L"BUTTON";
      style = control.type == ctGroupBox     ? static_cast<DWORD>(BS_GROUPBOX)
              : control.type == ctFlexButton ? static_cast<DWORD>(BS_AUTOCHECKBOX | BS_ICON | BS_VCENTER | BS_PUSHLIKE)
                                             : static_cast<DWORD>(BS_PUSHBUTTON);
      break;
    case Hd_ControlKind::kStatic:
      break;
  }
  // If creation fails, the function returns before the entry is stored, and the unique_ptr frees
  // it.
  if (!rect->CreateEx(exStyle, cls, control.contents.c_str(), WS_CHILD | WS_VISIBLE | style, rect->m_rect, dlg,
                      static_cast<UINT>(control.resourceId))) {
    return false;
  }
  rect->SetFont(dlg->GetFont(), FALSE);
  // Read-only controls are disabled in both modes. In design mode every kind except static text is
  // also disabled.
  if (control.readOnly || (designMode_ && kind != Hd_ControlKind::kStatic)) rect->EnableWindow(FALSE);
  // The raw pointer is taken before ownership moves into drawn_, so the code below can still use
  // the window.
  CControlRect* raw = rect.get();
  drawn_.push_back(std::move(rect));
  if (designMode_ && tracker_) tracker_->add(raw);

  if (kind == Hd_ControlKind::kCombo) FillDesCombo(dlg, control);
  // For the cut combo, contents holds the index of the selected text.
  if (control.type == ctCutCombo) raw->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(control.contents.toInt()));
  // For a check box, comboList holds the value it shows.
  if (control.type == ctVarCheck) setCheckValue(raw, control.comboList);
  if (control.type == ctFlexButton) setBtnIcon(raw, 0);
  return true;
}

bool Hd_DlgDesignerData::FillDesCombo(CWnd* dlg, Hd_DesignerControl& control) {
  CWnd* combo = dlg != nullptr && control.resourceId != 0 ? dlg->GetDlgItem(control.resourceId) : nullptr;
  if (combo == nullptr) return false;
  combo->SendMessage(CB_RESETCONTENT);
  if (control.type == ctCutCombo) {
    // The cut combo always gets the same five texts, whatever its item file says.
    for (int key : {1395, 1396, 1397, 1398, 695}) {
      const Hd_String text = dialString(key);
      combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    return true;
  }
  // Items are read from their file only while the list is empty. Later drawings reuse the cached
  // items.
  if (control.items.isEmpty()) control.getComboItemsFromFile(control.items);
  if (control.items.isEmpty()) {
    // In design mode a list without items shows what it is bound to.
    if (designMode_ && !control.contents.isEmpty()) {
      combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(control.contents.c_str()));
      combo->SendMessage(CB_SETCURSEL, 0);
    }
    return true;
  }
  for (const Hd_String& item : control.items)
    combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  // An index of -1 searches the whole list, and the match ignores case. When nothing matches, the
  // contents are set as window text instead.
  const LRESULT found = combo->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(control.contents.c_str()));
  if (found >= 0)
    combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(found));
  else
    combo->SetWindowText(control.contents.c_str());
  return true;
}

void Hd_DlgDesignerData::redrawAllControls() {
  if (getDlgPtr() == nullptr) return;
  // In run mode the tab order is sorted before the windows are created.
  if (!designMode_) sortAllControls();
  if (tracker_) tracker_->clearSelection();
  // Windows of an earlier drawing go first, in run mode too: two windows with one id would
  // leave the stale one to be found.
  for (auto& rect : drawn_) {
    if (tracker_) tracker_->remove(rect.get());
    if (rect->GetSafeHwnd() != nullptr) rect->DestroyWindow();
  }
  drawn_.clear();
  // drawn_ is rebuilt in the order of controls_, one entry per control.
  for (auto& control : controls_) drawControl(*control);
}

void Hd_DlgDesignerData::removeDrawnCtrlOnly(int id) {
  // Without a tracker, which means in run mode, this does nothing.
  if (!tracker_) return;
  int index = -1;
  CControlRect* rect = nullptr;
  tracker_->clearSelection();
  // An id that is not drawn leaves the list unchanged, though the selection has already been
  // cleared.
  if (!findDrawnCtrlFromResource(id, index, rect)) return;
  tracker_->remove(rect);
  if (rect->GetSafeHwnd() != nullptr) rect->DestroyWindow();
  drawn_.erase(drawn_.begin() + index);
}

void Hd_DlgDesignerData::removeAllDrawnCtrls() {
  if (!tracker_) return;
  tracker_->clearSelection();
  for (auto& rect : drawn_) {
    tracker_->remove(rect.get());
    if (rect->GetSafeHwnd() != nullptr) rect->DestroyWindow();
  }
  drawn_.clear();
}

// ---------------------------------------------------------------------------------------------
// The picture

void Hd_DlgDesignerData::freePicture() {
  if (picture_ != nullptr) DeleteObject(picture_);
  if (mask_ != nullptr) DeleteObject(mask_);
  picture_ = mask_ = nullptr;
  // Resetting the size to 0 makes hasPicture false until a picture loads.
  width_ = height_ = 0;
}

void Hd_DlgDesignerData::attachBitmap(const Hd_String& path) {
  // A missing file returns before anything is freed, so an earlier picture stays.
  if (!win::fileExists(path.str())) return;
  freePicture();
  HBITMAP loaded = ui::loadBitmapFile(path.str());
  const ui::Image* image = loaded != nullptr ? ui::imageOf(loaded) : nullptr;
  // An unreadable or empty image returns after the old picture was freed, which leaves no picture.
  if (image == nullptr || image->width <= 0 || image->height <= 0) {
    if (loaded != nullptr) DeleteObject(loaded);
    return;
  }
  // The pixels are copied before the loaded handle is deleted.
  ui::Image colour = *image;
  DeleteObject(loaded);
  // The mask is white where the picture is white and black everywhere else.
  mask_ = ui::createBitmap(ui::maskFromColour(colour, kWhite));
  for (auto& p : colour.pixels) {
    // White pixels are set to black so that the OR in OnEraseBkgnd leaves the background showing
    // through them.
    if ((p & 0xFFFFFFu) == kWhite) p = 0;
  }
  colour.alpha.clear();
  width_ = colour.width;
  height_ = colour.height;
  picture_ = ui::createBitmap(std::move(colour));
}

void Hd_DlgDesignerData::getImageSize(int& width, int& height) const {
  // Before initialize, the size reads as 0 even when a picture is loaded.
  width = attached_ ? width_ : 0;
  height = attached_ ? height_ : 0;
}

int Hd_DlgDesignerData::OnEraseBkgnd(CDC* dc) {
  CWnd* dlg = getDlgPtr();
  if (dlg == nullptr || dc == nullptr) return 0;
  if (designMode_) {
    CRect client;
    dlg->GetClientRect(&client);
    // Only the designer paints its own background. In run mode the picture is drawn over whatever
    // the dialog erased.
    dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  }
  if (picture_ == nullptr || mask_ == nullptr) return 0;
  CDC memory;
  memory.CreateCompatibleDC(dc);
  CBitmap* previous = memory.SelectObject(CBitmap::FromHandle(mask_));
  // The AND with the mask keeps the background where the mask is white and blackens it under the
  // picture. The OR that follows adds the picture's colours, while its black (former white) pixels
  // leave the background untouched.
  dc->BitBlt(0, 0, width_, height_, &memory, 0, 0, SRCAND);
  memory.SelectObject(CBitmap::FromHandle(picture_));
  dc->BitBlt(0, 0, width_, height_, &memory, 0, 0, SRCPAINT);
  // The previous bitmap is selected back before the memory DC is destroyed.
  memory.SelectObject(previous);
  return 0;
}

void Hd_DlgDesignerData::OnPaint(CDC* dc) {
  if (designMode_ && tracker_ && dc != nullptr) tracker_->draw(dc);
}

void Hd_DlgDesignerData::OnLButtonDown(UINT flags, CPoint point) {
  if (attached_ && tracker_) tracker_->onLButtonDown(flags, point, true);
}

int Hd_DlgDesignerData::OnSetCursor(UINT hitTest, UINT /*message*/) {
  if (!attached_ || !tracker_) return FALSE;
  return tracker_->setCursor(getDlgPtr(), hitTest);
}

// ---------------------------------------------------------------------------------------------
// Positions

double Hd_DlgDesignerData::factorToPixels(bool horizontal, double value) const {
  const int size = horizontal ? width_ : height_;
  // Trace: 0.25 on a picture 600 wide gives 150. With no picture the result is 0.
  return size > 0 ? value * size : 0.0;
}

double Hd_DlgDesignerData::pixelsToFactor(bool horizontal, double value) const {
  const int size = horizontal ? width_ : height_;
  // Trace: 150 pixels on a picture 600 wide gives 0.25.
  return size > 0 ? value / size : 0.0;
}

bool Hd_DlgDesignerData::setTopLeftX(Hd_DesignerControl& c, double px) const {
  // Non-finite pixel values are refused, so no NaN or infinity reaches the record.
  if (!hasPicture() || !std::isfinite(px)) return false;
  c.topLeftX = pixelsToFactor(true, px);
  return true;
}

bool Hd_DlgDesignerData::setTopLeftY(Hd_DesignerControl& c, double px) const {
  if (!hasPicture() || !std::isfinite(px)) return false;
  c.topLeftY = pixelsToFactor(false, px);
  return true;
}

bool Hd_DlgDesignerData::setBottomRightX(Hd_DesignerControl& c, double px) const {
  if (!hasPicture() || !std::isfinite(px)) return false;
  c.bottomRightX = pixelsToFactor(true, px);
  return true;
}

bool Hd_DlgDesignerData::setBottomRightY(Hd_DesignerControl& c, double px) const {
  if (!hasPicture() || !std::isfinite(px)) return false;
  c.bottomRightY = pixelsToFactor(false, px);
  return true;
}

bool Hd_DlgDesignerData::setWidth(Hd_DesignerControl& c, double px) const {
  // Trace: a left edge at 120 pixels and a width of 30 put the right edge at 150, which is 0.25 on
  // a picture 600 wide.
  return setBottomRightX(c, getTopLeftX(c) + px);
}

bool Hd_DlgDesignerData::setHeight(Hd_DesignerControl& c, double px) const {
  // Trace: a bottom edge at 108 pixels and a height of 18 put the top edge at 90.
  return setTopLeftY(c, getBottomRightY(c) - px);
}
