#pragma once
// The command-line face of the program: prints verses, search hits and the
// topic tree as UTF-8 text with LF line ends. It never reads or writes the
// settings and never touches autostart.

#include <iosfwd>
#include <string>
#include <vector>

namespace console_exit {
constexpr int Ok = 0;
constexpr int NotFound = 1; // --find matched no verse
constexpr int Usage = 2;    // bad arguments; one "strofiki: ..." line went to err
} // namespace console_exit

// Runs the options in `args` (without the program name) and returns the exit code.
int RunConsoleMode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
