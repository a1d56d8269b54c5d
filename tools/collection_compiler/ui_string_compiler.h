#pragma once
// The user-interface string tables (tooltips, the tray tip): one UTF-8 file per
// language, one string per line as ID "TEXT", compiled into a string table of
// their own. They share the block layout with the collection but never its ids.
//
// The text lies between the first and the last double quote; "\n" stands for a
// line feed and "\\" for a backslash. Empty lines and lines starting with '#'
// are skipped.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "block_table_writer.h"
#include "collection_compiler.h"
#include "diagnostic.h"

// Ids are 16-bit, as command numbers are.
constexpr int kMaxUiStringId = 65535;
// What the program reads back at most; see app/ui_strings.cpp.
constexpr int kMaxUiStringLength = 255;

struct UiStrings {
    std::vector<TableString> strings;
    std::vector<Diagnostic> diagnostics; // every broken line, with file and line
};

UiStrings ParseUiStrings(const std::string& file, std::string_view content);

// Reads `source`, checks it and writes the table `symbol` to `output`; with
// diagnostics nothing is written. Throws std::runtime_error when the output
// cannot be written and std::invalid_argument for a bad symbol.
CompileResult CompileUiStrings(
    const std::filesystem::path& source, const std::filesystem::path& output, std::string_view symbol);
