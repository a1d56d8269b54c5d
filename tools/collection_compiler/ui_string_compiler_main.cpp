// ui_string_compiler --source FILE --output FILE --symbol NAME
// Checks one UI string table (resources/ui_strings/*.txt) and compiles it into
// a C++ string table; on any problem prints file:line: message for each and
// writes nothing, so that the build stops.

#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "ui_string_compiler.h"

namespace {

constexpr int kExitInvalid = 1;
constexpr int kExitUsage = 2;

int Usage(std::string_view problem)
{
    if (!problem.empty()) {
        std::cerr << "ui_string_compiler: " << problem << '\n';
    }
    std::cerr << "usage: ui_string_compiler --source FILE --output FILE --symbol NAME\n";
    return kExitUsage;
}

} // namespace

int main(int argc, char** argv)
{
    std::string source;
    std::string output;
    std::string symbol;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            Usage({});
            return 0;
        }
        if (i + 1 >= argc) {
            return Usage("missing value after " + std::string(option));
        }
        const std::string value = argv[++i];
        if (option == "--source") {
            source = value;
        } else if (option == "--output") {
            output = value;
        } else if (option == "--symbol") {
            symbol = value;
        } else {
            return Usage("unknown option " + std::string(option));
        }
    }
    if (source.empty() || output.empty() || symbol.empty()) {
        return Usage("--source, --output and --symbol are required");
    }

    try {
        const CompileResult result = CompileUiStrings(source, output, symbol);
        for (const Diagnostic& diagnostic : result.diagnostics) {
            std::cerr << FormatDiagnostic(diagnostic) << '\n';
        }
        if (!result.diagnostics.empty()) {
            std::cerr << "ui_string_compiler: " << result.diagnostics.size() << " problem(s) in " << source << "; "
                      << output << " not written\n";
            return kExitInvalid;
        }
    } catch (const std::exception& error) {
        std::cerr << "ui_string_compiler: " << error.what() << '\n';
        return kExitInvalid;
    }
    return 0;
}
