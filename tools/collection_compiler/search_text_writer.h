#pragma once
// Builds the search's folded text (core/search_text.h) from a string table's
// block layout and prints it as C++ source. The texts are read back from the
// layout with the program's own LoadTableString, so they are byte for byte
// what a verse-by-verse search would compare.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "block_table_writer.h"

struct FoldedTexts {
    std::string bytes;                    // texts 0 to count - 1, each followed by '\0'
    std::vector<std::int32_t> textStarts; // count + 1 offsets into bytes
};

// Texts 0 to count - 1 of the layout as LoadTableString gives them with
// `capacity`, their Cyrillic capitals folded. Throws std::invalid_argument
// when the texts do not fit 32-bit offsets.
FoldedTexts BuildFoldedTexts(const BlockLayout& layout, int count, int capacity);

// Source defining `const SearchText <symbol>`, to follow FormatBlockTable's in
// the same file. Throws std::invalid_argument when `symbol` is not an identifier.
std::string FormatSearchText(const FoldedTexts& texts, std::string_view symbol);
