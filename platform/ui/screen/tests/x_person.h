// Test support for the on-screen tests: a display server of the test's own and a person at it.
//
// XServer starts Xvfb, which picks a free display number itself (-displayfd) and says it when it
// is ready; it is stopped by its process id. Person works from another thread with a connection of
// its own: it finds windows, reads their place and size, takes screenshots (XGetImage) and moves
// the mouse and presses keys with xdotool, which goes through the server's test extension as real
// input does. Every wait polls with a bound and says what it waited for when the bound runs out;
// nothing asserts on time.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/gdi.h"

extern char** environ;

namespace screentest {

inline constexpr auto kPatience = std::chrono::seconds(20);
inline constexpr auto kPollInterval = std::chrono::milliseconds(20);

// Polls `done` until it holds or the bound runs out.
inline bool waitFor(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

// Runs a program found on PATH; its exit code, -1 when it could not start.
inline int runProgram(std::vector<std::string> args, const std::string& display = {}) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
  }
  if (!display.empty()) env.push_back("DISPLAY=" + display);
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class XServer {
 public:
  XServer() = default;
  ~XServer() { stop(); }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // Starts the server; false with the reason when it cannot.
  bool start(std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) {
      why = "no pipe";
      return false;
    }
    if (runProgram({"sh", "-c", "command -v Xvfb"}) != 0) {
      close(fds[0]);
      close(fds[1]);
      why = "Xvfb is not installed";
      return false;
    }
    // The server dies with the test program, whatever ends it.
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(fds[0]);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      pid_ = 0;
      why = "cannot start Xvfb";
      return false;
    }
    // The server writes its display number once it accepts connections.
    std::string number;
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < end) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char c = 0;
      if (read(fds[0], &c, 1) != 1) break;
      if (c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (number.empty()) {
      why = "Xvfb did not start";
      stop();
      return false;
    }
    display_ = ":" + number;
    return true;
  }

  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }
  // From the person's thread when a test cannot go on: every loop on the display ends.
  void pullThePlug() const {
    if (pid_ > 0) kill(pid_, SIGTERM);
  }

  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = 0;
  std::string display_;
};

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;  // root pixels
};

class Person {
 public:
  explicit Person(const std::string& display) : display_(display), dpy_(XOpenDisplay(display.c_str())) {
    // A window that went away meanwhile is no error of the test's; a server stopped under a
    // failing test must not end the test program.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    if (dpy_ != nullptr) XSetIOErrorExitHandler(dpy_, [](Display*, void* lost) { *static_cast<bool*>(lost) = true; }, &lost_);
  }
  ~Person() {
    if (dpy_ != nullptr && !lost_) XCloseDisplay(dpy_);
  }
  Person(const Person&) = delete;
  Person& operator=(const Person&) = delete;

  bool connected() const { return dpy_ != nullptr; }

  // A mapped top-level window with this title (0 when there is none).
  ::Window findWindow(const std::string& title) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    ::Window found = 0;
    if (XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &children, &count) == 0) return 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
      char* name = nullptr;
      if (XFetchName(dpy_, children[i], &name) != 0 && name != nullptr) {
        if (title == name && mapped(children[i])) found = children[i];
        XFree(name);
      }
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  bool mapped(::Window w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(dpy_, w, &a) != 0 && a.map_state == IsViewable;
  }
  bool gone(::Window w) { return !mapped(w); }

  Geometry geometry(::Window w) {
    XWindowAttributes a{};
    Geometry g;
    if (XGetWindowAttributes(dpy_, w, &a) == 0) return g;
    ::Window child = 0;
    XTranslateCoordinates(dpy_, w, DefaultRootWindow(dpy_), 0, 0, &g.x, &g.y, &child);
    g.width = a.width;
    g.height = a.height;
    return g;
  }

  // The window's contents as the server has them (0x00BBGGRR pixels, as the layer's images).
  ui::Image screenshot(::Window w) {
    ui::Image out;
    const Geometry g = geometry(w);
    if (g.width <= 0 || g.height <= 0) return out;
    XImage* img = XGetImage(dpy_, w, 0, 0, static_cast<unsigned>(g.width), static_cast<unsigned>(g.height), AllPlanes, ZPixmap);
    if (img == nullptr) return out;
    out = ui::Image::filled(g.width, g.height, 0);
    for (int y = 0; y < g.height; ++y) {
      for (int x = 0; x < g.width; ++x) {
        const unsigned long p = XGetPixel(img, x, y);
        out.at(x, y) = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
      }
    }
    XDestroyImage(img);
    return out;
  }

  // Gives a key of the keyboard that has none the character `keysym` (XStringToKeysym's names,
  // "eacute"), so that typing it needs no passing change of the layout (which a client reading
  // the keys later might miss). False when no key is free.
  bool addToKeyboard(const char* keysymName) {
    const KeySym sym = XStringToKeysym(keysymName);
    int first = 0, last = 0, perCode = 0;
    XDisplayKeycodes(dpy_, &first, &last);
    KeySym* map = XGetKeyboardMapping(dpy_, static_cast<KeyCode>(first), last - first + 1, &perCode);
    if (map == nullptr || sym == NoSymbol) return false;
    int free = 0;
    for (int code = last; code >= first && free == 0; --code) {
      bool empty = true;
      for (int i = 0; i < perCode; ++i) empty = empty && map[(code - first) * perCode + i] == NoSymbol;
      if (empty) free = code;
    }
    XFree(map);
    if (free == 0) return false;
    KeySym syms[2] = {sym, sym};
    XChangeKeyboardMapping(dpy_, free, 2, syms, 1);
    XSync(dpy_, False);
    return true;
  }

  // The hands: real input through the server (xdotool). Points are in the window's pixels.
  bool click(::Window w, int x, int y, int button = 1) {
    const Geometry g = geometry(w);
    return xdotool({"mousemove", std::to_string(g.x + x), std::to_string(g.y + y), "click",
                    std::to_string(button)});
  }
  bool moveTo(::Window w, int x, int y) {
    const Geometry g = geometry(w);
    return xdotool({"mousemove", std::to_string(g.x + x), std::to_string(g.y + y)});
  }
  // The pointer to the screen's top-left corner, away from every window of the tests.
  bool moveAway() { return xdotool({"mousemove", "0", "0"}); }
  bool type(const std::string& utf8) { return xdotool({"type", "--delay", "30", utf8}); }
  // Keys one after the other, separated by blanks: "Down Down Return", "shift+Tab".
  bool key(const std::string& keys) {
    std::vector<std::string> args{"key", "--delay", "30"};
    std::string one;
    for (char c : keys + " ") {
      if (c != ' ') {
        one += c;
      } else if (!one.empty()) {
        args.push_back(one);
        one.clear();
      }
    }
    return xdotool(args);
  }
  // The window manager's part: a new size for the window.
  bool resize(::Window w, int width, int height) {
    return xdotool({"windowsize", std::to_string(w), std::to_string(width), std::to_string(height)});
  }
  // The close box of the window manager.
  void close(::Window w) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
    XSendEvent(dpy_, w, False, NoEventMask, &ev);
    XFlush(dpy_);
  }

 private:
  bool xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return runProgram(args, display_) == 0;
  }

  std::string display_;
  Display* dpy_;
  bool lost_ = false;
};

}  // namespace screentest
