#pragma once
// The XDG autostart entry that starts the program with the session. Exec goes through
// two layers of the Desktop Entry rules: each argument is quoted, then the whole value
// is escaped as a string; reading undoes them in the opposite order. This is text only:
// nothing here runs anything.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The general string escapes: backslash, newline, tab and carriage return, and a
// leading or trailing space as \s so that a reader's trimming around '=' keeps it.
std::string EscapeDesktopString(std::string_view value);

// Undoes \\ \n \t \r \s; nullopt on any other escape or a lone backslash at the end,
// which launchers refuse as well.
std::optional<std::string> UnescapeDesktopString(std::string_view escaped);

// One Exec argument: in double quotes with " ` $ \ escaped when it is empty or holds a
// reserved character; every '%' doubled, quoted or not.
std::string QuoteExecArgument(std::string_view arg);

// The arguments quoted and joined by single spaces: an Exec value before string escaping.
std::string FormatExec(const std::vector<std::string>& argv);

// The arguments of an Exec value whose string escapes are already undone. Field codes
// are expanded as a launcher does when it starts the entry with no files: %% is '%';
// %f %F %u %U and the deprecated %d %D %n %N %v %m give nothing, and so do %i %c %k,
// which a launcher fills from the entry itself (the program only looks at its own
// arguments). An argument made only of such codes disappears. An unknown code, a lone
// '%', an unclosed quote, a bad escape inside quotes, a reserved character outside
// quotes or no program at all gives nullopt.
std::optional<std::vector<std::string>> ParseExec(std::string_view unescapedValue);

// "[Desktop Entry]" with Type=Application, Name, Exec and Icon (left out when empty):
// what the autostart folder needs and no more. `arguments` is "" or blank-separated
// words such as "/min", each passed as one argument.
std::string FormatAutostartEntry(
    std::string_view programPath, std::string_view arguments, std::string_view name, std::string_view icon);

struct AutostartEntry {
    std::vector<std::string> exec;
    bool hidden = false; // Hidden=true: the user deleted the entry
};

// Larger files are not ours and are not read.
constexpr std::size_t DesktopEntryMaxSize = std::size_t{64} * 1024;

// The Exec and Hidden keys of the "Desktop Entry" group. Comments, blank lines and
// other groups are skipped; localised keys such as Exec[ru] are not Exec. nullopt when
// the text is larger than DesktopEntryMaxSize, holds a NUL byte or a line that is no
// group, key or comment (launchers refuse such files too), a key before the first
// group, no "Desktop Entry" group or no usable Exec key.
std::optional<AutostartEntry> ParseDesktopEntry(std::string_view fileText);
