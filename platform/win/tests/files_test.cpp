/*
 * Exercises the file helpers through Windows-style paths inside a temporary folder. Names resolve
 * ignoring case, and writes go through a temporary file and a rename. Failed writes leave a reason
 * in lastWriteError. Searches return matches in name order.
 */
#include "platform/win/files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/tests/temp_dir.h"

namespace {

class FilesTest : public ::testing::Test {
 protected:
  wktest::TempDir dir_;
};

TEST_F(FilesTest, ExistenceTestsDistinguishFilesAndFolders) {
  dir_.write("Sub/File.txt", "x");
  // Lookup ignores case in every component, and a folder may be named with a trailing separator.
  EXPECT_TRUE(win::fileExists(dir_.win(L"sub\\file.TXT")));
  EXPECT_FALSE(win::folderExists(dir_.win(L"sub\\file.TXT")));
  EXPECT_TRUE(win::folderExists(dir_.win(L"SUB\\")));
  // fileExists is false for a folder, while pathExists is true for either kind.
  EXPECT_FALSE(win::fileExists(dir_.win(L"SUB")));
  EXPECT_TRUE(win::pathExists(dir_.win(L"SUB")));
  EXPECT_TRUE(win::pathExists(dir_.win(L"Sub/File.txt")));
  EXPECT_FALSE(win::pathExists(dir_.win(L"missing")));
  EXPECT_FALSE(win::fileExists(L""));
}

TEST_F(FilesTest, CopyRules) {
  dir_.write("a.txt", "one");
  EXPECT_FALSE(win::copyFile(dir_.win(L"missing.txt"), dir_.win(L"b.txt")));
  // Both names resolve to the same host file, and copyFile refuses to copy a file onto itself.
  EXPECT_FALSE(win::copyFile(dir_.win(L"a.txt"), dir_.win(L"A.TXT")));  // same file
  EXPECT_TRUE(win::copyFile(dir_.win(L"a.txt"), dir_.win(L"b.txt")));
  EXPECT_EQ(dir_.read("b.txt"), "one");
  dir_.write("a.txt", "two");
  // With the overwrite flag false, an existing target keeps its content.
  EXPECT_FALSE(win::copyFile(dir_.win(L"a.txt"), dir_.win(L"b.txt"), false));
  EXPECT_EQ(dir_.read("b.txt"), "one");
  EXPECT_TRUE(win::copyFile(dir_.win(L"a.txt"), dir_.win(L"b.txt"), true));
  EXPECT_EQ(dir_.read("b.txt"), "two");
  // The copy carries over the source's modification time.
  EXPECT_EQ(win::modificationTime(dir_.win(L"a.txt")), win::modificationTime(dir_.win(L"b.txt")));
}

TEST_F(FilesTest, DeleteRenameCreate) {
  dir_.write("a.txt", "x");
  EXPECT_TRUE(win::renamePath(dir_.win(L"A.txt"), dir_.win(L"c.txt")));
  EXPECT_FALSE(win::fileExists(dir_.win(L"a.txt")));
  EXPECT_TRUE(win::deleteFile(dir_.win(L"C.TXT")));
  EXPECT_FALSE(win::deleteFile(dir_.win(L"c.txt")));
  EXPECT_TRUE(win::createFolder(dir_.win(L"x\\y\\z\\")));
  EXPECT_TRUE(win::folderExists(dir_.win(L"x\\y\\z")));
  EXPECT_FALSE(win::deleteFile(dir_.win(L"x")));  // folders are not deleted as files
}

TEST_F(FilesTest, WritesAreAtomicAndReadBackExactly) {
  const std::wstring path = dir_.win(L"out.txt");
  // The carriage return, the line feed and the characters above 0x7F check that the UTF-8 round
  // trip is exact, line ends included.
  const std::wstring text = L"line 1\r\nl\u00ednea \u00a4\u00bf\u0192\u2022\n";
  ASSERT_TRUE(win::writeUtf8Atomic(path, text));
  std::wstring back;
  ASSERT_TRUE(win::readUtf8(path, back));
  EXPECT_EQ(back, text);
  ASSERT_TRUE(win::write8bitAtomic(path, L"a\u00a4b"));
  // write8bitAtomic stores each character as one byte equal to its code point, so U+00A4 becomes
  // the byte 0xA4.
  EXPECT_EQ(dir_.read("out.txt"), "a\xA4" "b");
  ASSERT_TRUE(win::read8bit(path, back));
  EXPECT_EQ(back, L"a\u00a4b");
  // No temporary files stay behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.host()), {}), 1);
}

TEST_F(FilesTest, FailedWriteLeavesNothingBehind) {
  // The rename onto a non-empty folder fails, whatever rights the test runs with.
  dir_.write("target/keep.txt", "old");
  // The target is a non-empty folder, so the rename fails. The folder keeps its file, and the
  // count of 1 shows that the temporary file was removed.
  EXPECT_FALSE(win::writeUtf8Atomic(dir_.win(L"target"), L"new"));
  EXPECT_EQ(dir_.read("target/keep.txt"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.host()), {}), 1);
  // A missing parent folder also makes the write fail.
  EXPECT_FALSE(win::writeUtf8Atomic(dir_.win(L"no such folder\\x.txt"), L"new"));
}

TEST_F(FilesTest, FailedWritesSayWhyAndAReadOnlyFileIsNotReplaced) {
  dir_.write("target/keep.txt", "old");
  EXPECT_FALSE(win::writeUtf8Atomic(dir_.win(L"target"), L"new"));
  EXPECT_FALSE(win::lastWriteError().empty());
  EXPECT_FALSE(win::writeUtf8Atomic(dir_.win(L"no such folder\\x.txt"), L"new"));
  // The message describes the latest failed write, replacing the previous one.
  EXPECT_EQ(win::lastWriteError(), "no such file or directory");
  // Without any write bit the file stays, whoever runs the test (root too).
  dir_.write("locked.json", "mine");
  // With every write bit cleared, owner, group and others can only read the file.
  std::filesystem::permissions(dir_.host() / "locked.json", std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::group_read |
                                                                std::filesystem::perms::others_read);
  // The test expects this refusal whoever runs it, root included, and the file keeps its content.
  EXPECT_FALSE(win::writeUtf8Atomic(dir_.win(L"locked.json"), L"theirs"));
  EXPECT_EQ(win::lastWriteError(), "permission denied");
  EXPECT_EQ(dir_.read("locked.json"), "mine");
  ASSERT_TRUE(win::writeUtf8Atomic(dir_.win(L"free.json"), L"x"));
  // A successful write clears the message.
  EXPECT_EQ(win::lastWriteError(), "");
}

// A writer killed between its temporary and the rename leaves ".NAME.tmpPID_N"; the next write of
// that file removes it when PID is gone, and leaves everything else alone.
TEST_F(FilesTest, AWriteRemovesTheStaleTemporariesOfItsFile) {
  // The child ends at once, so once it is reaped its id stands for a writer that died mid-write.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);  // now a process that is gone
  const std::string dead = std::to_string(child);
  // The parent of the test process is still running, so its id stands for a live writer.
  const std::string alive = std::to_string(::getppid());
  dir_.write(".d.json.tmp" + dead + "_3", "half");
  dir_.write(".d.json.tmp" + alive + "_0", "another writer's, still running");
  dir_.write(".other.json.tmp" + dead + "_0", "another file's");
  // A suffix that is not a number does not fit the temporary pattern.
  dir_.write(".d.json.tmp" + dead + "_x", "not our pattern");
  ASSERT_TRUE(win::writeUtf8Atomic(dir_.win(L"d.json"), L"{}"));
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir_.host())) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  // Only the dead writer's numbered temporary of d.json is gone.
  EXPECT_EQ(left, (std::vector<std::string>{".d.json.tmp" + alive + "_0", ".d.json.tmp" + dead + "_x",
                                            ".other.json.tmp" + dead + "_0", "d.json"}));
}

TEST_F(FilesTest, ReadUtf8DropsByteOrderMark) {
  // readUtf8 strips the leading mark and returns only the text after it.
  dir_.write("bom.txt", "\xEF\xBB\xBFhi");
  std::wstring text;
  ASSERT_TRUE(win::readUtf8(dir_.win(L"bom.txt"), text));
  EXPECT_EQ(text, L"hi");
  EXPECT_FALSE(win::readUtf8(dir_.win(L"none.txt"), text));
  // When the read fails, the output string keeps its earlier value.
  EXPECT_EQ(text, L"hi");
}

TEST_F(FilesTest, FindFilesInNameOrderAndRecursively) {
  dir_.write("b.TXT", "");
  dir_.write("a.txt", "");
  dir_.write("c.dat", "");
  dir_.write("Sub/d.txt", "");
  dir_.write("Sub/Deeper/e.txt", "");
  // dir_.win() with no name ends with a separator, so each expected result is the folder text
  // followed by a name.
  const std::wstring folder = dir_.win();
  using V = std::vector<std::wstring>;
  // By default the match ignores case, so b.TXT is found, and results come in name order.
  EXPECT_EQ(win::findFiles(folder, L"*.txt"), (V{folder + L"a.txt", folder + L"b.TXT"}));
  // With the third argument false the match keeps case, so b.TXT is left out.
  EXPECT_EQ(win::findFiles(folder, L"*.txt", false), (V{folder + L"a.txt"}));
  // The fourth argument searches subfolders too and joins names with backslashes; top-level
  // matches come before those in Sub.
  EXPECT_EQ(win::findFiles(folder, L"*.txt", true, true),
            (V{folder + L"a.txt", folder + L"b.TXT", folder + L"Sub\\d.txt", folder + L"Sub\\Deeper\\e.txt"}));
  // A missing folder gives an empty list.
  EXPECT_TRUE(win::findFiles(dir_.win(L"missing"), L"*").empty());
}

TEST_F(FilesTest, NewestFileTiesGoToTheFirstFound) {
  dir_.write("Stock1.shp", "");
  dir_.write("Stock2.shp", "");
  dir_.write("Stock3.shp", "");
  const std::wstring folder = dir_.win();
  // Times are in nanoseconds, the same unit the formatting test below uses.
  win::setModificationTime(folder + L"Stock1.shp", 1'000'000'000'000'000'000);
  win::setModificationTime(folder + L"Stock2.shp", 2'000'000'000'000'000'000);
  win::setModificationTime(folder + L"Stock3.shp", 2'000'000'000'000'000'000);
  // Stock2 and Stock3 tie on the newest time; Stock2 comes first in name order and is returned.
  EXPECT_EQ(win::newestFile(folder, L"*.shp"), folder + L"Stock2.shp");
  // When no file matches, the result is an empty string.
  EXPECT_EQ(win::newestFile(folder, L"*.buy"), L"");
}

TEST(FileTime, FormatsInEnglish) {
  // Fixing TZ at UTC makes the local-time formatting independent of the machine's zone; the
  // variable stays set for the rest of the process.
  setenv("TZ", "UTC", 1);
  tzset();
  // 2026-03-05 14:03 UTC.
  EXPECT_EQ(win::formatFileTime(1772719380LL * 1000000000LL), L"05 March, 2026 (14:03)");
}

}  // namespace
