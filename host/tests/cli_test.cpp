/*
 * Runs wkhost as a user would and checks its command-line surface: help with and without
 * arguments, the version line, bad arguments giving one error line and exit 2, and the exact
 * --verbose trace of the module's load and unload.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "host/tests/run_host.h"

namespace {

// Counts '\n' characters, so "one line" means text ending in exactly one line break.
int lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

TEST(HostCli, HelpListsTheSharedOptions) {
  // An empty argument list must print the same help as --help, with exit 0.
  for (const auto& args : {std::vector<std::string>{"--help"}, std::vector<std::string>{}}) {
    const auto r = wktest::runHost(args);
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option : {"--library", "--language", "--diagnostics", "--verbose", "--version"}) {
      EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(r.err, "");
  }
}

TEST(HostCli, VersionPrintsOneLine) {
  const auto r = wktest::runHost({"--version"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out.rfind("wkhost ", 0), 0u);
  EXPECT_EQ(lines(r.out), 1);
}

TEST(HostCli, BadArgumentsGiveOneLineAndExitCodeTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--library"},
      {"--library", "/no/such/folder"},
      {"--language", "E N"},
      {"--language", ""},
      {"nosuchcommand"},
  };
  for (const auto& args : cases) {
    const auto r = wktest::runHost(args);
    EXPECT_EQ(r.exitCode, 2) << args[0];
    EXPECT_EQ(lines(r.err), 1) << r.err;
    // rfind with position 0 returns 0 only when the text starts with the prefix.
    EXPECT_EQ(r.err.rfind("wkhost: ", 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace

namespace {

TEST(HostCli, VerboseShowsTheModuleLoadedAndUnloadedInOrder) {
  const auto r = wktest::runHost({"--verbose"});
  EXPECT_EQ(r.exitCode, 0);
  // Compared whole, so any added, dropped or reordered trace line fails the test.
  EXPECT_EQ(r.err,
            "[host] entry attach\n[host] entry kInitAppMsg\n[host] unlockApplication\n[host] registerAppMDIAware\n"
            "[host] entry kUnloadAppMsg\n[host] removeGroup HALVARD_WK\n[host] entry detach\n");
}

}  // namespace
