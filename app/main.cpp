#include <iostream>
#include <string>
#include <vector>

#include "app/console_mode.h"
#include "app/desktop.h"

namespace {

// Options of the console mode begin with "--"; the desktop program's switches
// are "/u" and "/min".
bool IsConsoleInvocation(int argc, char* argv[]) { return argc >= 2 && std::string(argv[1]).starts_with("--"); }

} // namespace

int main(int argc, char* argv[])
{
    if (IsConsoleInvocation(argc, argv)) {
        return RunConsoleMode(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    }
    return RunDesktop(argc, argv);
}
