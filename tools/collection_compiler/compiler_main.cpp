/*
 * Turns the arguments into an input, an output and a symbol, hands them to the compile function of
 * the given command and translates the outcome into an exit code. Problems in the sources come
 * back as diagnostics and failures as exceptions; both end in the same exit code. Messages go to
 * the error stream.
 */
#include "compiler_main.h"

#include <exception>
#include <iostream>
#include <string>

namespace {

constexpr int kExitInvalid = 1;
constexpr int kExitUsage = 2;

int Usage(const CompilerCommand& command, std::string_view problem)
{
    if (!problem.empty()) {
        std::cerr << command.name << ": " << problem << '\n';
    }
    // The brackets around --symbol appear only for a command that has a default for it.
    std::cerr << "usage: " << command.name << ' ' << command.inputOption << " PATH --output FILE "
              << (command.defaultSymbol.empty() ? "--symbol NAME" : "[--symbol NAME]") << '\n';
    return kExitUsage;
}

} // namespace

int RunCompilerMain(int argc, char** argv, const CompilerCommand& command)
{
    std::string input;
    std::string output;
    std::string symbol(command.defaultSymbol);
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            Usage(command, {});
            return 0;
        }
        // Every option except help takes a value, so this test precedes the one for unknown
        // options: an unknown word at the very end is reported as lacking its value.
        if (i + 1 >= argc) {
            return Usage(command, "missing value after " + std::string(option));
        }
        // Steps past the value as well. An option given twice keeps its last value.
        const std::string value = argv[++i];
        if (option == command.inputOption) {
            input = value;
        } else if (option == "--output") {
            output = value;
        } else if (option == "--symbol") {
            symbol = value;
        } else {
            return Usage(command, "unknown option " + std::string(option));
        }
    }
    // An empty value counts as missing, and so does the symbol when the command has no default.
    if (input.empty() || output.empty() || symbol.empty()) {
        return Usage(command, "an input, --output and a symbol are required");
    }

    try {
        const CompileResult result = command.compile(input, output, symbol);
        for (const Diagnostic& diagnostic : result.diagnostics) {
            std::cerr << FormatDiagnostic(diagnostic) << '\n';
        }
        if (!result.diagnostics.empty()) {
            std::cerr << command.name << ": " << result.diagnostics.size() << " problem(s) in " << input << "; "
                      << output << " not written\n";
            return kExitInvalid;
        }
    } catch (const std::exception& error) {
        std::cerr << command.name << ": " << error.what() << '\n';
        return kExitInvalid;
    }
    return 0;
}
