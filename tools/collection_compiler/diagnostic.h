#pragma once
// One complaint about a source file, in the form compilers use so that editors
// and build logs can jump to it.

#include <string>

struct Diagnostic {
    std::string file;
    int line = 0; // 1-based; 0 when the complaint is about the file as a whole
    std::string message;
};

inline std::string FormatDiagnostic(const Diagnostic& diagnostic)
{
    if (diagnostic.line <= 0) {
        return diagnostic.file + ": " + diagnostic.message;
    }
    return diagnostic.file + ":" + std::to_string(diagnostic.line) + ": " + diagnostic.message;
}
