#pragma once
// The flag that keeps a second modal dialog of the program from opening over
// one that is up: dialog commands that find it set do nothing.

#include <cstdint>

// 1 while a modal dialog opened from a window command is up, else 0.
extern std::int32_t g_dialogOpen;

// Holds g_dialogOpen set for its lifetime. Take one only after finding the flag clear.
class DialogOpenScope {
public:
    DialogOpenScope() { g_dialogOpen = 1; }
    ~DialogOpenScope() { g_dialogOpen = 0; }
    DialogOpenScope(const DialogOpenScope&) = delete;
    DialogOpenScope& operator=(const DialogOpenScope&) = delete;
};
