/*
 * Reads and writes line files and tab-separated record files, and wraps folder searches, folder
 * creation and file deletion. Both readers strip a UTF-8 byte-order mark and split with
 * splitLines; ObjectExportReadFile falls back to 8-bit text when the bytes are not UTF-8, while
 * readFile fails instead. recordsToText and recordsFromText are inverse, each field escaped.
 */
#include "platform/hdcore/record_files.h"

#include "platform/win/escape.h"
#include "platform/win/files.h"
#include "platform/win/text.h"

namespace {

// Splits text into lines: "\n" ends a line, a "\r" before it is dropped, a last line without a
// line break counts.
Hd_StringArray splitLines(const std::wstring& text) {
  Hd_StringArray lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(L'\n', start);
    // A last line without a line break still counts, and a final break adds no empty line:
    // a\r\nb\n gives a and b, empty text gives none.
    if (end == std::wstring::npos) end = text.size();
    size_t stop = end;
    if (stop > start && text[stop - 1] == L'\r') --stop;
    lines.append(Hd_String(text.substr(start, stop - start)));
    start = end + 1;
  }
  return lines;
}

}  // namespace

bool ObjectExportReadFile(const Hd_String& path, Hd_StringArray& lines) {
  std::string bytes;
  if (!win::readBytes(path.str(), bytes)) return false;
  std::string_view view(bytes);
  if (view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);
  std::wstring text;
  if (!win::decodeUtf8(view, text)) text = win::from8bit(view);
  lines = splitLines(text);
  // Once the bytes are read this always succeeds, because text that is not UTF-8 is taken as 8-bit
  // text.
  return true;
}

bool ObjectExportWriteFile(const Hd_String& path, const Hd_StringArray& lines) {
  std::wstring text;
  for (const auto& line : lines) {
    text += line.str();
    // Every line, the last included, ends in a line break, which splitLines reads back without an
    // extra empty line.
    text += L'\n';
  }
  return win::writeUtf8Atomic(path.str(), text);
}

std::wstring recordsToText(const Hd_Array<Hd_StringArray>& records) {
  std::wstring out;
  for (const auto& record : records) {
    // A record of one empty field is written as \e, since a plain empty line reads back as a
    // record with no fields.
    if (record.length() == 1 && record[0].isEmpty()) {
      out += L"\\e";
    } else {
      for (int i = 0; i < record.length(); ++i) {
        if (i > 0) out += L'\t';
        out += win::escapeText(record[i].str());
      }
    }
    out += L'\n';
  }
  return out;
}

bool recordsFromText(const std::wstring& text, Hd_Array<Hd_StringArray>& records) {
  Hd_Array<Hd_StringArray> parsed;
  for (const auto& line : splitLines(text)) {
    Hd_StringArray record;
    if (line.str() == L"\\e") {
      record.append(Hd_String());
    } else if (!line.isEmpty()) {
      size_t pos = 0;
      const std::wstring& s = line.str();
      while (true) {
        std::wstring field;
        // A failed field read is an error only when it stopped before the end of the line, and the
        // character it stops at must be the tab separator.
        if (!win::unescapeText(s, pos, L'\t', field) && pos < s.size()) return false;
        if (pos < s.size() && s[pos] != L'\t') return false;
        record.append(Hd_String(std::move(field)));
        if (pos >= s.size()) break;
        ++pos;  // the tab
        // A tab at the very end adds a last empty field, matching a\t as written for the record of
        // a and an empty field.
        if (pos == s.size()) {
          record.append(Hd_String());
          break;
        }
      }
    }
    parsed.append(std::move(record));
  }
  records = std::move(parsed);
  return true;
}

bool readFile(const Hd_String& path, Hd_String& name, Hd_Array<Hd_StringArray>& records) {
  std::string bytes;
  if (!win::readBytes(path.str(), bytes)) return false;
  std::string_view view(bytes);
  if (view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);
  std::wstring text;
  if (!win::decodeUtf8(view, text)) return false;
  Hd_Array<Hd_StringArray> parsed;
  if (!recordsFromText(text, parsed)) return false;
  records = std::move(parsed);
  // The name is the file name without extension, set only after the whole file parsed.
  name = path.fileNameWithoutExtension();
  return true;
}

bool writeFile(const Hd_String& path, const Hd_Array<Hd_StringArray>& records) {
  return win::writeUtf8Atomic(path.str(), recordsToText(records));
}

void ObjectExportFindFiles(const Hd_String& folder, const Hd_String& pattern, Hd_StringArray& files,
                           bool caseSensitive) {
  files.removeAll();
  for (auto& f : win::findFiles(folder.str(), pattern.str(), !caseSensitive, false)) files.append(Hd_String(f));
}

void ObjectExportFindFilesRecursive(const Hd_String& folder, const Hd_String& pattern, Hd_StringArray& files) {
  files.removeAll();
  for (auto& f : win::findFiles(folder.str(), pattern.str(), true, true)) files.append(Hd_String(f));
}

bool ObjectExportCreateDirectory(const Hd_String& folder) { return win::createFolder(folder.str()); }

bool deleteFile(const Hd_String& path) { return win::deleteFile(path.str()); }
