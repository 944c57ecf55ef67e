// The list view in its icon (thumbnail) form, class "SysListView32", and image lists.
//
// Image lists hold images of one size (cx x cy). A bitmap added that is wider holds several: it is
// cut into cx-wide images left to right; a mask (monochrome, white = transparent) or a mask colour
// makes pixels transparent.
//
// The list view lays its items out in rows, left to right: each cell is the normal image list's
// image size plus 16 pixels wide and that height plus 4 + two text lines + 6 high (or the size set
// by LVM_SETICONSPACING), the image centred at the top of the cell, the label below it (two lines
// at most, centred). Rows scroll: the first visible row moves to keep an item in view
// (LVM_ENSUREVISIBLE). Selection: one item with LVS_SINGLESEL (selecting another clears the
// previous one), set by code (LVM_SETITEMSTATE) or by the user; every change of an item's state
// sends LVN_ITEMCHANGED (NMLISTVIEW) to the parent. A user's click selects and focuses the item
// under the mouse (an empty place clears the selection) and sends NM_CLICK; a double click sends
// NM_DBLCLK (NMITEMACTIVATE with the item, -1 for an empty place); Enter sends NM_RETURN; the
// arrow keys move the selection. The selection shows also without the focus (LVS_SHOWSELALWAYS is
// how the module creates it; without the focus it is drawn grey).
#pragma once

#include <string>

#include "platform/ui/export.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"

using POSITION = void*;

namespace ui {
// The image at `index` of an image list (null when there is none).
PLATUI_API const Image* imageListImage(HIMAGELIST list, int index);
}  // namespace ui

PLATUI_API HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
PLATUI_API BOOL ImageList_Destroy(HIMAGELIST list);
PLATUI_API int ImageList_GetImageCount(HIMAGELIST list);
PLATUI_API BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Index of the first image added, -1 on failure.
PLATUI_API int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
PLATUI_API int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour);
PLATUI_API int ImageList_AddIcon(HIMAGELIST list, HICON icon);
PLATUI_API BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask);
PLATUI_API BOOL ImageList_Remove(HIMAGELIST list, int index);  // -1 removes all
PLATUI_API BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);

class PLATUI_API CImageList {
 public:
  CImageList() = default;
  virtual ~CImageList();
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  HIMAGELIST m_hImageList = nullptr;
  operator HIMAGELIST() const { return m_hImageList; }  // NOLINT(google-explicit-constructor)
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  static CImageList* FromHandle(HIMAGELIST list);

  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  BOOL DeleteImageList();
  BOOL Attach(HIMAGELIST list);
  HIMAGELIST Detach();
  int Add(CBitmap* image, CBitmap* mask);
  int Add(CBitmap* image, COLORREF maskColour);
  int Add(HICON icon);
  BOOL Replace(int index, CBitmap* image, CBitmap* mask);
  BOOL Remove(int index);
  int GetImageCount() const;
  BOOL SetImageCount(UINT count);
  BOOL Draw(CDC* dc, int index, POINT at, UINT style);
};

class PLATUI_API CListCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  CImageList* SetImageList(CImageList* list, int which);
  CImageList* GetImageList(int which) const;
  int InsertItem(int index, LPCWSTR text);
  int InsertItem(int index, LPCWSTR text, int image);
  int InsertItem(const LVITEMW* item);
  BOOL DeleteItem(int index);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  int GetNextItem(int start, int flags) const;
  UINT GetSelectedCount() const;
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& position) const;
  BOOL SetItemState(int index, UINT state, UINT mask);
  UINT GetItemState(int index, UINT mask) const;
  std::wstring GetItemText(int index, int subItem) const;
  BOOL SetItemText(int index, int subItem, LPCWSTR text);
  BOOL SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  BOOL EnsureVisible(int index, BOOL partialOk);
  BOOL GetItemRect(int index, LPRECT rect, UINT code) const;
  int HitTest(CPoint point, UINT* flags = nullptr) const;
  CSize SetIconSpacing(int cx, int cy);
  int GetTopIndex() const;
};
