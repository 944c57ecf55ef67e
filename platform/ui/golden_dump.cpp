/*
 * Compares a test's text dump with a golden file kept in a "golden" folder beside the test's
 * source, or writes that file instead when WK_UPDATE_GOLDEN is "1". The folder comes from the test
 * source path, made relative to the checkout root (WK_SOURCE_DIR, else the current folder). An
 * empty result means a match or a successful write. Otherwise the message names the file, the
 * first differing line and the whole dump.
 */
#include "platform/ui/golden_dump.h"

#include <cstdlib>
#include <filesystem>

#include "platform/win/files.h"
#include "platform/win/path.h"
#include "platform/win/text.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

// Only the exact value "1" turns updating on.
bool updating() {
  const char* update = std::getenv("WK_UPDATE_GOLDEN");
  return update != nullptr && std::string(update) == "1";
}

// The source file relative to the checkout: an absolute path inside the checkout loses the
// checkout's part; a path relative to the build folder loses its leading "..".
fs::path inCheckout(const fs::path& root, const fs::path& source) {
  // An absolute path outside the root relates to it with a leading ".." (or not at all), so it is
  // kept absolute.
  if (source.is_absolute()) {
    const fs::path rel = source.lexically_normal().lexically_relative(root.lexically_normal());
    return rel.empty() || *rel.begin() == ".." ? source : rel;
  }
  // Only leading "." and ".." parts are dropped: "../../src/ui/t.cpp" becomes "src/ui/t.cpp".
  fs::path rel;
  bool leading = true;
  for (const fs::path& part : source.lexically_normal()) {
    if (leading && (part == ".." || part == ".")) continue;
    leading = false;
    rel /= part;
  }
  return rel;
}

// A final "\n" adds no empty last line, so "a\nb\n" gives {"a", "b"} and an empty text gives none.
// A "\r" stays in its line.
std::vector<std::wstring> linesOf(const std::wstring& text) {
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find(L'\n', start);
    lines.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  return lines;
}

fs::path goldenFolder(std::string_view testSource) {
  const char* source = std::getenv("WK_SOURCE_DIR");
  const fs::path root = fs::absolute(source != nullptr && *source != 0 ? fs::path(source) : fs::current_path());
  const fs::path file = inCheckout(root, fs::path(std::string(testSource)));
  // A source outside the root is still absolute here, so its own folder is used instead of one
  // under the root.
  return (file.is_absolute() ? file.parent_path() : root / file.parent_path()) / "golden";
}

}  // namespace

std::wstring goldenDumpPath(std::string_view testSource, const std::wstring& name) {
  return win::fromHost(goldenFolder(testSource) / win::toUtf8(name));
}

std::wstring compareWithGoldenDump(const std::wstring& dump, std::string_view testSource, const std::wstring& name) {
  const std::wstring path = goldenDumpPath(testSource, name);
  if (updating()) {
    if (!win::createFolder(win::fromHost(goldenFolder(testSource))) || !win::writeUtf8Atomic(path, dump)) {
      return L"cannot write the golden dump " + path;
    }
    return {};
  }
  std::wstring golden;
  if (!win::readUtf8(path, golden)) {
    return L"no golden dump " + path + L" (WK_UPDATE_GOLDEN=1 writes it); the dump is:\n" + dump;
  }
  if (golden == dump) return {};
  const std::vector<std::wstring> expected = linesOf(golden), actual = linesOf(dump);
  std::size_t line = 0;
  while (line < expected.size() && line < actual.size() && expected[line] == actual[line]) ++line;
  const std::wstring want = line < expected.size() ? expected[line] : L"(no more lines)";
  const std::wstring got = line < actual.size() ? actual[line] : L"(no more lines)";
  return L"the dump differs from " + path + L" at line " + std::to_wstring(line + 1) + L":\n  expected: " + want +
         L"\n  actual:   " + got + L"\nthe dump is:\n" + dump;
}

}  // namespace ui
