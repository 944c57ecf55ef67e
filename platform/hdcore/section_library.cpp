/*
 * Reads, writes and queries the section library of groups and types, stored as strict JSON.
 * readFromText first checks the raw structure and then parses. Obj walks each object, records
 * which keys it read, and throws Bad on the first problem; done() then rejects keys it never read.
 * Results are built in locals and copied into the record only on success. toText writes the same
 * shape back, padding or trimming name lists to the current language count so that a written file
 * reads back. Displayed names fall back from the working language to the first non-empty one.
 */
#include "platform/hdcore/section_library.h"

#include <algorithm>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/hdcore/json_structure.h"
#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/record_files.h"
#include "platform/hdcore/settings.h"
#include "platform/hdcore/string_helpers.h"
#include "platform/win/files.h"
#include "platform/win/text.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFormat = "WK sections";
constexpr int kVersion = 1;

// Carries a JSON-pointer-like location and a reason; readFromText turns it into "where: what".
struct Bad {
  std::string where;
  std::string what;
};

// An empty location becomes "/" so a message always has a place.
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw Bad{where.empty() ? "/" : where, what}; }

// Reads the members of one object, each at most once, and refuses keys it did not read.
class Obj {
 public:
  // Checks the type first, so the member functions can assume an object.
  Obj(const Json& j, std::string path) : j_(j), path_(std::move(path)) {
    if (!j_.is_object()) fail(path_, std::string("expected an object, found ") + j_.type_name());
  }
  // Builds the child location, passing the key through hd::jsonPointerPart.
  std::string at(const std::string& key) const { return path_ + "/" + hd::jsonPointerPart(key); }
  const Json* get(const std::string& key, bool required) {
    // Marks the key as read even when it is absent, so it is never reported as unknown.
    used_.insert(key);
    const auto it = j_.find(key);
    if (it == j_.end()) {
      if (required) fail(at(key), "missing");
      return nullptr;
    }
    return &*it;
  }
  Hd_String text(const std::string& key, bool required = false) {
    const Json* v = get(key, required);
    if (v == nullptr) return {};
    if (!v->is_string()) fail(at(key), std::string("expected a text, found ") + v->type_name());
    return Hd_String(win::fromUtf8(v->get_ref<const std::string&>()));
  }
  bool flag(const std::string& key, bool fallback) {
    const Json* v = get(key, false);
    if (v == nullptr) return fallback;
    if (!v->is_boolean()) fail(at(key), std::string("expected true or false, found ") + v->type_name());
    return v->get<bool>();
  }
  long integer(const std::string& key, long lo, long fallback) {
    const Json* v = get(key, false);
    if (v == nullptr) return fallback;
    if (!v->is_number_integer()) fail(at(key), std::string("expected a whole number, found ") + v->type_name());
    const long n = v->get<long>();
    // Allows values from lo up to 2000000000; for example, the "group" field accepts -1 but ids
    // start at 0.
    if (n < lo || n > 2000000000L) fail(at(key), "must be between " + std::to_string(lo) + " and 2000000000");
    return n;
  }
  // One text per language.
  Hd_StringArray names(const std::string& key) {
    // The required list length follows the languages currently loaded, so a file written under
    // another language count is refused.
    const int n = gMacroLangs.GetNrLanguages();
    const Json* v = get(key, true);
    if (!v->is_array() || static_cast<int>(v->size()) != n) {
      fail(at(key), "expected a list of " + std::to_string(n) + " texts, one per language");
    }
    Hd_StringArray out;
    for (size_t i = 0; i < v->size(); ++i) {
      if (!(*v)[i].is_string()) fail(at(key) + "/" + std::to_string(i), "expected a text");
      out.append(Hd_String(win::fromUtf8((*v)[i].get_ref<const std::string&>())));
    }
    return out;
  }
  template <typename F>
  void array(const std::string& key, F each) {
    const Json* v = get(key, false);
    if (v == nullptr) return;
    if (!v->is_array()) fail(at(key), std::string("expected a list, found ") + v->type_name());
    // Each element gets its own location, such as "/groups/2", for messages from nested Obj
    // readers.
    for (size_t i = 0; i < v->size(); ++i) each((*v)[i], at(key) + "/" + std::to_string(i));
  }
  void done() const {
    for (auto it = j_.begin(); it != j_.end(); ++it) {
      // Any key in the object that no call read is refused, which keeps reading strict.
      if (used_.count(it.key()) == 0) fail(at(it.key()), "unknown key");
    }
  }

 private:
  const Json& j_;
  std::string path_;
  std::set<std::string> used_;
};

// Passes true as find's second argument when looking up the current language.
int currentLanguageIndex() { return gMacroLangs.GetAllLanguages().find(gMacroLangs.GetCurLanguage(), true); }

Hd_String nameIn(const Hd_StringArray& names) {
  const int i = currentLanguageIndex();
  // Uses the working language's name when it exists and is not empty, else the first non-empty
  // name, else an empty text.
  if (names.isValidIndex(i) && !names[i].isEmpty()) return names[i];
  for (const Hd_String& n : names) {
    if (!n.isEmpty()) return n;
  }
  return {};
}

// One text per language, as the reader wants them: missing ones empty, extra ones left out.
Json namesJson(const Hd_StringArray& names) {
  Json out = Json::array();
  // Missing entries are written as empty texts, and entries beyond the language count are dropped.
  for (int i = 0; i < gMacroLangs.GetNrLanguages(); ++i) out.push_back(names.isValidIndex(i) ? names[i].toUtf8() : "");
  return out;
}

// Base names of the files of `folder` matching `pattern`, in natural order.
Hd_StringArray baseNames(const Hd_String& folder, const Hd_String& pattern, bool withExtension) {
  Hd_StringArray files, out;
  ObjectExportFindFiles(folder, pattern, files);
  for (const Hd_String& f : files) out.append(withExtension ? f.fileName() : f.fileNameWithoutExtension());
  // The list is sorted after collecting, so the order does not depend on the order
  // ObjectExportFindFiles returns.
  out.sort();
  return out;
}

}  // namespace

Hd_String SectionGroup::getName() const { return nameIn(names); }

Hd_String SectionGroup::getLangs(int language) const {
  return names.isValidIndex(language) ? names[language] : Hd_String();
}

void SectionGroup::setLangs(int language, const Hd_String& name) {
  if (language < 0) return;
  if (language >= names.length()) names.setLength(language + 1);
  names[language] = name;
}

int SectionGroupArray::appendNewGrp() {
  long id = 0;
  // The new id is one above the largest id, or 0 when there are no groups: ids 0 and 4 give 5.
  for (const SectionGroup& g : groups_) id = std::max(id, g.id + 1);
  SectionGroup group;
  group.id = id;
  const Hd_String name = L"Group " + Hd_String(static_cast<int>(id));
  for (int i = 0; i < gMacroLangs.GetNrLanguages(); ++i) group.names.append(name);
  return groups_.append(group);
}

bool SectionGroupArray::append(const SectionGroup& group) {
  for (const SectionGroup& g : groups_) {
    // Refuses a group whose id is already in use; readFromText relies on this to report
    // duplicates.
    if (g.id == group.id) return false;
  }
  groups_.append(group);
  return true;
}

void SectionGroupArray::namesOfAllGroups(Hd_StringArray& names, Hd_Array<long>& ids) const {
  names.removeAll();
  ids.removeAll();
  for (const SectionGroup& g : groups_) {
    names.append(g.getName());
    ids.append(g.id);
  }
}

Hd_String SectionType::getName() const { return nameIn(names); }

Hd_String DlgEditLibData::recordFile() { return gSettings.libDir + L"prof\\sections.json"; }

void DlgEditLibData::GetAvailableFiles() {
  const Hd_String prof = gSettings.libDir + L"prof\\";
  tableNames = baseNames(prof, L"*.pr", false);
  templateDrawings = baseNames(prof, L"*.dwg", true);
  pictureNames = baseNames(gSettings.hdDir() + L"icons\\", L"*.bmp", false);
}

bool DlgEditLibData::read(const Hd_String& path, Hd_String& error) {
  // A missing file is not an error; it resets the library to empty.
  if (!win::fileExists(path.str())) {
    groups = SectionGroupArray();
    types.removeAll();
    return true;
  }
  std::string bytes;
  if (!win::readBytes(path.str(), bytes)) {
    error = L"cannot be read";
    return false;
  }
  return readFromText(bytes, error);
}

bool DlgEditLibData::readFromText(const std::string& text, Hd_String& error) {
  SectionGroupArray readGroups;
  Hd_Array<SectionType> readTypes;
  // A key given twice, deep nesting or a NUL byte would pass a general JSON reader.
  hd::JsonStructureError structure;
  // Runs before the JSON parser with a nesting limit of 16, catching what that parser would
  // accept.
  if (!hd::checkJsonStructure(text, 16, structure)) {
    error = Hd_String(win::fromUtf8(structure.where + ": " + structure.what));
    return false;
  }
  try {
    Json j;
    try {
      j = Json::parse(text);
    } catch (const Json::parse_error& e) {
      // Steps back one byte, not below 0, before turning the parser's offset into a line and
      // column.
      fail("", std::string("not valid JSON at ") + hd::lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0));
    }
    Obj top(j, "");
    // The format text must match exactly; its absence fails as "missing".
    if (!(top.text("format", true) == win::fromUtf8(kFormat).c_str())) {
      fail(top.at("format"), std::string("expected \"") + kFormat + "\"");
    }
    // A missing version gives the fallback -1, which is never kVersion and so fails too.
    if (top.integer("version", 0, -1) != kVersion) fail(top.at("version"), "this program reads version 1");
    top.array("groups", [&](const Json& e, const std::string& p) {
      Obj o(e, p);
      SectionGroup g;
      // Asking for the key as required first makes an absent id fail as "missing" instead of
      // taking the default 0.
      if (o.get("id", true) != nullptr) g.id = o.integer("id", 0, 0);
      g.names = o.names("names");
      g.enabled = o.flag("enabled", true);
      g.image = o.text("image");
      o.done();
      // The error points at the later group's id, naming the id it shares with an earlier group.
      if (!readGroups.append(g)) fail(o.at("id"), "the id " + std::to_string(g.id) + " is used by an earlier group");
    });
    top.array("types", [&](const Json& e, const std::string& p) {
      Obj o(e, p);
      SectionType t;
      t.enabled = o.flag("enabled", true);
      t.picture = o.text("picture");
      // The group id is only range-checked here, not matched against the groups that were read.
      t.group = o.integer("group", -1, -1);
      t.table = o.text("table");
      t.names = o.names("names");
      o.done();
      readTypes.append(t);
    });
    // Checked after the arrays, so an unknown top-level key fails the whole read as well.
    top.done();
  } catch (const Bad& bad) {
    error = Hd_String(win::fromUtf8(bad.where + ": " + bad.what));
    return false;
  }
  // Reached only when nothing threw, so a failed read leaves groups and types as they were.
  groups = readGroups;
  types = readTypes;
  return true;
}

std::string DlgEditLibData::toText() const {
  // Ordered JSON keeps the keys in insertion order, so files list format, version, groups and
  // types in that order.
  Json j;
  j["format"] = kFormat;
  j["version"] = kVersion;
  Json gs = Json::array();
  for (int i = 0; i < groups.length(); ++i) {
    const SectionGroup& g = groups[i];
    gs.push_back(Json{{"id", g.id}, {"names", namesJson(g.names)}, {"enabled", g.enabled}, {"image", g.image.toUtf8()}});
  }
  j["groups"] = gs;
  Json ts = Json::array();
  for (const SectionType& t : types) {
    ts.push_back(Json{{"enabled", t.enabled},
                      {"picture", t.picture.toUtf8()},
                      {"group", t.group},
                      {"table", t.table.toUtf8()},
                      {"names", namesJson(t.names)}});
  }
  j["types"] = ts;
  return j.dump(2) + "\n";
}

bool DlgEditLibData::write(const Hd_String& path) const {
  // The result of creating the folder is ignored; only the atomic write decides the return value.
  ObjectExportCreateDirectory(path.folder());
  return win::writeBytesAtomic(path.str(), toText());
}
