// The autostart entry reader on any text, and the writer with any program path,
// arguments, name and icon: the reader gives back the command line the writer put down.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/desktop_entry.h"
#include "fuzz_check.h"

namespace {

void CheckRead(std::string_view text)
{
    const auto entry = ParseDesktopEntry(text);
    if (!entry) {
        return;
    }
    FuzzCheck(!entry->exec.empty(), "a read entry names a program");
    const auto unescaped = UnescapeDesktopString(EscapeDesktopString(FormatExec(entry->exec)));
    FuzzCheck(unescaped.has_value(), "a written Exec value unescapes");
    FuzzCheck(ParseExec(*unescaped) == entry->exec, "a read command line writes back to the same arguments");
}

// The words FormatAutostartEntry makes of its blank-separated arguments.
std::vector<std::string> Words(std::string_view arguments)
{
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (pos < arguments.size()) {
        const std::size_t end = std::min(arguments.find(' ', pos), arguments.size());
        if (end > pos) {
            words.emplace_back(arguments.substr(pos, end - pos));
        }
        pos = end + 1;
    }
    return words;
}

void CheckWritten(FuzzedDataProvider& provider)
{
    const std::string program = provider.ConsumeRandomLengthString();
    const std::string name = provider.ConsumeRandomLengthString();
    const std::string icon = provider.ConsumeRandomLengthString();
    const std::string arguments = provider.ConsumeRemainingBytesAsString();

    FuzzCheck(UnescapeDesktopString(EscapeDesktopString(program)) == program, "string escapes round-trip");
    FuzzCheck(ParseExec(FormatExec({program})) == std::vector{program}, "a program path alone round-trips");

    std::vector<std::string> argv{program};
    const std::vector<std::string> words = Words(arguments);
    argv.insert(argv.end(), words.begin(), words.end());
    FuzzCheck(ParseExec(FormatExec(argv)) == argv, "a command line round-trips");

    const std::string file = FormatAutostartEntry(program, arguments, name, icon);
    const auto entry = ParseDesktopEntry(file);
    // A NUL byte is the one thing no entry can carry; launchers refuse it too.
    if (file.find('\0') != std::string::npos || file.size() > DesktopEntryMaxSize) {
        FuzzCheck(!entry, "an entry with a NUL byte or too large is refused");
        return;
    }
    FuzzCheck(entry.has_value() && !entry->hidden, "a written entry reads back");
    FuzzCheck(entry->exec == argv, "a written entry gives back its command line");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckRead(std::string_view(reinterpret_cast<const char*>(data), size));
    FuzzedDataProvider provider(data, size);
    CheckWritten(provider);
    return 0;
}
