#pragma once
// The command line shared by the build-time compilers:
//   NAME --INPUT PATH --output FILE [--symbol NAME]
// prints each problem as file:line: message and writes nothing when there is one.

#include <filesystem>
#include <functional>
#include <string_view>

#include "collection_compiler.h"

struct CompilerCommand {
    std::string_view name;          // as the messages call it
    std::string_view inputOption;   // "--sources" or "--source"
    std::string_view defaultSymbol; // empty: --symbol is required
    std::function<CompileResult(
        const std::filesystem::path& input, const std::filesystem::path& output, std::string_view symbol)>
        compile;
};

// Returns the process's exit code: 0 written or unchanged, 1 problems, 2 usage.
int RunCompilerMain(int argc, char** argv, const CompilerCommand& command);
