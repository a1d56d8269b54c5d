/*
 * Defines the program-wide flag, initially clear, that DialogOpenScope sets and clears.
 */
#include "app/dialog_state.h"

std::int32_t g_dialogOpen = 0;
