/*
 * Loads language files on demand into a cache guarded by one mutex and keyed by upper-case
 * language code. The cache is emptied when the library folder changes or when reloadLanguageTexts
 * is called. Lookups try the requested language, then English, then the built-in table; dialString
 * and string use the working language, and a resolver installed at load time lets dialog templates
 * do the same. MacroLangs maps the fixed language list between codes and names and reads macro
 * translations from the working language's table.
 */
#include "platform/hdcore/language_texts.h"

#include <memory>
#include <mutex>
#include <optional>
#include <iterator>
#include <sstream>

#include "platform/hdcore/settings.h"
#include "platform/ui/resources.h"
#include "platform/win/escape.h"
#include "platform/win/files.h"
#include "platform/win/path.h"
#include "platform/win/text.h"

MacroLangs gMacroLangs;

namespace hd {
namespace {

struct Cache {
  std::mutex mutex;
  // The library folder the cached tables were read from.
  std::wstring libDir;
  std::map<std::wstring, std::shared_ptr<LanguageTable>> tables;  // by upper-case code
};

Cache& cache() {
  static Cache c;
  return c;
}

std::wstring languageFolder() { return gSettings.libDir.str() + L"Languages\\"; }

// The table of a language, loaded on first use; an empty table when the file is missing or bad.
std::shared_ptr<LanguageTable> tableFor(const std::wstring& code) {
  auto& c = cache();
  std::lock_guard<std::mutex> lock(c.mutex);
  // A new library folder makes every cached table stale.
  if (c.libDir != gSettings.libDir.str()) {
    c.tables.clear();
    c.libDir = gSettings.libDir.str();
  }
  // Upper case makes "nl" and "NL" one cache entry and gives the file name "NL.txt".
  const std::wstring key = win::toUpper(code);
  auto it = c.tables.find(key);
  if (it != c.tables.end()) return it->second;
  // Held by shared_ptr, so a caller keeps its table alive even after reloadLanguageTexts clears
  // the map.
  auto table = std::make_shared<LanguageTable>();
  std::wstring text;
  std::wstring error;
  if (!gSettings.libDir.isEmpty() && win::readUtf8(languageFolder() + key + L".txt", text)) {
    LanguageTable parsed;
    if (parseLanguageFile(text, parsed, error)) *table = std::move(parsed);
  }
  // A missing or malformed file is cached as an empty table, so the file is not read again on each
  // lookup.
  c.tables[key] = table;
  return table;
}

// A text in `code`, then English, then the built-in table; nothing when none has it.
std::optional<std::wstring> find(int key, bool dialog, const std::wstring& code) {
  const auto pick = [&](const LanguageTable& t) -> const std::wstring* {
    const auto& m = dialog ? t.dialog : t.strings;
    const auto it = m.find(key);
    return it == m.end() ? nullptr : &it->second;
  };
  // When code is "EN", the second step finds the same table again.
  if (const auto* s = pick(*tableFor(code))) return *s;
  if (const auto* s = pick(*tableFor(L"EN"))) return *s;
  if (const auto* s = pick(builtinEnglish())) return *s;
  return std::nullopt;
}

// The text, or the placeholder "#" + key.
std::wstring lookup(int key, bool dialog, const std::wstring& code) {
  // An unknown key such as 695 gives "#695".
  return find(key, dialog, code).value_or(L"#" + std::to_wstring(key));
}

// Text numbers in dialog templates are dialog texts of the working language; a number no table
// has falls through to the window layer's string tables and the template's literal text.
const bool kResolverInstalled = [] {
  // Runs during static initialization. Returning nullopt lets the window layer fall back to its
  // own string tables and then to the template's literal text.
  ui::setTextResolver([](int key) { return find(key, true, gSettings.workLanguage.str()); });
  return true;
}();

}  // namespace

bool parseLanguageFile(const std::wstring& text, LanguageTable& out, std::wstring& error) {
  LanguageTable t;
  std::wistringstream in(text);
  std::wstring line;
  int number = 0;
  enum class Section { kNone, kDialog, kStrings, kMacro } section = Section::kNone;
  std::wstring macroSection;
  auto fail = [&](const std::wstring& why) {
    error = L"line " + std::to_wstring(number) + L": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    // Lines of files with CRLF endings end in "\r"; dropping it lets the header and section names
    // compare exactly.
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    if (number == 1) {
      if (line != L"WK language 1") return fail(L"the first line must be \"WK language 1\"");
      continue;
    }
    if (line.empty() || line.front() == L'#') continue;
    if (line.front() == L'[') {
      if (line.back() != L']') return fail(L"a section line must end with \"]\"");
      const std::wstring name = line.substr(1, line.size() - 2);
      if (name == L"dialog") {
        section = Section::kDialog;
      } else if (name == L"strings") {
        section = Section::kStrings;
      } else if (name == L"macro") {
        section = Section::kMacro;  // the general names, looked up with an empty section
        macroSection.clear();
      } else if (name.rfind(L"macro ", 0) == 0 && name.size() > 6) {
        section = Section::kMacro;
        // "[macro Prof]" gives the section "Prof". "[macro ]" has no name after the space, so it
        // fails as an unknown section.
        macroSection = name.substr(6);
      } else {
        return fail(L"unknown section \"" + name + L"\"");
      }
      continue;
    }
    // The line is split at the first "=", so the text itself may contain "=".
    const size_t eq = line.find(L'=');
    if (eq == std::wstring::npos) return fail(L"expected key=text");
    std::wstring value;
    if (!win::unescapeAll(line.substr(eq + 1), value)) return fail(L"bad escape in the text");
    const std::wstring keyText = line.substr(0, eq);
    if (section == Section::kMacro) {
      std::wstring name;
      if (keyText.empty() || !win::unescapeAll(keyText, name)) return fail(L"bad name");
      // Section and name are stored in lower case, and GetString lowers its arguments, so macro
      // lookups ignore letter case.
      t.macro[win::toLower(macroSection)][win::toLower(name)] = value;
      continue;
    }
    if (section == Section::kNone) return fail(L"text outside a section");
    // Allowing at most nine digits keeps the value within int range for std::stoi.
    if (keyText.empty() || keyText.size() > 9 || keyText.find_first_not_of(L"0123456789") != std::wstring::npos) {
      return fail(L"the key must be a number");
    }
    (section == Section::kDialog ? t.dialog : t.strings)[std::stoi(keyText)] = value;
  }
  if (number == 0) return fail(L"empty file");
  // t is assigned to out only here, so on any failure out keeps its contents.
  out = std::move(t);
  return true;
}

void reloadLanguageTexts() {
  auto& c = cache();
  std::lock_guard<std::mutex> lock(c.mutex);
  c.tables.clear();
}

}  // namespace hd

Hd_String dialString(int key) { return Hd_String(hd::lookup(key, true, gSettings.workLanguage.str())); }

Hd_String string(int key) { return Hd_String(hd::lookup(key, false, gSettings.workLanguage.str())); }

namespace {

struct Language {
  const wchar_t* code;
  const wchar_t* name;
};
constexpr Language kLanguages[] = {
    {L"EN", L"English"}, {L"NL", L"Dutch"}, {L"DE", L"German"}, {L"FR", L"French"}, {L"KO", L"Korean"}};

}  // namespace

Hd_StringArray dialStringAllLangs(int key) {
  Hd_StringArray out;
  // Uses the same order as kLanguages, so entry k matches GetAllLanguages()[k].
  for (const auto& lang : kLanguages) out.append(Hd_String(hd::lookup(key, true, lang.code)));
  return out;
}

Hd_String MacroLangs::GetCurLanguage() const {
  for (const auto& lang : kLanguages) {
    // Codes compare without regard to case, so a working language of "nl" gives "Dutch".
    if (gSettings.workLanguage.equal(lang.code, false)) return Hd_String(lang.name);
  }
  return gSettings.workLanguage;
}

int MacroLangs::GetNrLanguages() const { return static_cast<int>(std::size(kLanguages)); }

Hd_StringArray MacroLangs::GetAllLanguages() const {
  Hd_StringArray out;
  for (const auto& lang : kLanguages) out.append(Hd_String(lang.name));
  return out;
}

Hd_String MacroLangs::GetLanguageCode(const Hd_String& name) const {
  for (const auto& lang : kLanguages) {
    if (name.equal(lang.name, false)) return Hd_String(lang.code);
  }
  return {};
}

Hd_String MacroLangs::GetString(const Hd_String& section, const Hd_String& name) const {
  const auto table = hd::tableFor(gSettings.workLanguage.str());
  // An empty section finds the "[macro]" names. With workLanguage NL and the layout example in
  // language_texts.h, ("Prof", "Height") gives "Hoogte".
  const auto sec = table->macro.find(win::toLower(section.str()));
  if (sec != table->macro.end()) {
    const auto it = sec->second.find(win::toLower(name.str()));
    if (it != sec->second.end()) return Hd_String(it->second);
  }
  return name;
}
