/*
 * Exercises the registry functions against a store file in a temporary folder and against the
 * memory store. Key and value names match ignoring case, and reads check both the type and the
 * buffer size. Values survive a reload from the file, while a malformed file is neither loaded nor
 * overwritten.
 */
#include "platform/win/registry.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/win/tests/temp_dir.h"

namespace {

const wchar_t* const kKey = L"Software\\Gravlon\\Spreadsheet Editor v1.0";

// The size counts the terminating zero, so "NL" is stored as three wide characters. An ASSERT
// failure here ends only this helper, not the calling test.
void setString(HKEY key, const wchar_t* name, const std::wstring& value) {
  ASSERT_EQ(RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
}

void setNumber(HKEY key, const wchar_t* name, DWORD value) {
  ASSERT_EQ(RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4), ERROR_SUCCESS);
}

class RegistryTest : public ::testing::Test {
 protected:
  // Each test gets its own store folder, and TearDown switches to memory so later tests never
  // touch a removed folder.
  void SetUp() override { win::setRegistryFolder(dir_.host()); }
  void TearDown() override { win::useMemoryRegistry(); }
  wktest::TempDir dir_;
};

TEST_F(RegistryTest, StringReadWithBufferAndWrongTypeLeavesOutputUnchanged) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyW(HKEY_LOCAL_MACHINE, kKey, &key), ERROR_SUCCESS);
  setString(key, L"Language", L"NL");
  setNumber(key, L"Default Settings", 7);
  RegCloseKey(key);

  // Key names match ignoring case, and the value name on the next read does too.
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"software\\GRAVLON\\spreadsheet editor v1.0", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  wchar_t buf[128] = L"before";
  // 256 bytes is the full size of buf's 128 wide characters.
  DWORD size = 256;
  DWORD type = 0;
  EXPECT_EQ(RegGetValueW(key, nullptr, L"language", RRF_RT_REG_SZ, &type, buf, &size), ERROR_SUCCESS);
  EXPECT_STREQ(buf, L"NL");
  EXPECT_EQ(type, REG_SZ);

  std::wcscpy(buf, L"before");
  size = 256;
  // The value is a number, so a read filtered to RRF_RT_REG_SZ is refused and buf keeps its text.
  EXPECT_EQ(RegGetValueW(key, nullptr, L"Default Settings", RRF_RT_REG_SZ, &type, buf, &size), ERROR_INVALID_DATA);
  EXPECT_STREQ(buf, L"before");

  wchar_t tiny[2] = {L'x', 0};
  size = sizeof tiny;
  EXPECT_EQ(RegGetValueW(key, nullptr, L"Language", RRF_RT_REG_SZ, nullptr, tiny, &size), ERROR_MORE_DATA);
  // tiny holds two characters, but "NL" needs three with its zero, so the call reports the size it
  // needs.
  EXPECT_EQ(size, 3 * sizeof(wchar_t));
  EXPECT_EQ(RegGetValueW(key, nullptr, L"Missing", RRF_RT_ANY, nullptr, buf, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Nobody", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, PersistsAcrossReloadsWithAwkwardTexts) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyW(HKEY_LOCAL_MACHINE, kKey, &key), ERROR_SUCCESS);
  // The text has '=', a backslash, a line break, a tab and a non-ASCII character, each of which
  // the file form must escape or encode.
  const std::wstring awkward = L"a=b\\c\nd\te\u00a4";
  setString(key, L"odd=name", awkward);
  // A value above 2^31 checks that numbers are stored and read back unsigned.
  setNumber(key, L"Count", 4000000000u);
  RegCloseKey(key);

  win::setRegistryFolder(dir_.host());  // drop the memory, read the file again
  wchar_t buf[64] = {};
  DWORD size = sizeof buf;
  // Passing the subkey here reads from the root without opening the key.
  ASSERT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, kKey, L"odd=name", RRF_RT_REG_SZ, nullptr, buf, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(buf), awkward);
  DWORD n = 0;
  size = 4;
  ASSERT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, kKey, L"count", RRF_RT_REG_DWORD, nullptr, &n, &size), ERROR_SUCCESS);
  EXPECT_EQ(n, 4000000000u);
}

TEST_F(RegistryTest, MalformedStoreReadsEmptyAndIsNeverOverwritten) {
  // In order: a wrong first line, a value before any key line, a number that is not decimal, an
  // unknown escape, hex with an odd digit count, and a key line without its closing bracket.
  const char* const bad[] = {
      "not a registry\n",
      "WK registry 1\nsz orphan=1\n",
      "WK registry 1\n[HKEY_LOCAL_MACHINE\\A]\ndword n=12x\n",
      "WK registry 1\n[HKEY_LOCAL_MACHINE\\A]\nsz n=bad\\escape\n",
      "WK registry 1\n[HKEY_LOCAL_MACHINE\\A]\nbinary n=abc\n",
      "WK registry 1\n[HKEY_LOCAL_MACHINE\\A\n",
  };
  for (const char* text : bad) {
    dir_.write("registry.txt", text);
    win::setRegistryFolder(dir_.host());
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"A", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND) << text;
    EXPECT_FALSE(win::registryLoaded()) << text;
    // The create is refused, and the next line checks that the file kept its bytes.
    EXPECT_EQ(RegCreateKeyW(HKEY_LOCAL_MACHINE, L"A", &key), ERROR_INVALID_DATA) << text;
    EXPECT_EQ(dir_.read("registry.txt"), text);
  }
}

TEST(RegistryMemory, SeededByTestsWithoutFiles) {
  win::useMemoryRegistry();
  EXPECT_TRUE(win::registryFile().empty());
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyW(HKEY_LOCAL_MACHINE, L"Software\\T", &key), ERROR_SUCCESS);
  // A null name sets the key's default value.
  setString(key, nullptr, L"default");
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  // "default" has seven characters, eight with the terminating zero.
  EXPECT_EQ(size, 8 * sizeof(wchar_t));
  EXPECT_EQ(RegDeleteValueW(key, nullptr), ERROR_SUCCESS);
  // Once the value is deleted, a second delete finds nothing.
  EXPECT_EQ(RegDeleteValueW(key, nullptr), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
  // A closed handle is no longer valid.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

}  // namespace
