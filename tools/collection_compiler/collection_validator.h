#pragma once
// The rules a collection must meet before it is compiled into the program.
// Every broken rule becomes a diagnostic pointing at file and line; all of
// them are reported, so that one run shows everything to fix.

#include <vector>

#include "collection_sources.h"
#include "diagnostic.h"

// The rules for one verse on its own: header, characters, line and text lengths.
void CheckVerse(const VerseRecord& verse, std::vector<Diagnostic>& diagnostics);

std::vector<Diagnostic> ValidateCollection(const CollectionSources& sources);
