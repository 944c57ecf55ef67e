// The settings every wkhost command shares, and how they reach the core layer.
#pragma once

#include <string>

namespace host {

struct HostOptions {
  std::string library;           // library folder; empty = the bundled example library
  std::string language = "EN";   // working language code
  bool diagnostics = false;      // the current drawing's sheet-diagnostics switch
  bool verbose = false;          // show posted commands and host events
};

// The bundled example library (examples/library/ of the source tree).
std::string defaultLibrary();

// Checks the options and sets the core's settings from them. On failure returns false with a
// one-line reason.
bool applyHostOptions(const HostOptions& options, std::string& error);

}  // namespace host
