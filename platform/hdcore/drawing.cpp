/*
 * Reads and writes a drawing, a list of macros each with an object id, content and a record, as
 * JSON text. Reading is strict. A structure pre-check bounds the nesting depth, then the nlohmann
 * parser builds the tree. Obj then walks each object: it reads members by key, marks each one
 * used, and its done() refuses any key that was not read. Every failure is thrown as Bad, carrying
 * a JSON pointer, and is caught only in readFromText. That function fills a separate drawing and
 * moves it in only on success, so a failed read leaves the current drawing as it was. The writers
 * emit the same keys the readers accept, so written text reads back.
 */
#include "platform/hdcore/drawing.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/hdcore/json_structure.h"
#include "platform/hdcore/string_helpers.h"
#include "platform/win/files.h"
#include "platform/win/text.h"

namespace {

using Json = nlohmann::ordered_json;

// readFromText requires exactly this format text and this version, and toText writes both.
constexpr const char* kFormat = "WK drawing";
constexpr int kVersion = 1;
// A drawing needs about ten levels; deeper files are refused before they are parsed.
constexpr int kMaxDepth = 64;

// A reading failure: where (a JSON pointer) and what. Raised inside the reader only.
struct Bad {
  std::string where;
  std::string what;
};

// An empty path stands for the document root and is shown as "/".
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw Bad{where.empty() ? "/" : where, what}; }

std::string typeName(const Json& j) { return j.type_name(); }

// Reads the members of one JSON object, each at most once, and refuses keys it did not read.
class Obj {
 public:
  // Obj keeps a reference to the JSON value, so that value must outlive the reader. A non-object
  // fails at once.
  Obj(const Json& j, std::string path) : j_(j), path_(std::move(path)) {
    if (!j_.is_object()) fail(path_, "expected an object, found " + typeName(j_));
  }

  // The key goes through hd::jsonPointerPart before it is joined, so paths read like
  // /macros/0/name.
  std::string at(const std::string& key) const { return path_ + "/" + hd::jsonPointerPart(key); }

  const Json* get(const std::string& key, bool required) {
    // The key is marked used even when it is absent, so an optional missing key never trips
    // done().
    used_.insert(key);
    const auto it = j_.find(key);
    if (it == j_.end()) {
      if (required) fail(at(key), "missing");
      return nullptr;
    }
    return &*it;
  }

  // Converts the UTF-8 string to wide text. A missing optional key gives an empty text.
  Hd_String text(const std::string& key, bool required = false) {
    const Json* v = get(key, required);
    if (v == nullptr) return {};
    if (!v->is_string()) fail(at(key), "expected a text, found " + typeName(*v));
    return Hd_String(win::fromUtf8(v->get_ref<const std::string&>()));
  }

  // A name must be present and non-empty.
  Hd_String name(const std::string& key) {
    Hd_String s = text(key, true);
    if (s.isEmpty()) fail(at(key), "must not be empty");
    return s;
  }

  double number(const std::string& key, double fallback = 0) {
    const Json* v = get(key, false);
    if (v == nullptr) return fallback;
    return numberValue(*v, at(key));
  }

  static double numberValue(const Json& v, const std::string& where) {
    if (!v.is_number()) fail(where, "expected a number, found " + typeName(v));
    const double d = v.get<double>();
    // Rejects a number that converts to infinity or NaN as a double.
    if (!std::isfinite(d)) fail(where, "number out of range");
    return d;
  }

  int integer(const std::string& key, int lo, int hi, int fallback) {
    const Json* v = get(key, false);
    if (v == nullptr) return fallback;
    return integerValue(*v, at(key), lo, hi);
  }

  static int integerValue(const Json& v, const std::string& where, int lo, int hi) {
    if (!v.is_number_integer()) fail(where, "expected a whole number, found " + typeName(v));
    // nlohmann stores a non-negative integer as unsigned. Such a value is read as unsigned and
    // capped at the int64 maximum, so a huge value fails the range check below instead of wrapping
    // to a negative. Example: 18446744073709551615 is reported as found 9223372036854775807.
    const bool negative = v.is_number_unsigned() ? false : v.get<std::int64_t>() < 0;
    const std::int64_t n = negative ? v.get<std::int64_t>()
                                    : static_cast<std::int64_t>(std::min<std::uint64_t>(
                                          v.get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()));
    // Example with lo 0 and hi 3: a value of 5 fails with "must be between 0 and 3, found 5".
    if (n < lo || n > hi) {
      fail(where, "must be between " + std::to_string(lo) + " and " + std::to_string(hi) + ", found " +
                      std::to_string(n));
    }
    return static_cast<int>(n);
  }

  bool flag(const std::string& key) {
    const Json* v = get(key, false);
    // A missing flag reads as false.
    if (v == nullptr) return false;
    if (!v->is_boolean()) fail(at(key), "expected true or false, found " + typeName(*v));
    return v->get<bool>();
  }

  // Calls `each(element, path)` for every element of an optional array.
  template <typename F>
  void array(const std::string& key, F each) {
    const Json* v = get(key, false);
    if (v == nullptr) return;
    if (!v->is_array()) fail(at(key), "expected a list, found " + typeName(*v));
    // Each element gets its own path: the array's path plus its index, such as /macros/2.
    for (size_t i = 0; i < v->size(); ++i) each((*v)[i], at(key) + "/" + std::to_string(i));
  }

  // An optional array of exactly `n` elements.
  const Json* fixedArray(const std::string& key, size_t n) {
    const Json* v = get(key, false);
    if (v == nullptr) return nullptr;
    // A value that is not an array and an array of the wrong length get the same message.
    if (!v->is_array() || v->size() != n) fail(at(key), "expected a list of " + std::to_string(n) + " values");
    return v;
  }

  // Must run after every read of the object. Any key that is present but was never asked for fails
  // as unknown.
  void done() const {
    for (auto it = j_.begin(); it != j_.end(); ++it) {
      if (used_.count(it.key()) == 0) fail(at(it.key()), "unknown key");
    }
  }

 private:
  const Json& j_;
  std::string path_;
  std::set<std::string> used_;
};

AcDbObjectId parseId(const Hd_String& text, const std::string& where) {
  // At most 15 hex digits fit in 60 bits, so h * 16 + d below can never overflow 64 bits.
  if (text.isEmpty() || text.length() > 15) fail(where, "expected an object handle of 1 to 15 hexadecimal digits");
  std::uint64_t h = 0;
  for (int i = 0; i < text.length(); ++i) {
    const wchar_t c = text.at(i);
    int d = -1;
    if (c >= L'0' && c <= L'9') d = c - L'0';
    if (c >= L'A' && c <= L'F') d = c - L'A' + 10;
    if (c >= L'a' && c <= L'f') d = c - L'a' + 10;
    if (d < 0) fail(where, "expected an object handle of hexadecimal digits");
    // Example: "1F" gives 1 * 16 + 15 = 31. Upper-case and lower-case digits are both accepted.
    h = h * 16 + static_cast<std::uint64_t>(d);
  }
  // Zero is refused because that handle is the null id, which stands for "no id".
  if (h == 0) fail(where, "the object handle 0 is the null id");
  return AcDbObjectId(h);
}

std::string utf8(const Hd_String& s) { return s.toUtf8(); }

// --- reading ---

Hd_Module readModule(const Json& j, const std::string& path) {
  // Each nested object gets its own Obj and its own done(), so unknown keys are refused at every
  // level.
  Obj o(j, path);
  Hd_Module m;
  m.name = o.name("name");
  m.groupName = o.text("group");
  m.kind = o.integer("kind", 0, 1000000, 0);
  o.array("variables", [&](const Json& e, const std::string& p) {
    Obj v(e, p);
    Hd_ConstrVar var;
    var.name = v.name("name");
    var.value = v.number("value");
    var.dialog = v.flag("dialog");
    var.shown = v.flag("shown");
    var.input = v.flag("input");
    v.done();
    m.variables.append(var);
  });
  o.array("cuts", [&](const Json& e, const std::string& p) {
    Obj c(e, p);
    Hd_CutConstraint cut;
    cut.name = c.name("name");
    c.array("offsets", [&](const Json& oe, const std::string& op) {
      Obj off(oe, op);
      // The fallback -1 lies outside the allowed range, so it can only mean the key is missing,
      // and kind is therefore required.
      const int kind = off.integer("kind", 0, hd::kNrCutOffsetKinds - 1, -1);
      if (kind < 0) fail(off.at("kind"), "missing");
      // A kind for which cut.supports already holds is refused as given twice.
      if (cut.supports(kind)) fail(off.at("kind"), "offset kind " + std::to_string(kind) + " is given twice");
      cut.setOffset(kind, off.number("value"));
      off.done();
    });
    c.done();
    m.cuts.append(cut);
  });
  o.array("patterns", [&](const Json& e, const std::string& p) {
    Obj b(e, p);
    Hd_BoltPattern pat;
    pat.name = b.name("name");
    // The kind defaults to kPatternOneDirection when it is absent.
    pat.kindCode = b.integer("kind", hd::kPatternOneDirection, hd::kPatternTwoDirections, hd::kPatternOneDirection);
    if (const Json* n = b.fixedArray("bolts", 2)) {
      // Each bolt count is checked on its own, with its own path, and must lie between 1 and
      // 10000.
      for (int d = 0; d < 2; ++d) pat.nrBolts[d] = Obj::integerValue((*n)[d], b.at("bolts") + "/" + std::to_string(d), 1, 10000);
    }
    if (const Json* r = b.fixedArray("reverseStart", 2)) {
      for (int d = 0; d < 2; ++d) {
        // Each reverseStart element must be a boolean; a number or text fails at its own index.
        if (!(*r)[d].is_boolean()) fail(b.at("reverseStart") + "/" + std::to_string(d), "expected true or false");
        pat.reverseStart[d] = (*r)[d].get<bool>();
      }
    }
    b.done();
    m.patterns.append(pat);
  });
  o.array("placements", [&](const Json& e, const std::string& p) {
    Obj pl(e, p);
    Hd_ProfPlacement placement;
    placement.name = pl.text("name");
    placement.section = pl.text("section");
    placement.material = pl.text("material");
    placement.memberName = pl.text("member");
    pl.done();
    m.placements.append(placement);
  });
  o.done();
  return m;
}

MacroPatternProps::Direction readDirection(const Json& j, const std::string& path) {
  Obj o(j, path);
  MacroPatternProps::Direction d;
  // Kind and flag may be -1; the two texts stay empty when absent.
  d.kind = o.integer("kind", -1, 1000, 0);
  d.flag = o.integer("flag", -1, 1, 0);
  d.nrBolts = o.text("bolts");
  d.spacing = o.text("spacing");
  o.done();
  return d;
}

MacroTabData readTab(const Json& j, const std::string& path) {
  Obj o(j, path);
  MacroTabData t;
  t.kind = o.integer("kind", 0, 3, 0);
  t.moduleName = o.name("module");
  t.caption = o.text("caption");
  t.descriptionPath = o.text("description");
  // Control ids, positive or negative, are bounded by 2^30 = 1073741824.
  constexpr int kMaxId = 1 << 30;
  o.array("cells", [&](const Json& e, const std::string& p) {
    Obj c(e, p);
    MacroCell cell;
    cell.name = c.name("name");
    cell.caption = c.text("caption");
    cell.kind = c.integer("kind", 1, 5, 1);
    cell.value = c.text("value");
    cell.ctrlId = c.integer("id", -kMaxId, kMaxId, 0);
    cell.readOnly = c.flag("readOnly");
    c.done();
    t.cells.append(cell);
  });
  o.array("patterns", [&](const Json& e, const std::string& p) {
    Obj c(e, p);
    MacroPatternData pat;
    pat.name = c.name("name");
    pat.value = c.text("value");
    pat.countText = c.text("count");
    pat.valueId = c.integer("valueId", -kMaxId, kMaxId, 0);
    pat.countId = c.integer("countId", -kMaxId, kMaxId, 0);
    pat.buttonId = c.integer("buttonId", -kMaxId, kMaxId, 0);
    pat.advanced = c.flag("advanced");
    pat.props.mode = c.integer("mode", 1, 2, 1);
    // When first or second is absent, that direction keeps the Direction defaults.
    if (const Json* d = c.get("first", false)) pat.props.first = readDirection(*d, c.at("first"));
    if (const Json* d = c.get("second", false)) pat.props.second = readDirection(*d, c.at("second"));
    c.done();
    t.patterns.append(pat);
  });
  // Both an absent boltData and a null one mean no bolt data. hasBoltData is set only when an
  // object is given.
  if (const Json* b = o.get("boltData", false); b != nullptr && !b->is_null()) {
    Obj c(*b, o.at("boltData"));
    t.hasBoltData = true;
    t.boltData.assembly = c.text("assembly");
    t.boltData.diameter = c.text("diameter");
    t.boltData.penetrationLength = c.text("penetrationLength");
    t.boltData.addedLength = c.text("addedLength");
    t.boltData.holeOffset = c.text("holeOffset");
    // When ids is given, it must hold exactly kNrTexts whole numbers.
    if (const Json* ids = c.fixedArray("ids", MacroBoltData::kNrTexts)) {
      for (int i = 0; i < MacroBoltData::kNrTexts; ++i) {
        t.boltData.ids[i] = Obj::integerValue((*ids)[i], c.at("ids") + "/" + std::to_string(i), -kMaxId, kMaxId);
      }
    }
    t.boltData.buttonId = c.integer("buttonId", -kMaxId, kMaxId, 0);
    c.done();
  }
  o.array("cuts", [&](const Json& e, const std::string& p) {
    Obj c(e, p);
    MacroCutData cut;
    cut.name = c.name("name");
    // An index may be -1; other values may run up to kMaxId.
    cut.index = c.integer("index", -1, kMaxId, 0);
    cut.ctrlId = c.integer("id", -kMaxId, kMaxId, 0);
    c.done();
    t.cuts.append(cut);
  });
  o.array("flexGroups", [&](const Json& e, const std::string& p) {
    Obj g(e, p);
    MacroFlexFixGroup group;
    group.name = g.name("name");
    g.array("entries", [&](const Json& ee, const std::string& ep) {
      Obj x(ee, ep);
      MacroFlexFixEntry entry;
      entry.name = x.name("name");
      entry.fixed = x.flag("fixed");
      entry.mixed = x.flag("mixed");
      x.done();
      group.entries.append(entry);
    });
    g.done();
    t.flexGroups.append(group);
  });
  o.done();
  return t;
}

MacroData readRecord(const Json& j, const std::string& path) {
  Obj o(j, path);
  MacroData r;
  r.busy = o.flag("busy");
  r.closed = o.flag("closed");
  r.temporary = o.flag("temporary");
  r.pressProfButtonAtOpen = o.flag("pressProfileButton");
  r.title = o.text("title");
  r.currentTab = o.text("currentTab");
  o.array("objectIds", [&](const Json& e, const std::string& p) {
    // Each object id is a text that parseId turns into a non-null handle.
    if (!e.is_string()) fail(p, "expected an object handle as text");
    r.objectIds.append(parseId(Hd_String(win::fromUtf8(e.get_ref<const std::string&>())), p));
  });
  // Each tab is read by readTab with the path of its index.
  o.array("tabs", [&](const Json& e, const std::string& p) { r.tabs.append(readTab(e, p)); });
  o.done();
  return r;
}

// --- writing ---

Json writeDirection(const MacroPatternProps::Direction& d) {
  // Emits the same four keys that readDirection accepts.
  return Json{{"kind", d.kind}, {"flag", d.flag}, {"bolts", utf8(d.nrBolts)}, {"spacing", utf8(d.spacing)}};
}

// Every key is written, empty lists included, so the reader meets only keys it knows.
Json writeTab(const MacroTabData& t) {
  Json j{{"kind", t.kind}, {"module", utf8(t.moduleName)}, {"caption", utf8(t.caption)},
         {"description", utf8(t.descriptionPath)}};
  Json cells = Json::array();
  for (const MacroCell& c : t.cells) {
    cells.push_back(Json{{"name", utf8(c.name)}, {"caption", utf8(c.caption)}, {"kind", c.kind},
                         {"value", utf8(c.value)}, {"id", c.ctrlId}, {"readOnly", c.readOnly}});
  }
  j["cells"] = cells;
  Json patterns = Json::array();
  for (const MacroPatternData& p : t.patterns) {
    patterns.push_back(Json{{"name", utf8(p.name)}, {"value", utf8(p.value)}, {"count", utf8(p.countText)},
                            {"valueId", p.valueId}, {"countId", p.countId}, {"buttonId", p.buttonId},
                            {"advanced", p.advanced}, {"mode", p.props.mode},
                            {"first", writeDirection(p.props.first)}, {"second", writeDirection(p.props.second)}});
  }
  j["patterns"] = patterns;
  if (t.hasBoltData) {
    const MacroBoltData& b = t.boltData;
    j["boltData"] = Json{{"assembly", utf8(b.assembly)}, {"diameter", utf8(b.diameter)},
                         {"penetrationLength", utf8(b.penetrationLength)}, {"addedLength", utf8(b.addedLength)},
                         {"holeOffset", utf8(b.holeOffset)}, {"ids", Json(std::vector<int>(b.ids, b.ids + MacroBoltData::kNrTexts))},
                         {"buttonId", b.buttonId}};
  } else {
    // Without bolt data, null is written, which readTab treats as absent.
    j["boltData"] = nullptr;
  }
  Json cuts = Json::array();
  for (const MacroCutData& c : t.cuts) cuts.push_back(Json{{"name", utf8(c.name)}, {"index", c.index}, {"id", c.ctrlId}});
  j["cuts"] = cuts;
  Json groups = Json::array();
  for (const MacroFlexFixGroup& g : t.flexGroups) {
    Json entries = Json::array();
    for (const MacroFlexFixEntry& e : g.entries) {
      entries.push_back(Json{{"name", utf8(e.name)}, {"fixed", e.fixed}, {"mixed", e.mixed}});
    }
    groups.push_back(Json{{"name", utf8(g.name)}, {"entries", entries}});
  }
  j["flexGroups"] = groups;
  return j;
}

Json writeRecord(const MacroData& r) {
  Json ids = Json::array();
  // Each id is written as its handle text, which readRecord parses back with parseId.
  for (const AcDbObjectId& id : r.objectIds) ids.push_back(win::toUtf8(id.handleText()));
  Json tabs = Json::array();
  for (const MacroTabData& t : r.tabs) tabs.push_back(writeTab(t));
  return Json{{"busy", r.busy}, {"closed", r.closed}, {"temporary", r.temporary},
              {"pressProfileButton", r.pressProfButtonAtOpen}, {"title", utf8(r.title)},
              {"currentTab", utf8(r.currentTab)}, {"objectIds", ids}, {"tabs", tabs}};
}

Json writeModule(const Hd_Module& m) {
  Json vars = Json::array();
  for (const Hd_ConstrVar& v : m.variables) {
    vars.push_back(Json{{"name", utf8(v.name)}, {"value", v.value}, {"dialog", v.dialog}, {"shown", v.shown},
                        {"input", v.input}});
  }
  Json cuts = Json::array();
  for (const Hd_CutConstraint& c : m.cuts) {
    Json offsets = Json::array();
    // kinds and values are parallel lists; index i pairs a kind with its offset value.
    for (int i = 0; i < c.kinds.length(); ++i) offsets.push_back(Json{{"kind", c.kinds[i]}, {"value", c.values[i]}});
    cuts.push_back(Json{{"name", utf8(c.name)}, {"offsets", offsets}});
  }
  Json patterns = Json::array();
  for (const Hd_BoltPattern& p : m.patterns) {
    // Bolt counts and reverse flags become two-element arrays, as fixedArray(..., 2) expects when
    // reading.
    patterns.push_back(Json{{"name", utf8(p.name)}, {"kind", p.kindCode}, {"bolts", {p.nrBolts[0], p.nrBolts[1]}},
                            {"reverseStart", {p.reverseStart[0], p.reverseStart[1]}}});
  }
  Json placements = Json::array();
  for (const Hd_ProfPlacement& p : m.placements) {
    placements.push_back(Json{{"name", utf8(p.name)}, {"section", utf8(p.section)}, {"material", utf8(p.material)},
                              {"member", utf8(p.memberName)}});
  }
  return Json{{"name", utf8(m.name)}, {"group", utf8(m.groupName)}, {"kind", m.kind}, {"variables", vars},
              {"cuts", cuts}, {"patterns", patterns}, {"placements", placements}};
}

Hd_String syntaxError(const std::string& text, const nlohmann::json::parse_error& e) {
  // e.byte is the 1-based position of the byte where parsing stopped.
  std::string what = e.what();
  // Drops the library's prefix up to the last ": ", keeping only the message.
  const size_t colon = what.rfind(": ");
  if (colon != std::string::npos) what = what.substr(colon + 2);
  // Turns the 1-based e.byte into a 0-based offset for hd::lineAndColumn; 0 is kept as 0 so the
  // subtraction cannot wrap.
  return Hd_String(win::fromUtf8(hd::lineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1) + ": not valid JSON: " + what));
}

}  // namespace

Hd_DbMacro* Hd_Drawing::addMacro(Hd_Macro content, MacroData record, AcDbObjectId id) {
  // A null id takes the first free handle from nextHandle_ upward. Example: with nextHandle_ 3 and
  // handles 3 and 4 taken, the macro gets 5 and nextHandle_ becomes 6.
  if (id.isNull()) {
    while (getMacro(AcDbObjectId(nextHandle_)) != nullptr) ++nextHandle_;
    id = AcDbObjectId(nextHandle_++);
  } else if (getMacro(id) != nullptr) {
    // An explicit id that is already taken adds nothing and gives null.
    return nullptr;
  }
  // An explicit id at or above the counter pushes the counter past it. The upper bound keeps the +
  // 1 from wrapping to 0.
  if (id.handle() >= nextHandle_ && id.handle() < std::numeric_limits<std::uint64_t>::max()) nextHandle_ = id.handle() + 1;
  // The drawing owns each macro. The returned pointer stays valid until the macro is removed, the
  // drawing is cleared, or a successful read replaces the list.
  macros_.push_back(std::make_unique<Hd_DbMacro>(id, std::move(content), std::move(record)));
  return macros_.back().get();
}

// Removes the first macro with the id. nextHandle_ is not lowered, so the handle is not handed out
// again until clear().
bool Hd_Drawing::removeMacro(AcDbObjectId id) {
  for (auto it = macros_.begin(); it != macros_.end(); ++it) {
    if ((*it)->objectId() == id) {
      macros_.erase(it);
      return true;
    }
  }
  return false;
}

void Hd_Drawing::clear() {
  macros_.clear();
  // After clear(), automatic handles start again at 1.
  nextHandle_ = 1;
  sheetDiagnostics = false;
}

Hd_DbMacro* Hd_Drawing::macroAt(int i) const {
  // Gives null for an index outside 0 .. length() - 1.
  return i >= 0 && i < length() ? macros_[static_cast<size_t>(i)].get() : nullptr;
}

Hd_DbMacro* Hd_Drawing::getMacro(AcDbObjectId id) const {
  for (const auto& m : macros_) {
    if (m->objectId() == id) return m.get();
  }
  return nullptr;
}

Hd_DbMacro* Hd_Drawing::findMacro(const Hd_String& name) const {
  for (const auto& m : macros_) {
    // Gives the first macro whose name matches in list order, even when several match.
    if (m->name().equal(name, false)) return m.get();
  }
  return nullptr;
}

Hd_DbMacro* Hd_Drawing::chooseMacro(const Hd_String& nameOrHandle, Hd_String& why) const {
  // A leading "#" selects by handle text. Otherwise the name must match exactly one macro.
  if (nameOrHandle.startsWith(L"#")) {
    const Hd_String digits = nameOrHandle.substr(1);
    for (const auto& m : macros_) {
      if (digits.equal(Hd_String(m->objectId().handleText()), false)) return m.get();
    }
    why = L"no macro has the handle " + nameOrHandle;
    return nullptr;
  }
  std::vector<Hd_DbMacro*> found;
  for (const auto& m : macros_) {
    if (m->name().equal(nameOrHandle, false)) found.push_back(m.get());
  }
  if (found.size() == 1) return found[0];
  if (found.empty()) {
    why = L"no macro " + nameOrHandle;
    return nullptr;
  }
  Hd_String handles;
  for (const Hd_DbMacro* m : found) handles += Hd_String(handles.isEmpty() ? L"#" : L", #") + Hd_String(m->objectId().handleText());
  // Example: two macros named Base with handles 1A and 2B give "2 macros are named Base (#1A,
  // #2B): name one by its handle, as #1A".
  why = Hd_String(std::to_wstring(found.size())) + L" macros are named " + nameOrHandle + L" (" + handles +
        L"): name one by its handle, as #" + Hd_String(found[0]->objectId().handleText());
  return nullptr;
}

bool Hd_Drawing::isEqual(const Hd_Drawing& other) const {
  // The comparison is order-sensitive and covers ids, content, records and sheetDiagnostics.
  // nextHandle_ is not compared.
  if (sheetDiagnostics != other.sheetDiagnostics || length() != other.length()) return false;
  for (int i = 0; i < length(); ++i) {
    const Hd_DbMacro& a = *macros_[static_cast<size_t>(i)];
    const Hd_DbMacro& b = *other.macros_[static_cast<size_t>(i)];
    if (a.objectId() != b.objectId() || !(a.content() == b.content()) || !(a.record() == b.record())) return false;
  }
  return true;
}

bool Hd_Drawing::readFromText(const std::string& text, Hd_String& error) {
  struct Pending {
    AcDbObjectId id;
    Hd_Macro macro;
    MacroData record;
  };
  std::vector<Pending> pending;
  // Everything is read into this separate drawing first. This drawing changes only at the end,
  // after the whole text has been read.
  Hd_Drawing read;
  hd::JsonStructureError structure;
  // The depth check runs before Json::parse, so text nested deeper than kMaxDepth never reaches
  // the parser.
  if (!hd::checkJsonStructure(text, kMaxDepth, structure)) {
    error = Hd_String(win::fromUtf8(structure.where + ": " + structure.what));
    return false;
  }
  try {
    const Json j = Json::parse(text);
    Obj top(j, "");
    const Hd_String format = top.text("format", true);
    // The format text must match kFormat exactly.
    if (!(format == win::fromUtf8(kFormat).c_str())) fail(top.at("format"), std::string("expected \"") + kFormat + "\"");
    const Json* version = top.get("version", true);
    // The version must first be a whole number in range; only then is it compared with kVersion.
    if (Obj::integerValue(*version, top.at("version"), 0, 1000000) != kVersion) {
      fail(top.at("version"), "this program reads version " + std::to_string(kVersion));
    }
    read.sheetDiagnostics = top.flag("sheetDiagnostics");
    top.array("macros", [&](const Json& e, const std::string& p) {
      Obj o(e, p);
      AcDbObjectId id;
      // The id is optional. When it is given, it must be a valid non-null handle.
      if (o.get("id", false) != nullptr) id = parseId(o.text("id"), o.at("id"));
      Hd_Macro macro;
      macro.name = o.name("name");
      o.array("generalVariables", [&](const Json& ge, const std::string& gp) {
        Obj g(ge, gp);
        Hd_GenVar var;
        var.name = g.name("name");
        var.value = g.number("value");
        g.done();
        macro.genVars.append(var);
      });
      o.array("baseProfiles", [&](const Json& be, const std::string& bp) {
        Obj b(be, bp);
        Hd_BaseProf prof;
        prof.section = b.text("section", true);
        prof.material = b.text("material");
        b.done();
        macro.baseProfs.append(prof);
      });
      o.array("modules", [&](const Json& me, const std::string& mp) { macro.modules.append(readModule(me, mp)); });
      MacroData record;
      if (const Json* r = o.get("record", false)) record = readRecord(*r, o.at("record"));
      o.done();
      // Explicit ids must be unique across the file; any number of macros may leave the id out.
      // This check runs after o.done(), so an unknown key is reported before a duplicate id.
      for (const Pending& earlier : pending) {
        if (!id.isNull() && earlier.id == id) {
          fail(o.at("id"), "the id " + win::toUtf8(id.handleText()) + " is used by an earlier macro");
        }
      }
      pending.push_back(Pending{id, std::move(macro), std::move(record)});
    });
    top.done();
    // Macros without an id get handles above every explicit one, in file order.
    for (const Pending& p : pending) {
      if (p.id.handle() >= read.nextHandle_) read.nextHandle_ = p.id.handle() + 1;
    }
    // Duplicate ids were already refused, so addMacro cannot fail here.
    for (Pending& p : pending) read.addMacro(std::move(p.macro), std::move(p.record), p.id);
  } catch (const nlohmann::json::parse_error& e) {
    // A syntax error is reported with a line and column in the text.
    error = syntaxError(text, e);
    return false;
  } catch (const nlohmann::json::exception& e) {
    // Raised while parsing without a position (a number too large for a double).
    std::string what = e.what();
    const size_t bracket = what.find("] ");
    // Drops the library's "[json.exception...] " prefix from the message.
    if (bracket != std::string::npos) what = what.substr(bracket + 2);
    error = Hd_String(win::fromUtf8("not valid JSON: " + what));
    return false;
  } catch (const Bad& bad) {
    // A content error is reported with the JSON pointer where it was found.
    error = Hd_String(win::fromUtf8(bad.where + ": " + bad.what));
    return false;
  }
  // Reached only on success: the read values replace the drawing's state in one step.
  sheetDiagnostics = read.sheetDiagnostics;
  macros_ = std::move(read.macros_);
  nextHandle_ = read.nextHandle_;
  return true;
}

// Writes every macro with its id and its record, so a read-back keeps the same handles.
std::string Hd_Drawing::toText() const {
  Json macros = Json::array();
  for (const auto& m : macros_) {
    const Hd_Macro& c = m->content();
    Json genVars = Json::array();
    for (const Hd_GenVar& v : c.genVars) genVars.push_back(Json{{"name", utf8(v.name)}, {"value", v.value}});
    Json baseProfs = Json::array();
    for (const Hd_BaseProf& b : c.baseProfs) {
      baseProfs.push_back(Json{{"section", utf8(b.section)}, {"material", utf8(b.material)}});
    }
    Json modules = Json::array();
    for (const Hd_Module& mod : c.modules) modules.push_back(writeModule(mod));
    macros.push_back(Json{{"id", win::toUtf8(m->objectId().handleText())}, {"name", utf8(c.name)},
                          {"generalVariables", genVars}, {"baseProfiles", baseProfs}, {"modules", modules},
                          {"record", writeRecord(m->record())}});
  }
  const Json j{{"format", kFormat}, {"version", kVersion}, {"sheetDiagnostics", sheetDiagnostics}, {"macros", macros}};
  // Two-space indentation. Invalid UTF-8 is replaced instead of throwing, and the text ends with a
  // newline.
  return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool Hd_Drawing::readFromFile(const Hd_String& path, Hd_String& error) {
  std::string bytes;
  // The path is put in front of every error. On failure the drawing stays as it was, as
  // readFromText guarantees.
  if (!win::readBytes(path.str(), bytes)) {
    error = path + L": cannot be read";
    return false;
  }
  Hd_String why;
  if (!readFromText(bytes, why)) {
    error = path + L": " + why;
    return false;
  }
  return true;
}

bool Hd_Drawing::writeToFile(const Hd_String& path, Hd_String& error) const {
  // When the atomic write fails, the error gets the system's reason appended, if there is one.
  if (!win::writeBytesAtomic(path.str(), toText())) {
    const std::string why = win::lastWriteError();
    error = path + L": cannot be written" + (why.empty() ? Hd_String() : Hd_String(L": ") + Hd_String(win::fromUtf8(why)));
    return false;
  }
  return true;
}
