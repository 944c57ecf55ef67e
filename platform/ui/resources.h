// Resource modules: dialog templates, bitmaps, icons and string tables by number.
//
// A resource module is named ("Wk", the core's, the launcher's) and holds what a module's own
// resources held on the desktop. Templates are C++ data kept beside the dialog that uses them and
// registered into a module (TemplateRegistration does it at load time). Lookups by number search
// the current resource module first, then every other module in registration order, as the
// framework's resource search does; the current module is switched by ResourceScope (or
// AfxSetResourceHandle) and is none at start.
//
// Dialog units: horizontal pixels = units * 6 / 4, vertical pixels = units * 13 / 8, each rounded
// half away from zero; fixed for every dialog and font (the dialog font's average character is
// 6 x 13 pixels). A template's size is the size of the dialog's client area.
//
// Texts: an item or caption with a text number (textId) takes its text from the installed text
// resolver (the core's language tables), else from the string tables, else its literal text.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/export.h"
#include "platform/ui/gdi.h"

namespace ui {

struct DialogItem {
  std::wstring className{};
  int id = 0;
  std::wstring text{};
  DWORD style = 0;  // full style: WS_CHILD | WS_VISIBLE | kind bits (the builders below add them)
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  DWORD exStyle = 0;
  int textId = 0;  // 0: the literal text

  DialogItem hidden() const { return withoutStyle(WS_VISIBLE); }
  DialogItem disabled() const { return withStyle(WS_DISABLED); }
  DialogItem group() const { return withStyle(WS_GROUP); }
  DialogItem tabStop() const { return withStyle(WS_TABSTOP); }
  DialogItem withStyle(DWORD add) const {
    DialogItem c = *this;
    c.style |= add;
    return c;
  }
  DialogItem withoutStyle(DWORD remove) const {
    DialogItem c = *this;
    c.style &= ~remove;
    return c;
  }
  DialogItem withExStyle(DWORD add) const {
    DialogItem c = *this;
    c.exStyle |= add;
    return c;
  }
  DialogItem withTextId(int number) const {
    DialogItem c = *this;
    c.textId = number;
    return c;
  }
};

struct DialogTemplate {
  int id = 0;
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units; cx, cy = client area
  std::wstring caption{};
  std::vector<DialogItem> items{};
  DWORD exStyle = 0;
  int captionId = 0;
  std::wstring fontFace = L"MS Shell Dlg";
  int fontPointSize = 8;
};

// Builders in the manner of a resource script; each adds WS_CHILD | WS_VISIBLE and the usual
// style of its kind to `style`.
PLATUI_API DialogItem ltext(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style = 0);
PLATUI_API DialogItem ctext(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style = 0);
PLATUI_API DialogItem rtext(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style = 0);
PLATUI_API DialogItem picture(int id, int x, int y, int cx, int cy, DWORD style = SS_BITMAP);
PLATUI_API DialogItem groupBox(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style = 0);
PLATUI_API DialogItem pushButton(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style = 0);
PLATUI_API DialogItem defPushButton(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style = 0);
PLATUI_API DialogItem checkBox(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style = 0);
PLATUI_API DialogItem threeStateBox(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style = 0);
PLATUI_API DialogItem radioButton(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style = 0);
PLATUI_API DialogItem editText(int id, int x, int y, int cx, int cy, DWORD style = ES_AUTOHSCROLL);
PLATUI_API DialogItem richEdit(int id, int x, int y, int cx, int cy, DWORD style = ES_MULTILINE | ES_AUTOVSCROLL);
// cy of a combo box is the height with its list dropped.
PLATUI_API DialogItem comboBox(int id, int x, int y, int cx, int cy, DWORD style = CBS_DROPDOWNLIST);
PLATUI_API DialogItem listBox(int id, int x, int y, int cx, int cy, DWORD style = LBS_NOTIFY);
PLATUI_API DialogItem tabControl(int id, int x, int y, int cx, int cy, DWORD style = 0);
PLATUI_API DialogItem control(int id, const std::wstring& text, const std::wstring& className, DWORD style, int x, int y,
                              int cx, int cy, DWORD exStyle = 0);

PLATUI_API int dluToPixelsX(int units);
PLATUI_API int dluToPixelsY(int units);

class PLATUI_API ResourceModule {
 public:
  ResourceModule(std::wstring name, HINSTANCE handle) : name_(std::move(name)), handle_(handle) {}
  const std::wstring& name() const { return name_; }
  HINSTANCE handle() const { return handle_; }

  // Adding replaces an entry with the same number.
  void addTemplate(DialogTemplate dialog);
  void addBitmap(int id, Image image);
  void addIcon(int id, Image image);
  void addString(int id, std::wstring text);

  const DialogTemplate* dialogTemplate(int id) const;
  const Image* bitmap(int id) const;
  const Image* icon(int id) const;
  const std::wstring* string(int id) const;

 private:
  std::wstring name_;
  HINSTANCE handle_;
  std::map<int, DialogTemplate> templates_;
  std::map<int, Image> bitmaps_;
  std::map<int, Image> icons_;
  std::map<int, std::wstring> strings_;
};

// The module with this name (ignoring case), created on first use.
PLATUI_API ResourceModule& resourceModule(const std::wstring& name);
PLATUI_API ResourceModule* moduleFromHandle(HINSTANCE handle);

// Lookups through the current module, then the others.
PLATUI_API const DialogTemplate* findTemplate(int id);
PLATUI_API HBITMAP loadBitmap(int id);  // a new bitmap the caller deletes; null when absent
PLATUI_API HICON loadIcon(int id);      // a new icon at the resource's own size; null when absent
PLATUI_API bool loadString(int id, std::wstring& text);

// Switches the current resource module for its lifetime and restores the previous one.
class PLATUI_API ResourceScope {
 public:
  explicit ResourceScope(HINSTANCE module);
  explicit ResourceScope(const std::wstring& moduleName);
  ~ResourceScope();
  ResourceScope(const ResourceScope&) = delete;
  ResourceScope& operator=(const ResourceScope&) = delete;

 private:
  HINSTANCE previous_;
};

// Registers a template into a module when the program loads: keep one beside each dialog.
struct PLATUI_API TemplateRegistration {
  TemplateRegistration(const wchar_t* moduleName, DialogTemplate dialog);
};

// Text numbers to texts; an empty optional passes to the string tables.
using TextResolver = std::function<std::optional<std::wstring>(int textId)>;
PLATUI_API TextResolver setTextResolver(TextResolver resolver);  // returns the previous one
PLATUI_API std::wstring resolveText(int textId, const std::wstring& literal);

}  // namespace ui

PLATUI_API HINSTANCE AfxGetResourceHandle();
PLATUI_API void AfxSetResourceHandle(HINSTANCE module);
PLATUI_API HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name);
PLATUI_API HICON LoadIconW(HINSTANCE module, LPCWSTR name);
// IMAGE_BITMAP or IMAGE_ICON; sizes are ignored (resources load at their own size). With
// LR_LOADFROMFILE `name` is the path of a bitmap file (bitmap_file.h), loaded at its own size.
PLATUI_API void* LoadImageW(HINSTANCE module, LPCWSTR name, UINT type, int cx, int cy, UINT flags);
PLATUI_API int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int size);
// Converts a rectangle from dialog units to pixels (the fixed conversion above).
PLATUI_API BOOL MapDialogRect(HWND dialog, LPRECT rect);
