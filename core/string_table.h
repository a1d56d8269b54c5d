#pragma once
// A constant string table in blocks of 16: the string with identifier id lies
// in block id / 16 + 1 at position id % 16. A block is 16 entries in a row, each
// a count n followed by n UTF-16 code units; n = 0 holds no string.

#include <cstdint>

struct StringTable {
    const std::uint16_t* units;       // all blocks, one after another
    const std::int32_t* blockOffsets; // block number -> index into units, -1 if absent
    std::int32_t blockCount;          // number of entries in blockOffsets
};

constexpr int StringsPerBlock = 16;

// Copies string `id` of `table` into `buffer` as zero-terminated Windows-1251
// text, cut to capacity - 1 bytes; a missing string gives the empty string.
// Returns buffer. Walks at most 15 entries and allocates nothing.
char* LoadTableString(const StringTable& table, int id, char* buffer, int capacity);
