#pragma once
// Builds a constant string table in the block layout of core/string_table.h
// from (identifier, text) pairs and prints it as a C++ source file. Any table
// of the program can be made this way; only the symbol name differs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TableString {
    int id = 0;
    std::u16string text;
};

struct BlockLayout {
    std::vector<std::uint16_t> units;       // all blocks in ascending block order
    std::vector<std::int32_t> blockOffsets; // block number -> offset in units, -1 if absent
};

// Throws std::invalid_argument for a negative or repeated id and for a text
// longer than a 16-bit count can say. An empty text is the same as no string.
BlockLayout BuildBlockLayout(std::vector<TableString> strings);

// Whether `text` can name a C++ variable: letters, digits and '_', no digit first.
bool IsCppIdentifier(std::string_view text);

// The source defining `const StringTable <symbol>`, headed by `// <comment>`.
// Throws std::invalid_argument when `symbol` is not an identifier or the
// layout holds no string (C++ has no empty arrays).
std::string FormatBlockTable(const BlockLayout& layout, std::string_view symbol, std::string_view comment);
