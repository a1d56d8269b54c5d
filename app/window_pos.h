#pragma once
// A window's place in the settings: the "WindowPos" text entry of its section.

#include <optional>
#include <string_view>

#include "formats/window_placement.h"

class SettingsStore;

// Stores the placement; true when it was written.
bool WriteWindowPos(SettingsStore& store, std::string_view section, const WindowPlacement& placement);

// The stored placement, its normal rectangle moved to the screen's top-left
// corner when a corner of it lies off `screen`; nothing when no usable text is stored.
std::optional<WindowPlacement> ReadWindowPos(
    const SettingsStore& store, std::string_view section, const PlacementRect& screen);
