/*
 * Holds the process-wide state of the modal layer in one heap object: the installed driver, the
 * failure handler, the picture writer and a stack of failure contexts. Every blocking request goes
 * to the installed driver, or else to a fallback that reports it and answers as closing would. A
 * failure gets the innermost context's text and place in front of it, then goes to the handler, or
 * to stderr when no handler is set. UnattendedUser, FailureCapture and the contexts each install
 * themselves on construction and restore the previous state on destruction, so they are meant to
 * nest.
 */
#include "platform/ui/driver.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "platform/ui/dialog.h"
#include "platform/win/text.h"

namespace ui {
namespace {

// `owner` identifies the entry to erase when its FailureContext is destroyed, so removal does not
// depend on contexts dying strictly innermost first.
struct Context {
  std::wstring what;
  ui::SourcePlace where;
  const FailureContext* owner;
};

struct DriverState {
  ModalDriver* driver = nullptr;
  FailureHandler failure;
  PictureWriter pictures;
  std::vector<Context> contexts;  // innermost last
  bool showContexts = true;
};

// Allocated once and never deleted, so calls made from other static destructors still find the
// state.
DriverState& driverState() {
  static DriverState* s = new DriverState;
  return *s;
}

// Only the four icon values have names; any other value, including no icon at all, gives "none".
std::wstring iconName(UINT icon) {
  switch (icon) {
    case MB_ICONHAND: return L"error";
    case MB_ICONQUESTION: return L"question";
    case MB_ICONEXCLAMATION: return L"exclamation";
    case MB_ICONASTERISK: return L"information";
    default: return L"none";
  }
}

// With nobody to answer: report, and answer as closing would.
class NoDriver : public ModalDriver {
 public:
  // Returning false refuses the dialog, which makes the modal loop cancel it right after the
  // failure is reported.
  bool beginModal(HWND dialog) override {
    reportFailure(L"modal " + describeWindow(dialog) + L" opened with no scripted user");
    return false;
  }
  bool step(HWND) override { return false; }
  void endModal(HWND) override {}
  int messageBox(const MessageBoxRequest& r) override {
    reportFailure(L"message box \"" + r.caption + L"\": \"" + r.text + L"\" shown with no scripted user");
    return r.escapeAnswer();
  }
  bool fileDialog(const FileDialogRequest& r, std::vector<std::wstring>&) override {
    reportFailure(std::wstring(r.open ? L"open" : L"save") + L" file dialog \"" + r.title +
                  L"\" shown with no scripted user");
    return false;
  }
  UINT popupMenu(const PopupMenuRequest& r) override {
    reportFailure(L"popup menu of " + describeWindow(r.owner) + L" opened with no scripted user");
    return 0;
  }
  bool inputStep(HWND capture) override {
    reportFailure(L"mouse tracking in " + describeWindow(capture) + L" with no scripted user");
    return false;
  }
};

}  // namespace

std::vector<int> MessageBoxRequest::answers() const {
  // Only the button bits of `type` are compared; any combination not listed here, MB_OK included,
  // gives the single answer IDOK.
  switch (buttons()) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

int MessageBoxRequest::defaultAnswer() const {
  const std::vector<int> a = answers();
  // The MB_DEFBUTTONn bits shifted down give a zero-based index: MB_DEFBUTTON2 on MB_YESNO gives
  // 1, so IDNO. An index past the last button, such as MB_DEFBUTTON3 on MB_YESNO, falls back to
  // the first answer.
  const std::size_t index = (type & MB_DEFMASK) >> 8;
  return index < a.size() ? a[index] : a.front();
}

int MessageBoxRequest::escapeAnswer() const {
  const std::vector<int> a = answers();
  // MB_YESNOCANCEL gives IDCANCEL, MB_YESNO gives IDNO, and MB_ABORTRETRYIGNORE falls through to
  // its first answer, IDABORT.
  if (std::find(a.begin(), a.end(), IDCANCEL) != a.end()) return IDCANCEL;
  if (std::find(a.begin(), a.end(), IDNO) != a.end()) return IDNO;
  return a.front();
}

ModalDriver* setModalDriver(ModalDriver* driver) {
  ModalDriver* old = driverState().driver;
  driverState().driver = driver;
  return old;
}

bool ModalDriver::pick(const PickRequest& r, std::wstring&) {
  reportFailure(L"a " + r.kind + L" pick (\"" + r.prompt + L"\") with nobody to answer it");
  return false;
}

ModalDriver& modalDriver() {
  // The fallback is shared and never freed; it is used whenever the installed driver is null.
  static NoDriver* none = new NoDriver;
  ModalDriver* d = driverState().driver;
  return d != nullptr ? *d : *none;
}

FailureHandler setFailureHandler(FailureHandler handler) {
  FailureHandler old = std::move(driverState().failure);
  driverState().failure = std::move(handler);
  return old;
}

void reportFailure(const std::wstring& message) {
  const auto& contexts = driverState().contexts;
  std::wstring text = message;
  // A context with empty text adds no prefix but still supplies failureSource(); when contexts are
  // hidden, the message goes on unchanged.
  if (driverState().showContexts && !contexts.empty() && !contexts.back().what.empty()) {
    text = contexts.back().what + L" (" + sourcePlace(contexts.back().where) + L"): " + message;
  }
  if (driverState().failure) {
    driverState().failure(text);
  } else {
    // The wide text is converted to UTF-8 because it is printed with a narrow format string.
    std::fprintf(stderr, "window layer failure: %s\n", win::toUtf8(text).c_str());
  }
}

void showFailureContexts(bool show) { driverState().showContexts = show; }
bool failureContextsShown() { return driverState().showContexts; }

FailureContext::FailureContext(std::wstring what, const ui::SourcePlace& where) {
  driverState().contexts.push_back(Context{std::move(what), where, this});
}

CalledFrom::CalledFrom(const ui::SourcePlace& where) {
  // A context is pushed only when none is active, so an action called from a step or another
  // action keeps the outer caller's place.
  if (driverState().contexts.empty()) context_ = std::make_unique<FailureContext>(L"", where);
}

CalledFrom::~CalledFrom() = default;

FailureContext::~FailureContext() {
  auto& contexts = driverState().contexts;
  // The search starts at the innermost end; std::next(it).base() is the forward iterator to the
  // same element that `it` points at.
  for (auto it = contexts.rbegin(); it != contexts.rend(); ++it) {
    if (it->owner == this) {
      contexts.erase(std::next(it).base());
      break;
    }
  }
}

const ui::SourcePlace* failureSource() {
  const auto& contexts = driverState().contexts;
  return contexts.empty() ? nullptr : &contexts.back().where;
}

std::wstring sourcePlace(const ui::SourcePlace& where) {
  std::string file = where.file_name();
  const std::size_t slash = file.find_last_of("/\\");
  if (slash != std::string::npos) file.erase(0, slash + 1);
  return win::fromUtf8(file) + L":" + std::to_wstring(where.line());
}

PictureWriter setPictureWriter(PictureWriter writer) {
  PictureWriter old = std::move(driverState().pictures);
  driverState().pictures = std::move(writer);
  return old;
}

std::wstring writePicture(HWND window, const std::wstring& name) {
  return driverState().pictures ? driverState().pictures(window, name) : std::wstring();
}

// The lambda captures this, so the capture must be destroyed before anything that still reports
// failures into it; the destructor hands the handler back to the previous one.
FailureCapture::FailureCapture()
    : previous_(setFailureHandler([this](const std::wstring& m) { failures_.push_back(m); })) {}
FailureCapture::~FailureCapture() { setFailureHandler(std::move(previous_)); }

std::wstring describeWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return L"(no window)";
  std::wstring text;
  CWnd::FromHandle(hwnd)->GetWindowText(text);
  // A non-zero template id marks a dialog created from a template; anything else is named by its
  // class and control id.
  const int t = templateIdOf(hwnd);
  if (t != 0) return L"dialog " + std::to_wstring(t) + L" \"" + text + L"\"";
  return className(hwnd) + L" " + std::to_wstring(GetDlgCtrlID(hwnd)) + L" \"" + text + L"\"";
}

// The previous driver is saved and restored on destruction, so unattended users must be destroyed
// in reverse order of creation.
UnattendedUser::UnattendedUser(Sink sink) : sink_(std::move(sink)), previous_(setModalDriver(this)) {}
UnattendedUser::~UnattendedUser() { setModalDriver(previous_); }

bool UnattendedUser::beginModal(HWND dialog) {
  if (observer_) observer_(dialog);
  if (sink_) sink_(L"cancelled " + describeWindow(dialog));
  return true;
}

bool UnattendedUser::step(HWND dialog) {
  // First as Escape would (OnCancel may refuse), then nothing more: the loop ends it.
  if (std::find(cancelled_.begin(), cancelled_.end(), dialog) != cancelled_.end()) return false;
  // Recording the dialog before sending means the next step for it returns false even if OnCancel
  // refused to end it.
  cancelled_.push_back(dialog);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
  return true;
}

void UnattendedUser::endModal(HWND dialog) {
  // Forgetting the handle lets a later dialog that gets the same handle be cancelled again.
  cancelled_.erase(std::remove(cancelled_.begin(), cancelled_.end(), dialog), cancelled_.end());
}

int UnattendedUser::messageBox(const MessageBoxRequest& r) {
  if (sink_) sink_(L"[" + iconName(r.icon()) + L"] " + r.caption + L": " + r.text);
  // Unlike the fallback driver, which gives the escape answer, the unattended user takes the
  // default button.
  return r.defaultAnswer();
}

bool UnattendedUser::fileDialog(const FileDialogRequest& r, std::vector<std::wstring>&) {
  if (sink_) sink_(std::wstring(r.open ? L"cancelled open file dialog \"" : L"cancelled save file dialog \"") + r.title + L"\"");
  return false;
}

UINT UnattendedUser::popupMenu(const PopupMenuRequest& r) {
  if (sink_) sink_(L"cancelled popup menu of " + describeWindow(r.owner));
  return 0;
}

bool UnattendedUser::inputStep(HWND capture) {
  if (sink_) sink_(L"cancelled mouse tracking in " + describeWindow(capture));
  return false;
}

bool UnattendedUser::pick(const PickRequest& r, std::wstring&) {
  if (sink_) sink_(L"cancelled the " + r.kind + L" pick: " + r.prompt);
  return false;
}

}  // namespace ui
