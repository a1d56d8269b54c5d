// The console mode alone, with none of the desktop program's libraries linked:
// what `strofiki --random` would cost if loading Qt were free.

#include <iostream>
#include <string>
#include <vector>

#include "app/console_mode.h"

int main(int argc, char* argv[])
{
    return RunConsoleMode(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
