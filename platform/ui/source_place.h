// ui::SourcePlace: where a call was written, for failures that point at the test line.
//
// Used as a default argument (`Where where = Where::current()`) it holds the file and line of the
// caller, as std::source_location does; it is built on the compiler's __builtin_FILE and
// __builtin_LINE, which every compiler of the project has (the fuzzing build's clang has no
// std::source_location yet).
#pragma once

namespace ui {

class SourcePlace {
 public:
  constexpr SourcePlace() = default;
  static constexpr SourcePlace current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
    return SourcePlace(file, line);
  }
  constexpr const char* file_name() const { return file_; }
  constexpr unsigned line() const { return line_; }

 private:
  constexpr SourcePlace(const char* file, unsigned line) : file_(file), line_(line) {}
  const char* file_ = "";
  unsigned line_ = 0;
};

}  // namespace ui
