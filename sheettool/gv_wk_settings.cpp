/*
 * Converts print settings between their members and a simple properties list, and reads that list
 * from a sheet's corner tag, from tag text, from file bytes or from a named ".gvd" file. Every
 * read path starts with setDefaults, which keeps the grid handle and `loaded`, so values never
 * leak from an earlier read. Header and footer paths go through resolvePath to find the real file
 * and through storablePath to get the shortest path to store. saveSheetWithHeaderFooter ties these
 * together: it reads the sheet's tag, copies newer header and footer files beside the sheet,
 * rewrites the tag and only then writes the sheet file.
 */
#include "sheettool/gv_wk_settings.h"

#include <algorithm>

#include "components/hd_spread.h"
#include "platform/hdcore/settings.h"
#include "platform/win/files.h"
#include "platform/win/path.h"

namespace {

// The view passed to getCellText in readFromSheet to get the corner cell's tag text, the same text
// writeToSheet stores with SetTag.
constexpr int kCornerTagView = 2;

// The text with every list separator turned into "?".
Hd_String withoutSeparator(const Hd_String& text) {
  // The change cannot be undone: a value holding the separator reads back with "?" in its place.
  std::wstring s = text.str();
  std::replace(s.begin(), s.end(), Hd_SimplePropsList::kSeparator, L'?');
  return Hd_String(std::move(s));
}

// Reads keys base0, base1 ... while they are strings.
Hd_StringArray readList(const Hd_SimplePropsList& props, const wchar_t* base) {
  Hd_StringArray out;
  // Keys are the base followed by the index, such as "varNames0"; with varNames0, varNames1 and
  // varNames3 present only the first two are read.
  for (int k = 0;; ++k) {
    Hd_String value;
    if (!props.getString(Hd_String(base) + Hd_String(k), value)) break;
    out.append(value);
  }
  return out;
}

// "c:\a\b\" -> "c:\a\"; a folder without a parent stays as it is.
Hd_String parentFolder(const Hd_String& folder) {
  // Trailing separators are stripped first so that the last separator left is the one before the
  // folder's own name.
  std::wstring f = folder.str();
  while (!f.empty() && win::isSeparator(f.back())) f.pop_back();
  const std::wstring parent = win::folderOf(f);
  return parent.empty() ? folder : Hd_String(parent);
}

}  // namespace

GvWkSettings::~GvWkSettings() = default;

Hd_String GvWkSettings::printSettingsFolder() {
  // An empty product folder stays empty, with no "\" added; resolvePath and storablePath then skip
  // the settings folder through their isEmpty checks.
  std::wstring folder = gSettings.hdDir().str();
  std::replace(folder.begin(), folder.end(), L'/', L'\\');
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  return Hd_String(std::move(folder));
}

// For example a name "Bill" with the folder "c:\hd\" gives "c:\hd\Bill.gvd".
Hd_String GvWkSettings::settingsFilePath(const Hd_String& name) { return printSettingsFolder() + name + L".gvd"; }

void GvWkSettings::setDefaults() {
  // Assigning a fresh object would also reset the grid handle and `loaded`, so both are saved here
  // and put back afterwards.
  const HWND grid = gridHandle;
  const bool wasLoaded = loaded;
  *this = GvWkSettings();
  gridHandle = grid;
  loaded = wasLoaded;
}

Hd_SimplePropsList GvWkSettings::toProps() const {
  Hd_SimplePropsList p;
  // String values pass through withoutSeparator while ints and bools are written as they are, and
  // the keys follow the persistent order.
  p.setString(L"headerFile", withoutSeparator(headerFile));
  p.setString(L"footerFile", withoutSeparator(footerFile));
  p.setString(L"defaultFont", withoutSeparator(defaultFont));
  p.setInt(L"defaultTextHeight", defaultTextHeight);
  p.setInt(L"marginLeft", marginLeft);
  p.setInt(L"marginRight", marginRight);
  p.setInt(L"marginTop", marginTop);
  p.setInt(L"marginBottom", marginBottom);
  p.setBool(L"smartPrint", smartPrint);
  p.setBool(L"colors", colors);
  p.setBool(L"colHeader", colHeader);
  p.setBool(L"rowHeader", rowHeader);
  p.setBool(L"cellSeperators", cellSeperators);
  p.setBool(L"border", border);
  // Each list is written at its own length, so unequal lists are stored unequal; fromProps cuts
  // the longer one when it reads them back.
  for (int k = 0; k < varNames.length(); ++k) p.setString(L"varNames" + Hd_String(k), withoutSeparator(varNames[k]));
  for (int k = 0; k < varValues.length(); ++k) p.setString(L"varValues" + Hd_String(k), withoutSeparator(varValues[k]));
  return p;
}

void GvWkSettings::fromProps(const Hd_SimplePropsList& p) {
  // Because setDefaults keeps `loaded` and the grid handle, fromProps alone never changes either
  // of them.
  setDefaults();
  // A failed typed read clears its output, so each key is read into a local first.
  Hd_String s;
  int i = 0;
  bool b = false;
  if (p.getString(L"headerFile", s)) headerFile = s;
  if (p.getString(L"footerFile", s)) footerFile = s;
  if (p.getString(L"defaultFont", s)) defaultFont = s;
  if (p.getInt(L"defaultTextHeight", i)) defaultTextHeight = i;
  if (p.getInt(L"marginLeft", i)) marginLeft = i;
  if (p.getInt(L"marginRight", i)) marginRight = i;
  if (p.getInt(L"marginTop", i)) marginTop = i;
  if (p.getInt(L"marginBottom", i)) marginBottom = i;
  if (p.getBool(L"smartPrint", b)) smartPrint = b;
  if (p.getBool(L"colors", b)) colors = b;
  if (p.getBool(L"colHeader", b)) colHeader = b;
  if (p.getBool(L"rowHeader", b)) rowHeader = b;
  if (p.getBool(L"cellSeperators", b)) cellSeperators = b;
  if (p.getBool(L"border", b)) border = b;
  varNames = readList(p, L"varNames");
  varValues = readList(p, L"varValues");
  // For example three names and two values give n = 2, and the third name is removed.
  const int n = std::min(varNames.length(), varValues.length());
  while (varNames.length() > n) varNames.removeAt(varNames.length() - 1);
  while (varValues.length() > n) varValues.removeAt(varValues.length() - 1);
}

void GvWkSettings::readFromSheet(Hd_Spread* grid) {
  setDefaults();
  // `loaded` is set even when there is no created grid, so the defaults then count as read
  // settings.
  loaded = true;
  if (grid == nullptr || !grid->created) return;
  // readFromTagText resets the members again, but setDefaults keeps this handle, so it survives
  // the tag read.
  gridHandle = grid->m_hWnd;
  Hd_String tag;
  grid->getCellText(0, 0, tag, kCornerTagView);
  readFromTagText(tag);
}

void GvWkSettings::readFromTagText(const Hd_String& tag) {
  setDefaults();
  loaded = true;
  Hd_SimplePropsList props;
  props.readText(tag);
  fromProps(props);
}

void GvWkSettings::readFromSettingsBytes(std::string_view bytes) {
  setDefaults();
  loaded = true;
  Hd_SimplePropsList props;
  props.readFileBytes(bytes);
  fromProps(props);
}

Hd_String GvWkSettings::tagText() const { return toProps().writeText(); }

bool GvWkSettings::writeToSheet(Hd_Spread* grid) const {
  // Returns false without writing anything when `loaded` is false, so an object that was never
  // read cannot replace a sheet's tag with the defaults.
  if (!loaded || grid == nullptr || !grid->created) return false;
  return grid->SetTag(0, 0, tagText().str());
}

bool GvWkSettings::readFromSettingsFile(const Hd_String& name) {
  setDefaults();
  // The defaults and `loaded` are set before the file read, so an unreadable file leaves loaded
  // defaults and returns false.
  loaded = true;
  std::string bytes;
  if (!win::readBytes(settingsFilePath(name).str(), bytes)) return false;
  readFromSettingsBytes(bytes);
  return true;
}

Hd_String GvWkSettings::resolvePath(const Hd_String& stored, const Hd_String& sheetPath) {
  // A path holding ":" or a double backslash counts as absolute and is returned unchanged, as is
  // an empty one.
  if (stored.isEmpty() || stored.findChar(L':') >= 0 || stored.find(L"\\\\") >= 0) return stored;
  Hd_String rest = stored;
  Hd_String sheetFolder = sheetPath.folder();
  Hd_String settingsFolder = printSettingsFolder();
  // Only the first "..\" is handled: it is removed and both search folders move up one level. For
  // example "..\hdr\top.gvs" beside "c:\p\b\bill.gvs" looks for "c:\p\hdr\top.gvs" and then in the
  // parent of the print settings folder.
  const int up = rest.find(L"..\\");
  if (up >= 0) {
    rest = rest.left(up) + rest.substr(up + 3);
    sheetFolder = parentFolder(sheetFolder);
    settingsFolder = parentFolder(settingsFolder);
  }
  if (!sheetFolder.isEmpty() && win::fileExists((sheetFolder + rest).str())) return sheetFolder + rest;
  if (!settingsFolder.isEmpty() && win::fileExists((settingsFolder + rest).str())) return settingsFolder + rest;
  // When neither candidate exists, the stored text comes back so the caller can report or keep it.
  return stored;
}

Hd_String GvWkSettings::storablePath(const Hd_String& sheetPath, const Hd_String& newPath) {
  // Shortening needs the file to exist; a missing file is stored exactly as given.
  if (!win::fileExists(newPath.str())) return newPath;
  const Hd_String sheetFolder = sheetPath.folder();
  // The sheet's folder is tried before the settings folder. For example "C:\P\hdr.gvs" with a
  // sheet at "c:\p\bill.gvs" becomes "hdr.gvs", since the case of the prefix is ignored.
  if (!sheetPath.isEmpty() && !sheetFolder.isEmpty() && newPath.startsWith(sheetFolder, false))
    return newPath.substr(sheetFolder.length());
  const Hd_String settingsFolder = printSettingsFolder();
  if (!settingsFolder.isEmpty() && newPath.startsWith(settingsFolder, false)) return newPath.substr(settingsFolder.length());
  return newPath;
}

bool GvWkSettings::copyIfNewer(const Hd_String& source, const Hd_String& target) {
  if (!win::fileExists(source.str())) return false;
  if (win::fileExists(target.str())) {
    const auto from = win::modificationTime(source.str());
    const auto to = win::modificationTime(target.str());
    // Equal times, or a time that cannot be read, mean no copy; only a strictly newer source
    // replaces an existing target.
    if (!from || !to || *from <= *to) return false;
  }
  return win::copyFile(source.str(), target.str(), true);
}

bool GvWkSettings::saveSheetWithHeaderFooter(Hd_Spread* grid, const Hd_String& sheetPath) {
  if (grid == nullptr || !grid->created || sheetPath.isEmpty()) return false;
  // Reading the sheet first makes the header and footer paths those of the corner tag, and the tag
  // is rewritten from these members later.
  readFromSheet(grid);
  const Hd_String folder = sheetPath.folder();
  bool copied = false;
  // The same steps run over pointers to both members, so each member is updated in place.
  for (Hd_String* stored : {&headerFile, &footerFile}) {
    const Hd_String source = resolvePath(*stored, sheetPath);
    if (stored->isEmpty() || !win::fileExists(source.str())) continue;
    const Hd_String copy = folder + source.fileName();
    // A source that already lies in the sheet's folder is its own copy target with equal times, so
    // it is skipped and its stored path stays as it was.
    if (!copyIfNewer(source, copy)) continue;
    // The ".bmp" copy is optional, and its result does not affect whether the sheet file's path is
    // updated.
    copyIfNewer(source.changeExtension(L"bmp"), copy.changeExtension(L"bmp"));
    *stored = storablePath(sheetPath, copy);
    copied = true;
  }
  // The tag names the copies before the sheet is written, so the saved file names them too.
  if (copied) writeToSheet(grid);
  // When the write fails the changes-made flag stays set, but the corner tag may already name the
  // copies.
  if (!grid->saveFile(sheetPath, false)) return false;
  grid->SetChangesMade(false);
  return true;
}
