#pragma once
// A window's place as the settings entry "WindowPos" keeps it: ten numbers separated
// by commas, read back the way C's sscanf reads "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct PlacementPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const PlacementPoint&) const = default;
};

struct PlacementRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const PlacementRect&) const = default;
};

// The flag stored when the window was maximised as it closed.
constexpr std::uint32_t PlacementRestoreToMaximized = 2;

struct WindowPlacement {
    std::uint32_t length = 44; // not stored; always 44 when read back
    std::uint32_t flags = 0;
    std::uint32_t showCmd = 0;
    PlacementPoint minPosition{};
    PlacementPoint maxPosition{};
    PlacementRect normalPosition{};

    bool operator==(const WindowPlacement&) const = default;
};

// The ten stored fields: flags, show command, minimised x and y, maximised x and y,
// normal left, top, right, bottom.
std::string FormatWindowPlacement(const WindowPlacement& placement);

// nullopt unless ten numbers are read; anything after the tenth is ignored.
std::optional<WindowPlacement> ParseWindowPlacement(std::string_view text);

// The normal rectangle moved to the screen's origin, size kept, when its top-left or
// bottom-right corner lies outside the screen (right and bottom edges are outside).
PlacementRect CorrectOffScreen(const PlacementRect& normal, const PlacementRect& screen);
