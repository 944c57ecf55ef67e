/*
 * Shows a popup menu as a stack of windows, one Level per open menu or submenu, driven by mouse
 * and key events that the caller feeds in. PopupMenuSession keeps the levels in levels_, root
 * first. activate highlights an entry and opens its submenu as the next level, after closing any
 * deeper ones. mouse and key set chosen_ and done_ when an enabled leaf is chosen or the menu is
 * cancelled. create, entryAt, submenuPoint and OnPaint all walk the same layout of fixed row
 * heights, so they must stay in step.
 */
#include "platform/ui/screen/popup_menu.h"

#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/ui/gdi.h"

namespace ui::screen {
namespace {

// Window class shared by all levels. registerMenuClass registers it at most once per process.
constexpr wchar_t kMenuClass[] = L"#32768";
constexpr int kEntryHeight = 20;
constexpr int kSeparatorHeight = 8;
constexpr int kBorder = 2;
constexpr int kMarkWidth = 22;   // check and radio marks
constexpr int kArrowWidth = 18;  // the submenu arrow
constexpr int kGap = 24;         // between the label and the shortcut

void registerMenuClass() {
  // The function-local static runs the check and the registration only on the first call.
  static const bool registered = [] {
    if (!isWindowClassRegistered(kMenuClass)) registerWindowClass(kMenuClass, DefWindowProcW);
    return true;
  }();
  (void)registered;
}

HFONT menuFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// "&Copy\tCtrl+C" -> label "&Copy", shortcut "Ctrl+C".
void splitText(const std::wstring& text, std::wstring& label, std::wstring& shortcut) {
  // Without a tab, the whole text is the label and the shortcut is empty.
  const std::size_t tab = text.find(L'\t');
  label = text.substr(0, tab);
  shortcut = tab == std::wstring::npos ? std::wstring() : text.substr(tab + 1);
}

}  // namespace

// One menu window, holding a snapshot of the menu's entries taken at construction. Its layout is
// kBorder, then kEntryHeight or kSeparatorHeight for each entry, then kBorder.
class PopupMenuSession::Level : public CWnd {
 public:
  explicit Level(HMENU menu) : menu_(menu), entries_(menuEntries(menu)) {}

  bool create(POINT at, HWND owner) {
    registerMenuClass();
    int width = 0, height = 2 * kBorder;
    for (const MenuEntry& e : entries_) {
      if (e.separator()) {
        height += kSeparatorHeight;
        continue;
      }
      std::wstring label, shortcut;
      splitText(e.text, label, shortcut);
      // The width covers the label as menuLabel gives it, plus the gap and the shortcut when there
      // is one.
      const int text = textExtent(menuFont(), menuLabel(label)).cx + (shortcut.empty() ? 0 : kGap + textExtent(menuFont(), shortcut).cx);
      width = std::max(width, text);
      height += kEntryHeight;
    }
    // A widest row of 100 pixels gives 100 + 4 + 22 + 18 = 144.
    width += 2 * kBorder + kMarkWidth + kArrowWidth;
    // Kept on the screen: flipped left or up when it would run off.
    const RECT screen = screenRect();
    int x = at.x, y = at.y;
    // Past the right edge, the menu opens to the left of the point. Past the bottom, it moves up
    // to end at the screen's bottom, but never above the top.
    if (x + width > screen.right) x = std::max<int>(screen.left, x - width);
    if (y + height > screen.bottom) y = std::max<int>(screen.top, static_cast<int>(screen.bottom) - height);
    const RECT r{x, y, x + width, y + height};
    return CreateEx(0, kMenuClass, L"", WS_POPUP | WS_VISIBLE | WS_BORDER, r, FromHandle(owner), 0) != FALSE;
  }

  HMENU menu() const { return menu_; }
  const std::vector<MenuEntry>& entries() const { return entries_; }
  int highlight() const { return highlight_; }
  // Repaints only when the highlight changes.
  void setHighlight(int entry) {
    if (entry == highlight_) return;
    highlight_ = entry;
    Invalidate();
  }

  // The entry at a point of the screen, -1 for none (separators count as none).
  int entryAt(POINT screen) const {
    RECT w{};
    ::GetWindowRect(m_hWnd, &w);
    if (screen.x < w.left || screen.x >= w.right || screen.y < w.top || screen.y >= w.bottom) return -1;
    int top = w.top + kBorder;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const int h = entries_[i].separator() ? kSeparatorHeight : kEntryHeight;
      // A separator's band gives -1, so hovering over it clears the highlight.
      if (screen.y >= top && screen.y < top + h) return entries_[i].separator() ? -1 : static_cast<int>(i);
      top += h;
    }
    return -1;
  }
  bool contains(POINT screen) const {
    RECT w{};
    ::GetWindowRect(m_hWnd, &w);
    return screen.x >= w.left && screen.x < w.right && screen.y >= w.top && screen.y < w.bottom;
  }
  // Where a submenu of `entry` opens: right of the entry, level with it.
  POINT submenuPoint(int entry) const {
    RECT w{};
    ::GetWindowRect(m_hWnd, &w);
    int top = w.top + kBorder;
    for (int i = 0; i < entry; ++i) top += entries_[static_cast<std::size_t>(i)].separator() ? kSeparatorHeight : kEntryHeight;
    // Raised by kBorder, so the submenu's first entry lines up with this entry.
    return POINT{w.right - kBorder, top - kBorder};
  }

 protected:
  void OnPaint() override {
    CPaintDC dc(this);
    RECT c{};
    ::GetClientRect(m_hWnd, &c);
    dc.FillSolidRect(&c, GetSysColor(COLOR_MENU));
    dc.Draw3dRect(&c, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    dc.SelectObject(CFont::FromHandle(menuFont()));
    dc.SetBkMode(TRANSPARENT);
    int top = kBorder;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const MenuEntry& e = entries_[i];
      if (e.separator()) {
        // A shadow line over a highlight line, centred in the band.
        const int y = top + kSeparatorHeight / 2 - 1;
        dc.FillSolidRect(kBorder + 2, y, c.right - 2 * kBorder - 4, 1, GetSysColor(COLOR_BTNSHADOW));
        dc.FillSolidRect(kBorder + 2, y + 1, c.right - 2 * kBorder - 4, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        top += kSeparatorHeight;
        continue;
      }
      RECT row{kBorder, top, c.right - kBorder, top + kEntryHeight};
      const bool lit = static_cast<int>(i) == highlight_;
      if (lit) dc.FillSolidRect(&row, GetSysColor(COLOR_HIGHLIGHT));
      // Disabled entries are grey even when lit.
      dc.SetTextColor(!e.enabled() ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
      if (e.checked()) {
        RECT mark{kBorder, top, kBorder + kMarkWidth, top + kEntryHeight};
        dc.DrawText((e.flags & MFT_RADIOCHECK) != 0 ? L"\u2022" : L"\u2713", &mark, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      }
      std::wstring label, shortcut;
      splitText(e.text, label, shortcut);
      RECT text{kBorder + kMarkWidth, top, c.right - kBorder - kArrowWidth, top + kEntryHeight};
      // The label keeps '&' prefixes so access keys are underlined. The shortcut is drawn
      // right-aligned in the same rectangle.
      dc.DrawText(label, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      if (!shortcut.empty()) dc.DrawText(shortcut, &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      if (e.submenu != nullptr) {
        RECT arrow{c.right - kBorder - kArrowWidth, top, c.right - kBorder, top + kEntryHeight};
        dc.DrawText(L"\u25B8", &arrow, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      }
      top += kEntryHeight;
    }
  }

 private:
  HMENU menu_;
  std::vector<MenuEntry> entries_;
  int highlight_ = -1;
};

PopupMenuSession::PopupMenuSession(const PopupMenuRequest& request) : request_(request) {}

// Destruction closes every level still open.
PopupMenuSession::~PopupMenuSession() { close(); }

bool PopupMenuSession::open() {
  // A menu with no items, or a count that can't be read, opens nothing.
  if (GetMenuItemCount(request_.menu) <= 0) return false;
  openLevel(request_.menu, request_.at);
  return !levels_.empty();
}

HWND PopupMenuSession::rootWindow() const { return levels_.empty() ? nullptr : levels_.front()->m_hWnd; }

void PopupMenuSession::openLevel(HMENU menu, POINT at) {
  auto level = std::make_unique<Level>(menu);
  // An empty submenu opens nothing. Callers check the size of levels_ to see whether a level was
  // added.
  if (level->entries().empty()) return;
  // Each submenu is owned by the level before it, and the root by the request's owner.
  HWND owner = !levels_.empty() ? levels_.back()->m_hWnd : request_.owner;
  if (!level->create(at, owner)) return;
  levels_.push_back(std::move(level));
}

// Destroys from the innermost level outward, keeping levels 0 to level - 1.
void PopupMenuSession::closeFrom(std::size_t level) {
  while (levels_.size() > level) {
    levels_.back()->DestroyWindow();
    levels_.pop_back();
  }
}

void PopupMenuSession::close() { closeFrom(0); }

void PopupMenuSession::cancel() {
  done_ = true;
  // A chosen_ of 0 marks a cancel.
  chosen_ = 0;
}

// Highlights `entry` of `level`; a submenu opens (with its first entry lit when asked by key).
void PopupMenuSession::activate(std::size_t level, int entry, bool byKey) {
  Level& l = *levels_[level];
  // Deeper levels close first, so only the branch through this entry stays open.
  closeFrom(level + 1);
  l.setHighlight(entry);
  if (entry < 0) return;
  const MenuEntry& e = l.entries()[static_cast<std::size_t>(entry)];
  if (e.submenu != nullptr && e.enabled()) {
    openLevel(e.submenu, l.submenuPoint(entry));
    // Runs only if the submenu really opened. Its first entry that is not a separator is lit, so
    // arrows and Enter act on it.
    if (byKey && levels_.size() > level + 1) {
      Level& sub = *levels_.back();
      for (std::size_t i = 0; i < sub.entries().size(); ++i) {
        if (!sub.entries()[i].separator()) {
          sub.setHighlight(static_cast<int>(i));
          break;
        }
      }
    }
  }
}

void PopupMenuSession::mouse(POINT screen, UINT message) {
  if (done_) return;
  // The innermost menu under the point.
  int level = -1;
  // Searched from the innermost level out, because a submenu may overlap its parent.
  for (int i = static_cast<int>(levels_.size()) - 1; i >= 0; --i) {
    if (levels_[static_cast<std::size_t>(i)]->contains(screen)) {
      level = i;
      break;
    }
  }
  const bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_LBUTTONDBLCLK;
  const bool up = message == WM_LBUTTONUP || message == WM_RBUTTONUP;
  if (level < 0) {
    // A press outside every level cancels. Moves and releases outside are ignored.
    if (down) cancel();
    return;
  }
  Level& l = *levels_[static_cast<std::size_t>(level)];
  const int entry = l.entryAt(screen);
  if (message == WM_MOUSEMOVE) {
    if (entry != l.highlight() || levels_.size() > static_cast<std::size_t>(level) + 1) {
      if (entry != l.highlight()) activate(static_cast<std::size_t>(level), entry, false);
    }
    return;
  }
  if (down) {
    // A release chooses only after some press landed inside a level. A release with no such press
    // first picks nothing.
    pressedInside_ = true;
    if (entry != l.highlight()) activate(static_cast<std::size_t>(level), entry, false);
    return;
  }
  if (up && pressedInside_ && entry >= 0) {
    const MenuEntry& e = l.entries()[static_cast<std::size_t>(entry)];
    // A release on a disabled or submenu entry leaves the session open.
    if (e.enabled() && e.submenu == nullptr) {
      chosen_ = e.id;
      done_ = true;
    }
  }
}

void PopupMenuSession::key(UINT vk) {
  if (done_ || levels_.empty()) return;
  // Keys act on the innermost level.
  const std::size_t level = levels_.size() - 1;
  Level& l = *levels_[level];
  const auto& entries = l.entries();
  const int count = static_cast<int>(entries.size());
  switch (vk) {
    case VK_ESCAPE:
    case VK_LEFT:
      // On the root, Escape cancels and Left does nothing. On a submenu, either key closes that
      // submenu and leaves its parent's highlight as it is.
      if (level == 0) {
        if (vk == VK_ESCAPE) cancel();
      } else {
        closeFrom(level);
      }
      return;
    case VK_UP:
    case VK_DOWN: {
      const int dir = vk == VK_DOWN ? 1 : -1;
      int i = l.highlight();
      for (int n = 0; n < count; ++n) {
        // Steps with wrap-around and skips separators, for at most count steps. From no highlight,
        // Down starts at the first entry and Up at the last. With A, a separator, then B, and A
        // lit, Down gives B.
        i = (i < 0 ? (dir > 0 ? 0 : count - 1) : (i + dir + count) % count);
        if (!entries[static_cast<std::size_t>(i)].separator()) break;
      }
      l.setHighlight(i);
      return;
    }
    case VK_RIGHT:
    case VK_RETURN: {
      const int i = l.highlight();
      if (i < 0) return;
      const MenuEntry& e = entries[static_cast<std::size_t>(i)];
      if (e.submenu != nullptr) {
        // Opens the submenu with its first entry lit. Right on a leaf does nothing.
        activate(level, i, true);
      } else if (vk == VK_RETURN && e.enabled()) {
        chosen_ = e.id;
        done_ = true;
      }
      return;
    }
    default: return;
  }
}

}  // namespace ui::screen
