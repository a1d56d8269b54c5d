/*
 * Writes an autostart desktop entry and reads one back into its argument list. The Exec value
 * carries two layers: arguments are quoted first and the whole value is then escaped as a desktop
 * string. Reading undoes them in reverse, UnescapeDesktopString before ParseExec, and field codes
 * are expanded last. A step that meets malformed input answers nullopt, and ParseDesktopEntry then
 * refuses the whole text.
 */
#include "desktop_entry.h"

#include <algorithm>
#include <utility>

#include "utf8_text.h"

namespace {

// Characters that force an argument into quotes when written and are refused in an unquoted one
// when read.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
constexpr std::string_view kEscapedInQuotes = "\"`$\\";
// Codes a launcher expands to nothing when it starts the entry without files, or
// fills from the entry itself.
constexpr std::string_view kDroppedFieldCodes = "fFuUdDnNvmick";
constexpr std::string_view kGroup = "Desktop Entry";

using utf8_text::IsBlank;
using utf8_text::Trim;

// The cast keeps UTF-8 bytes from 0x80 up from being negative where char is signed, which would
// make them count as controls.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }

bool IsGroupName(std::string_view name)
{
    for (const char c : name) {
        if (c == '[' || c == ']' || IsControl(c)) {
            return false;
        }
    }
    return true;
}

// Field codes are expanded after the quoting is undone.
std::optional<std::string> ExpandFieldCodes(std::string_view arg)
{
    std::string out;
    out.reserve(arg.size());
    for (std::size_t i = 0; i < arg.size(); ++i) {
        if (arg[i] != '%') {
            out += arg[i];
            continue;
        }
        // A percent sign at the very end has no code and makes the argument invalid.
        if (++i == arg.size()) {
            return std::nullopt;
        }
        // 100%% gives 100%, a%Ub gives ab, and an unknown code such as %z fails.
        if (arg[i] == '%') {
            out += '%';
        } else if (kDroppedFieldCodes.find(arg[i]) == std::string_view::npos) {
            return std::nullopt;
        }
    }
    return out;
}

// One argument starting at text[pos]; pos ends on the space after it or at the end.
std::optional<std::string> ReadArgument(std::string_view text, std::size_t& pos)
{
    std::string arg;
    // pos must be inside the text, which ParseExec ensures by skipping spaces first.
    if (text[pos] != '"') {
        for (; pos < text.size() && text[pos] != ' '; ++pos) {
            if (kReserved.find(text[pos]) != std::string_view::npos) {
                return std::nullopt;
            }
            arg += text[pos];
        }
        return arg;
    }
    for (++pos;; ++pos) {
        if (pos >= text.size()) {
            return std::nullopt;
        }
        const char c = text[pos];
        if (c == '"') {
            break;
        }
        if (c == '\\') {
            if (pos + 1 >= text.size() || kEscapedInQuotes.find(text[pos + 1]) == std::string_view::npos) {
                return std::nullopt;
            }
            ++pos;
        }
        // Read again at pos, since after a backslash it has moved on to the escaped character.
        arg += text[pos];
    }
    ++pos;
    // A quoted argument is quoted in whole: "a"b is no argument.
    if (pos < text.size() && text[pos] != ' ') {
        return std::nullopt;
    }
    return arg;
}

} // namespace

std::string EscapeDesktopString(std::string_view value)
{
    std::string out;
    out.reserve(value.size() + 8);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == ' ' && (i == 0 || i + 1 == value.size())) {
            // Only outer spaces need this, because the reader trims blanks around a value; " a b "
            // becomes \sa b\s.
            out += "\\s";
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> UnescapeDesktopString(std::string_view escaped)
{
    std::string out;
    out.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '\\') {
            out += escaped[i];
            continue;
        }
        if (++i == escaped.size()) {
            return std::nullopt;
        }
        switch (escaped[i]) {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case 's':
            out += ' ';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

std::string QuoteExecArgument(std::string_view arg)
{
    // An empty argument needs the quotes too, or it would vanish between the spaces.
    const bool quoted = arg.empty() || arg.find_first_of(kReserved) != std::string_view::npos;
    std::string out;
    out.reserve(arg.size() + 4);
    if (quoted) {
        out += '"';
    }
    for (const char c : arg) {
        if (quoted && kEscapedInQuotes.find(c) != std::string_view::npos) {
            out += '\\';
        } else if (c == '%') {
            // Percent signs are doubled inside and outside quotes, so a reader does not take them
            // for field codes: 50% becomes 50%%.
            out += '%';
        }
        out += c;
    }
    if (quoted) {
        out += '"';
    }
    return out;
}

std::string FormatExec(const std::vector<std::string>& argv)
{
    std::string out;
    for (const std::string& arg : argv) {
        // An empty out marks the first argument reliably, as even an empty argument is written as
        // two quotes.
        if (!out.empty()) {
            out += ' ';
        }
        out += QuoteExecArgument(arg);
    }
    return out;
}

std::optional<std::vector<std::string>> ParseExec(std::string_view unescapedValue)
{
    std::vector<std::string> argv;
    std::size_t pos = 0;
    while (true) {
        while (pos < unescapedValue.size() && unescapedValue[pos] == ' ') {
            ++pos;
        }
        if (pos == unescapedValue.size()) {
            break;
        }
        const auto arg = ReadArgument(unescapedValue, pos);
        if (!arg) {
            return std::nullopt;
        }
        auto expanded = ExpandFieldCodes(*arg);
        if (!expanded) {
            return std::nullopt;
        }
        // "%U" alone stands for the files; with none it leaves no argument, but "" stays one.
        if (!expanded->empty() || arg->empty()) {
            argv.push_back(std::move(*expanded));
        }
    }
    // Field codes alone, such as %U, leave nothing to start, so that counts as a failure.
    if (argv.empty()) {
        return std::nullopt;
    }
    return argv;
}

std::string FormatAutostartEntry(
    std::string_view programPath, std::string_view arguments, std::string_view name, std::string_view icon)
{
    // The path stays one argument even with spaces in it, while the arguments text is split at
    // spaces, runs of them included, and quotes in it do not group words.
    std::vector<std::string> argv{std::string(programPath)};
    std::size_t pos = 0;
    while (pos < arguments.size()) {
        const std::size_t end = std::min(arguments.find(' ', pos), arguments.size());
        if (end > pos) {
            argv.emplace_back(arguments.substr(pos, end - pos));
        }
        pos = end + 1;
    }
    std::string text = "[Desktop Entry]\nType=Application\nName=";
    text += EscapeDesktopString(name);
    text += "\nExec=";
    // Both layers apply, so one backslash in the path is written as four: quoting doubles it and
    // escaping doubles each of those.
    text += EscapeDesktopString(FormatExec(argv));
    text += '\n';
    if (!icon.empty()) {
        text += "Icon=";
        text += EscapeDesktopString(icon);
        text += '\n';
    }
    return text;
}

std::optional<AutostartEntry> ParseDesktopEntry(std::string_view fileText)
{
    if (fileText.size() > DesktopEntryMaxSize || fileText.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    bool seenGroup = false;
    bool inGroup = false;
    // A view into fileText, kept raw until the end, so only the last Exec is unescaped and parsed;
    // an earlier malformed one does not matter.
    std::optional<std::string_view> exec;
    AutostartEntry entry;
    std::size_t pos = 0;
    while (pos < fileText.size()) {
        const std::size_t end = std::min(fileText.find('\n', pos), fileText.size());
        std::string_view line = fileText.substr(pos, end - pos);
        pos = end + 1;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        line = Trim(line);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            // The check of the last character comes first: a lone [ fails there, before size() - 2
            // could wrap around.
            if (line.back() != ']' || !IsGroupName(line.substr(1, line.size() - 2))) {
                return std::nullopt;
            }
            seenGroup = true;
            inGroup = line.substr(1, line.size() - 2) == kGroup;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || !seenGroup) {
            return std::nullopt;
        }
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        if (key.empty()) {
            return std::nullopt;
        }
        // Lines in other groups must still be well formed, but their keys are ignored.
        if (!inGroup) {
            continue;
        }
        // A repeated key: the later one wins.
        if (key == "Exec") {
            exec = value;
        } else if (key == "Hidden") {
            // Only the exact text true counts; True or 1 reads as false.
            entry.hidden = value == "true";
        }
    }
    if (!exec) {
        return std::nullopt;
    }
    const auto unescaped = UnescapeDesktopString(*exec);
    if (!unescaped) {
        return std::nullopt;
    }
    auto argv = ParseExec(*unescaped);
    if (!argv) {
        return std::nullopt;
    }
    entry.exec = std::move(*argv);
    return entry;
}
