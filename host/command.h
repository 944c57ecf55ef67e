// How wkhost's commands plug in: each command file offers one add…Command function that adds
// its subcommand to the parser and, when the user chose it, sets the runner that main calls
// after the shared options have been applied. A runner returns the process exit code
// (0 success, 1 the work failed, 2 bad usage).
#pragma once

#include <functional>

#include <CLI/CLI.hpp>

namespace host {

using CommandRunner = std::function<int()>;

}  // namespace host
