/*
 * Finds a string by its block's offset, then by walking the counted entries before it.
 */
#include "string_table.h"

#include "cp1251.h"

char* LoadTableString(const StringTable& table, int id, char* buffer, int capacity)
{
    if (capacity < 1) {
        return buffer;
    }
    buffer[0] = '\0';
    // Division truncates toward zero, so -5 / 16 + 1 would select block 1.
    if (id < 0) {
        return buffer;
    }
    const int block = id / StringsPerBlock + 1;
    if (block >= table.blockCount || table.blockOffsets[block] < 0) {
        return buffer;
    }
    const std::uint16_t* entry = table.units + table.blockOffsets[block];
    // Entries vary in length: id 35 lies in block 3 after three entries, each skipped as its count
    // plus 1.
    for (int skip = id % StringsPerBlock; skip > 0; --skip) {
        entry += 1 + *entry;
    }
    const int count = *entry;
    const std::uint16_t* unit = entry + 1;
    const int length = count < capacity - 1 ? count : capacity - 1;
    for (int i = 0; i < length; ++i) {
        buffer[i] = cp1251::FromUtf16Unit(unit[i]);
    }
    buffer[length] = '\0';
    return buffer;
}
