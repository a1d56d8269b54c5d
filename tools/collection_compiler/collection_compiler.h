#pragma once
// The whole build step: read the collection, check it, and write the string
// table the program is linked with, followed by the search's folded text of
// the verses (CollectionSearchText, core/search_text.h).

#include <filesystem>
#include <string_view>
#include <vector>

#include "block_table_writer.h"
#include "collection_sources.h"
#include "diagnostic.h"

// The table's strings: verse n under id n, then the preface and the titles
// under the ids core/verse_store.h gives them.
std::vector<TableString> CollectionStrings(const CollectionSources& sources);

struct CompileResult {
    std::vector<Diagnostic> diagnostics; // when not empty, nothing was written
    bool written = false;                // false also when the output was already up to date
};

// Throws std::runtime_error when the output cannot be written and
// std::invalid_argument for a symbol that is not an identifier.
CompileResult CompileCollection(
    const std::filesystem::path& sourcesDirectory, const std::filesystem::path& output, std::string_view symbol);
