// wkhost --screen: the dialogs a command opens on the X display, answered by a person there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "host/tests/run_host.h"
#include "platform/ui/screen/tests/x_person.h"

namespace {

// The variable for the programs this test starts; the previous value comes back afterwards.
class DisplayVariable {
 public:
  // A null value unsets DISPLAY, letting a test run with no display at all.
  explicit DisplayVariable(const char* value) {
    if (const char* d = std::getenv("DISPLAY"); d != nullptr) previous_ = d;
    if (value != nullptr) setenv("DISPLAY", value, 1);
    else unsetenv("DISPLAY");
  }
  // Puts back the saved value, or unsets DISPLAY if there was none before.
  ~DisplayVariable() {
    if (previous_) setenv("DISPLAY", previous_->c_str(), 1);
    else unsetenv("DISPLAY");
  }

 private:
  std::optional<std::string> previous_;
};

TEST(HostScreen, WithoutADisplayOneLineAndExitTwo) {
  struct Case {
    const char* display;
    const char* message;
  };
  // One case with DISPLAY unset and one naming a display that cannot be opened; both must give
  // exit 2, exactly one line on stderr and nothing on stdout.
  const Case cases[] = {
      {nullptr, "wkhost: --screen: no display: DISPLAY is not set\n"},
      {":999", "wkhost: --screen: cannot open display :999\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display != nullptr ? c.display : "unset");
    // Scoped to the iteration, so DISPLAY is restored before the next case.
    DisplayVariable display(c.display);
    const auto r = wktest::runHost({"--screen", "dialog", "example"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(r.out, "");
  }
}

TEST(HostScreen, DoesNotGoWithSnapshot) {
  // The two flags are refused together with exit 2.
  const auto r = wktest::runHost({"--screen", "--snapshot", "x.png"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "wkhost: --screen and --snapshot do not go together\n");
}

TEST(HostScreen, GridCellIsTypedIntoAndTheDialogConfirmed) {
  screentest::XServer server;
  std::string why;
  // Skips instead of failing when no X server can be started or xdotool is missing.
  if (!server.start(why)) GTEST_SKIP() << "on-screen test skipped: " << why;
  if (screentest::runProgram({"xdotool", "version"}, server.display()) != 0) GTEST_SKIP() << "on-screen test skipped: no xdotool";
  DisplayVariable display(server.display().c_str());
  // The person thread works the window while runHost blocks on this thread; on a failure it pulls
  // the plug on the server so the host does not wait forever.
  std::thread person([&] {
    screentest::Person p(server.display());
    ::Window w = 0;
    if (!screentest::waitFor([&] { return (w = p.findWindow("Bolt rows")) != 0; })) {
      ADD_FAILURE() << "the string-array dialog never showed";
      server.pullThePlug();
      return;
    }
    // The cell under "Rows" of the second row, then OK (the window shows the client area).
    EXPECT_TRUE(p.click(w, 220, 62));
    // Types 12 into the cell, and Return commits it before OK is clicked.
    EXPECT_TRUE(p.type("12"));
    EXPECT_TRUE(p.key("Return"));
    EXPECT_TRUE(p.click(w, 48, 191));
    if (!screentest::waitFor([&] { return p.gone(w); })) {
      ADD_FAILURE() << "the string-array dialog never closed";
      server.pullThePlug();
    }
  });
  // Blocks until the dialog is closed and the host exits.
  const auto r = wktest::runHost({"--screen", "dialog", "string-array", "--record", "examples/records/string_array.json"});
  // Joined before the checks so the thread's failures are recorded and it never outlives the
  // captured lambda state.
  person.join();
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Drops spaces and newlines so the checks do not depend on the indentation; the expected values
  // contain no spaces.
  const std::string compact = [&] {
    std::string s;
    for (char c : r.out) {
      if (c != ' ' && c != '\n') s += c;
    }
    return s;
  }();
  EXPECT_NE(compact.find("\"result\":true"), std::string::npos) << r.out;
  // The second row's middle cell now holds the typed 12.
  EXPECT_NE(compact.find("\"rows\":[[\"M16\",\"2\",\"8.8\"],[\"M20\",\"12\",\"10.9\"]]"), std::string::npos) << r.out;
}

}  // namespace
