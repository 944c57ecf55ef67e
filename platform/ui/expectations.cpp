/*
 * Turns the differences between what the scripted user expected and what a message box, file
 * dialog or pick actually asked into readable failure texts. Each mismatches method compares only
 * the properties the expectation stated, through compare, and returns one line per difference. An
 * empty result means the request matched.
 */
#include "platform/ui/expectations.h"

namespace ui {
namespace {

// Adds the quotes only and escapes nothing, so an embedded quote appears as it is.
std::wstring quoted(const std::wstring& s) { return L"\"" + s + L"\""; }

// "the text is "a", expected "b"": `what` ends with its verb.
void compare(std::vector<std::wstring>& out, const wchar_t* what, const std::wstring& actual, const std::wstring& expected) {
  // Equal values add nothing. A difference reads, for example, the caption is "Save", expected
  // "New row".
  if (actual != expected) out.push_back(std::wstring(what) + L" " + actual + L", expected " + expected);
}

}  // namespace

// Unknown values fall back to their number, e.g. buttons 7.
std::wstring messageBoxButtonsName(UINT buttons) {
  switch (buttons) {
    case MB_OK: return L"MB_OK";
    case MB_OKCANCEL: return L"MB_OKCANCEL";
    case MB_ABORTRETRYIGNORE: return L"MB_ABORTRETRYIGNORE";
    case MB_YESNOCANCEL: return L"MB_YESNOCANCEL";
    case MB_YESNO: return L"MB_YESNO";
    case MB_RETRYCANCEL: return L"MB_RETRYCANCEL";
    default: return L"buttons " + std::to_wstring(buttons);
  }
}

std::wstring messageBoxIconName(UINT icon) {
  switch (icon) {
    case 0: return L"no icon";
    // MB_ICONHAND and MB_ICONERROR share a value, and the message uses the name MB_ICONERROR.
    // MB_ICONASTERISK is likewise shown as MB_ICONINFORMATION.
    case MB_ICONHAND: return L"MB_ICONERROR";
    case MB_ICONQUESTION: return L"MB_ICONQUESTION";
    case MB_ICONEXCLAMATION: return L"MB_ICONEXCLAMATION";
    case MB_ICONASTERISK: return L"MB_ICONINFORMATION";
    default: return L"icon " + std::to_wstring(icon);
  }
}

std::vector<std::wstring> MessageBoxExpectation::mismatches(const MessageBoxRequest& r) const {
  std::vector<std::wstring> out;
  // The actual and the expected value go through the same quoting or naming, so the two halves of
  // the message line up.
  if (text_) compare(out, L"the text is", quoted(r.text), quoted(*text_));
  if (caption_) compare(out, L"the caption is", quoted(r.caption), quoted(*caption_));
  if (icon_) compare(out, L"the icon is", messageBoxIconName(r.icon()), messageBoxIconName(*icon_));
  if (buttons_) compare(out, L"the buttons are", messageBoxButtonsName(r.buttons()), messageBoxButtonsName(*buttons_));
  return out;
}

std::vector<std::wstring> FileDialogExpectation::mismatches(const FileDialogRequest& r) const {
  std::vector<std::wstring> out;
  if (title_) compare(out, L"the title is", quoted(r.title), quoted(*title_));
  if (filter_) compare(out, L"the filter is", quoted(r.filter), quoted(*filter_));
  if (initialFile_) compare(out, L"the initial file is", quoted(r.initialFile), quoted(*initialFile_));
  return out;
}

std::vector<std::wstring> PickExpectation::mismatches(const PickRequest& r) const {
  std::vector<std::wstring> out;
  // The verb ends in "a", giving lines such as the pick asks for a "point", expected "object".
  if (kind_) compare(out, L"the pick asks for a", quoted(r.kind), quoted(*kind_));
  if (prompt_) compare(out, L"the prompt is", quoted(r.prompt), quoted(*prompt_));
  return out;
}

}  // namespace ui
