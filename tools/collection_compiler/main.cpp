// collection_compiler --sources DIR --output FILE [--symbol NAME]
// Checks the verse collection and compiles it into a C++ string table; on any
// problem prints file:line: message for each and writes nothing.

#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "collection_compiler.h"

namespace {

constexpr int kExitInvalid = 1;
constexpr int kExitUsage = 2;

int Usage(std::string_view problem)
{
    if (!problem.empty()) {
        std::cerr << "collection_compiler: " << problem << '\n';
    }
    std::cerr << "usage: collection_compiler --sources DIR --output FILE [--symbol NAME]\n";
    return kExitUsage;
}

} // namespace

int main(int argc, char** argv)
{
    std::string sources;
    std::string output;
    std::string symbol = "CollectionStringTable";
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
        if (option == "--sources") {
            sources = value;
        } else if (option == "--output") {
            output = value;
        } else if (option == "--symbol") {
            symbol = value;
        } else {
            return Usage("unknown option " + std::string(option));
        }
    }
    if (sources.empty() || output.empty()) {
        return Usage("--sources and --output are required");
    }

    try {
        const CompileResult result = CompileCollection(sources, output, symbol);
        for (const Diagnostic& diagnostic : result.diagnostics) {
            std::cerr << FormatDiagnostic(diagnostic) << '\n';
        }
        if (!result.diagnostics.empty()) {
            std::cerr << "collection_compiler: " << result.diagnostics.size() << " problem(s) in " << sources << "; "
                      << output << " not written\n";
            return kExitInvalid;
        }
    } catch (const std::exception& error) {
        std::cerr << "collection_compiler: " << error.what() << '\n';
        return kExitInvalid;
    }
    return 0;
}
