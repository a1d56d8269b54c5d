#include "window_placement.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <limits>

#include "decimal.h"

namespace {

constexpr std::size_t kFieldCount = 10;
constexpr std::size_t kUnsignedFields = 2; // flags and show command
constexpr std::uint32_t kPlacementLength = 44;

// What scanf's %d and %u skip: the C locale's isspace.
bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

template <typename Number> void AppendNumber(std::string& out, Number value)
{
    std::array<char, 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

bool Contains(const PlacementRect& rect, std::int32_t x, std::int32_t y)
{
    return rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom;
}

std::int32_t ClampToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

std::string FormatWindowPlacement(const WindowPlacement& placement)
{
    const std::int32_t signedFields[] = {placement.minPosition.x, placement.minPosition.y, placement.maxPosition.x,
        placement.maxPosition.y, placement.normalPosition.left, placement.normalPosition.top,
        placement.normalPosition.right, placement.normalPosition.bottom};
    std::string text;
    text.reserve(120);
    AppendNumber(text, placement.flags);
    text += ',';
    AppendNumber(text, placement.showCmd);
    for (const std::int32_t value : signedFields) {
        text += ',';
        AppendNumber(text, value);
    }
    return text;
}

std::optional<WindowPlacement> ParseWindowPlacement(std::string_view text)
{
    std::array<std::int64_t, kFieldCount> values{};
    std::size_t pos = 0;
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        // The comma in the format matches only itself: a blank before it stops the scan.
        if (field > 0) {
            if (pos >= text.size() || text[pos] != ',') {
                return std::nullopt;
            }
            ++pos;
        }
        while (pos < text.size() && IsCSpace(text[pos])) {
            ++pos;
        }
        const auto value = decimal::Read(text, pos, decimal::Sign::PlusOrMinus);
        // Out of range is undefined for sscanf; here it is no placement at all.
        if (!value || (field >= kUnsignedFields && !decimal::FitsInt32(*value))) {
            return std::nullopt;
        }
        values[field] = *value;
    }
    // %u takes a minus sign as C does: the value wraps, so "-1" is 4294967295.
    const auto asUnsigned = [](std::int64_t value) { return static_cast<std::uint32_t>(value); };
    const auto asSigned = [](std::int64_t value) { return static_cast<std::int32_t>(value); };
    WindowPlacement placement;
    placement.length = kPlacementLength;
    placement.flags = asUnsigned(values[0]);
    placement.showCmd = asUnsigned(values[1]);
    placement.minPosition = {asSigned(values[2]), asSigned(values[3])};
    placement.maxPosition = {asSigned(values[4]), asSigned(values[5])};
    placement.normalPosition = {asSigned(values[6]), asSigned(values[7]), asSigned(values[8]), asSigned(values[9])};
    return placement;
}

PlacementRect CorrectOffScreen(const PlacementRect& normal, const PlacementRect& screen)
{
    if (Contains(screen, normal.left, normal.top) && Contains(screen, normal.right, normal.bottom)) {
        return normal;
    }
    // A size beyond 32 bits (a rectangle from one end of the range to the other) is
    // clamped: the window still opens, as large as it can be.
    const std::int64_t width = std::int64_t{normal.right} - normal.left;
    const std::int64_t height = std::int64_t{normal.bottom} - normal.top;
    return {0, 0, ClampToInt32(width), ClampToInt32(height)};
}
