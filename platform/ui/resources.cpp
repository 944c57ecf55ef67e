/*
 * Keeps named resource modules in one process-wide registry and answers lookups of dialog
 * templates, bitmaps, icons and strings by number. resourceModule creates a module on first use
 * and gives it its own handle; AfxSetResourceHandle and ResourceScope choose the current handle,
 * and search tries that module before every other one in creation order. The item builders produce
 * DialogItems in dialog units, which dluToPixelsX/Y and MapDialogRect turn into pixels. The
 * Win32-named loaders at the end use the same lookups: a null module searches every module, and
 * any other handle searches only its own module.
 */
#include "platform/ui/resources.h"

#include <algorithm>
#include <cwchar>
#include <deque>

#include "platform/ui/bitmap_file.h"
#include "platform/win/text.h"

namespace ui {
namespace {

// Modules sit behind unique_ptr, so a reference returned by resourceModule stays valid as more
// modules are added. `current` starts null, which means no current module.
struct Registry {
  std::deque<std::unique_ptr<ResourceModule>> modules;
  HINSTANCE current = nullptr;
  TextResolver resolver;
};

// A function-local static is created on the first call, so TemplateRegistration objects in other
// files can register during static initialisation whatever their order. The registry is never
// deleted.
Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}

// Rounds half away from zero. For example, 5 units at 6/4 is 30, and (30 + 2) / 4 = 8 (7.5 rounded
// up). For -5 the magnitude is rounded the same way, giving -8.
int roundScaled(int units, int num, int den) {
  const long v = static_cast<long>(units) * num;
  return v >= 0 ? static_cast<int>((v + den / 2) / den) : -static_cast<int>((-v + den / 2) / den);
}

// Every builder below goes through here, which adds WS_CHILD | WS_VISIBLE. control() does not use
// it and adds only WS_CHILD.
DialogItem item(const wchar_t* cls, int id, const std::wstring& text, DWORD style, int x, int y, int cx, int cy) {
  DialogItem d;
  d.className = cls;
  d.id = id;
  d.text = text;
  d.style = WS_CHILD | WS_VISIBLE | style;
  d.x = x, d.y = y, d.cx = cx, d.cy = cy;
  return d;
}

// Current module first, then the others in registration order.
template <class F>
auto search(F&& lookup) -> decltype(lookup(std::declval<const ResourceModule&>())) {
  // A null or unregistered current handle finds nothing in the first step, and then no module is
  // skipped in the loop.
  Registry& r = registry();
  if (ResourceModule* cur = moduleFromHandle(r.current)) {
    if (auto* found = lookup(*cur)) return found;
  }
  for (const auto& m : r.modules) {
    // The current module has already been tried, so it is not searched twice.
    if (m->handle() == r.current) continue;
    if (auto* found = lookup(*m)) return found;
  }
  return nullptr;
}

}  // namespace

DialogItem ltext(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style) {
  return item(L"STATIC", id, text, SS_LEFT | WS_GROUP | style, x, y, cx, cy);
}
DialogItem ctext(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style) {
  return item(L"STATIC", id, text, SS_CENTER | WS_GROUP | style, x, y, cx, cy);
}
DialogItem rtext(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style) {
  return item(L"STATIC", id, text, SS_RIGHT | WS_GROUP | style, x, y, cx, cy);
}
DialogItem picture(int id, int x, int y, int cx, int cy, DWORD style) {
  return item(L"STATIC", id, L"", style, x, y, cx, cy);
}
DialogItem groupBox(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style) {
  return item(L"BUTTON", id, text, BS_GROUPBOX | style, x, y, cx, cy);
}
DialogItem pushButton(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style) {
  return item(L"BUTTON", id, text, BS_PUSHBUTTON | WS_TABSTOP | style, x, y, cx, cy);
}
DialogItem defPushButton(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style) {
  return item(L"BUTTON", id, text, BS_DEFPUSHBUTTON | WS_TABSTOP | style, x, y, cx, cy);
}
DialogItem checkBox(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style) {
  return item(L"BUTTON", id, text, BS_AUTOCHECKBOX | WS_TABSTOP | style, x, y, cx, cy);
}
DialogItem threeStateBox(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style) {
  return item(L"BUTTON", id, text, BS_AUTO3STATE | WS_TABSTOP | style, x, y, cx, cy);
}
DialogItem radioButton(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style) {
  return item(L"BUTTON", id, text, BS_AUTORADIOBUTTON | style, x, y, cx, cy);
}
DialogItem editText(int id, int x, int y, int cx, int cy, DWORD style) {
  DialogItem d = item(L"EDIT", id, L"", WS_BORDER | WS_TABSTOP | style, x, y, cx, cy);
  return d;
}
DialogItem richEdit(int id, int x, int y, int cx, int cy, DWORD style) {
  return item(L"RichEdit20W", id, L"", WS_BORDER | WS_TABSTOP | style, x, y, cx, cy);
}
DialogItem comboBox(int id, int x, int y, int cx, int cy, DWORD style) {
  return item(L"COMBOBOX", id, L"", WS_TABSTOP | style, x, y, cx, cy);
}
DialogItem listBox(int id, int x, int y, int cx, int cy, DWORD style) {
  return item(L"LISTBOX", id, L"", WS_BORDER | WS_TABSTOP | style, x, y, cx, cy);
}
DialogItem tabControl(int id, int x, int y, int cx, int cy, DWORD style) {
  return item(L"SysTabControl32", id, L"", WS_TABSTOP | style, x, y, cx, cy);
}
// Unlike the other builders, this does not add WS_VISIBLE: the caller's style must include it for
// the control to show.
DialogItem control(int id, const std::wstring& text, const std::wstring& className, DWORD style, int x, int y, int cx,
                   int cy, DWORD exStyle) {
  DialogItem d;
  d.className = className;
  d.id = id;
  d.text = text;
  d.style = WS_CHILD | style;
  d.x = x, d.y = y, d.cx = cx, d.cy = cy;
  d.exStyle = exStyle;
  return d;
}

// dluToPixelsX(3): 18 / 4 = 4.5, rounded to 5. dluToPixelsY(3): 39 / 8 = 4.875, rounded to 5.
int dluToPixelsX(int units) { return roundScaled(units, 6, 4); }
int dluToPixelsY(int units) { return roundScaled(units, 13, 8); }

void ResourceModule::addTemplate(DialogTemplate dialog) {
  // The number is read before the template is moved, so the key never comes from a moved-from
  // object. A template with the same id replaces the earlier one.
  const int id = dialog.id;
  templates_[id] = std::move(dialog);
}
void ResourceModule::addBitmap(int id, Image image) { bitmaps_[id] = std::move(image); }
void ResourceModule::addIcon(int id, Image image) { icons_[id] = std::move(image); }
void ResourceModule::addString(int id, std::wstring text) { strings_[id] = std::move(text); }

const DialogTemplate* ResourceModule::dialogTemplate(int id) const {
  auto it = templates_.find(id);
  return it == templates_.end() ? nullptr : &it->second;
}
const Image* ResourceModule::bitmap(int id) const {
  auto it = bitmaps_.find(id);
  return it == bitmaps_.end() ? nullptr : &it->second;
}
const Image* ResourceModule::icon(int id) const {
  auto it = icons_.find(id);
  return it == icons_.end() ? nullptr : &it->second;
}
const std::wstring* ResourceModule::string(int id) const {
  auto it = strings_.find(id);
  return it == strings_.end() ? nullptr : &it->second;
}

ResourceModule& resourceModule(const std::wstring& name) {
  Registry& r = registry();
  for (auto& m : r.modules) {
    if (win::equalsIgnoreCase(m->name(), name)) return *m;
  }
  // Each new module takes the next handle: the first gets 0x400000, the second 0x410000, and so
  // on. Handles are therefore never null and never repeat, because modules are never removed.
  auto handle = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x400000 + 0x10000 * r.modules.size()));
  r.modules.push_back(std::make_unique<ResourceModule>(name, handle));
  return *r.modules.back();
}

ResourceModule* moduleFromHandle(HINSTANCE handle) {
  // A null handle never matches, because no module is given one.
  if (handle == nullptr) return nullptr;
  for (auto& m : registry().modules) {
    if (m->handle() == handle) return m.get();
  }
  return nullptr;
}

const DialogTemplate* findTemplate(int id) {
  return search([id](const ResourceModule& m) { return m.dialogTemplate(id); });
}

HBITMAP loadBitmap(int id) {
  const Image* img = search([id](const ResourceModule& m) { return m.bitmap(id); });
  return img != nullptr ? createBitmap(*img) : nullptr;
}

HICON loadIcon(int id) {
  const Image* img = search([id](const ResourceModule& m) { return m.icon(id); });
  return img != nullptr ? createIcon(*img) : nullptr;
}

bool loadString(int id, std::wstring& text) {
  const std::wstring* s = search([id](const ResourceModule& m) { return m.string(id); });
  if (s == nullptr) return false;
  text = *s;
  return true;
}

// The previous handle is captured before the switch, so nested scopes restore in reverse order
// when they end.
ResourceScope::ResourceScope(HINSTANCE module) : previous_(AfxGetResourceHandle()) { AfxSetResourceHandle(module); }
ResourceScope::ResourceScope(const std::wstring& moduleName) : previous_(AfxGetResourceHandle()) {
  // Naming a module that does not exist yet creates it, so the scope always switches to a real
  // handle.
  AfxSetResourceHandle(resourceModule(moduleName).handle());
}
ResourceScope::~ResourceScope() { AfxSetResourceHandle(previous_); }

// Runs when the owning file's static objects are constructed, so the template is findable before
// any dialog is created.
TemplateRegistration::TemplateRegistration(const wchar_t* moduleName, DialogTemplate dialog) {
  resourceModule(moduleName).addTemplate(std::move(dialog));
}

TextResolver setTextResolver(TextResolver resolver) {
  // The old resolver is moved out before the new one goes in, so the caller can restore it later.
  // An empty resolver is allowed and is skipped by resolveText.
  TextResolver old = std::move(registry().resolver);
  registry().resolver = std::move(resolver);
  return old;
}

std::wstring resolveText(int textId, const std::wstring& literal) {
  // Text number 0 always means the literal. Otherwise the order is the resolver, then the string
  // tables, then the literal when neither has the number.
  if (textId == 0) return literal;
  if (registry().resolver) {
    if (auto t = registry().resolver(textId)) return *t;
  }
  std::wstring s;
  if (loadString(textId, s)) return s;
  return literal;
}

}  // namespace ui

HINSTANCE AfxGetResourceHandle() { return ui::registry().current; }
void AfxSetResourceHandle(HINSTANCE module) { ui::registry().current = module; }

HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name) {
  // Only numeric resource ids are supported. A string name returns null.
  if (!IS_INTRESOURCE(name)) return nullptr;
  const int id = static_cast<int>(reinterpret_cast<UINT_PTR>(name));
  if (module == nullptr) return ui::loadBitmap(id);
  ui::ResourceModule* m = ui::moduleFromHandle(module);
  // An explicit handle searches only that module. An unknown handle finds nothing.
  const ui::Image* img = m != nullptr ? m->bitmap(id) : nullptr;
  return img != nullptr ? ui::createBitmap(*img) : nullptr;
}

HICON LoadIconW(HINSTANCE module, LPCWSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  const int id = static_cast<int>(reinterpret_cast<UINT_PTR>(name));
  if (module == nullptr) return ui::loadIcon(id);
  ui::ResourceModule* m = ui::moduleFromHandle(module);
  const ui::Image* img = m != nullptr ? m->icon(id) : nullptr;
  return img != nullptr ? ui::createIcon(*img) : nullptr;
}

void* LoadImageW(HINSTANCE module, LPCWSTR name, UINT type, int, int, UINT flags) {
  if ((flags & LR_LOADFROMFILE) != 0) {
    // A file load needs a path, not a number, and only bitmaps can be loaded from files.
    if (IS_INTRESOURCE(name) || type != IMAGE_BITMAP) return nullptr;
    return ui::loadBitmapFile(name);
  }
  if (type == IMAGE_BITMAP) return LoadBitmapW(module, name);
  // Cursors are looked up among the icons.
  if (type == IMAGE_ICON || type == IMAGE_CURSOR) return LoadIconW(module, name);
  return nullptr;
}

int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int size) {
  std::wstring s;
  bool ok = false;
  if (module == nullptr) {
    ok = ui::loadString(static_cast<int>(id), s);
  } else if (ui::ResourceModule* m = ui::moduleFromHandle(module)) {
    if (const std::wstring* t = m->string(static_cast<int>(id))) {
      s = *t;
      ok = true;
    }
  }
  // Returns 0 when the string is missing as well as when there is no usable buffer.
  if (!ok || buffer == nullptr || size <= 0) return 0;
  // Truncates to leave room for the terminator. For "Hello" with size 4, n = 3, and the buffer
  // holds "Hel" followed by a terminating zero.
  const int n = std::min(static_cast<int>(s.size()), size - 1);
  std::wmemcpy(buffer, s.data(), static_cast<std::size_t>(n));
  buffer[n] = 0;
  return n;
}

BOOL MapDialogRect(HWND, LPRECT rect) {
  if (rect == nullptr) return FALSE;
  // Each edge is converted separately, so a converted width can differ from converting the width
  // itself. For left 1 and right 4, the result is 2 and 6, a width of 4, while dluToPixelsX(3) is
  // 5.
  rect->left = ui::dluToPixelsX(rect->left);
  rect->right = ui::dluToPixelsX(rect->right);
  rect->top = ui::dluToPixelsY(rect->top);
  rect->bottom = ui::dluToPixelsY(rect->bottom);
  return TRUE;
}
