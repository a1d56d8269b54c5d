// The "WindowPos" reader on any text, and the off-screen correction on what it reads.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "formats/window_placement.h"
#include "fuzz_check.h"

namespace {

bool Contains(const PlacementRect& rect, std::int32_t x, std::int32_t y)
{
    return rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom;
}

std::int32_t ClampedSpan(std::int32_t from, std::int32_t to)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        std::int64_t{to} - from, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void CheckCorrection(const PlacementRect& normal, const PlacementRect& screen)
{
    const PlacementRect corrected = CorrectOffScreen(normal, screen);
    const bool bOnScreen = Contains(screen, normal.left, normal.top) && Contains(screen, normal.right, normal.bottom);
    if (bOnScreen) {
        FuzzCheck(corrected == normal, "a window on the screen stays where it is");
        return;
    }
    const PlacementRect moved{0, 0, ClampedSpan(normal.left, normal.right), ClampedSpan(normal.top, normal.bottom)};
    FuzzCheck(corrected == moved, "an off-screen window moves to the origin with its size");
    // The next start reads the corrected place back; it must not move again.
    FuzzCheck(CorrectOffScreen(corrected, screen) == corrected, "a corrected window needs no second correction");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto placement = ParseWindowPlacement(text);
    if (!placement) {
        return 0;
    }
    FuzzCheck(placement->length == 44, "a read placement has length 44");

    const std::string formatted = FormatWindowPlacement(*placement);
    FuzzCheck(ParseWindowPlacement(formatted) == placement, "a read placement writes back to the same placement");
    FuzzCheck(ParseWindowPlacement(formatted + ',' + std::string(text)) == placement,
        "text after the tenth field is ignored");

    // The stored minimised and maximised points stand in for a screen of any shape,
    // empty and inverted ones included.
    const PlacementRect screen{
        placement->minPosition.x, placement->minPosition.y, placement->maxPosition.x, placement->maxPosition.y};
    CheckCorrection(placement->normalPosition, screen);
    return 0;
}
