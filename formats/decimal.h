#pragma once
// Decimal numbers in the settings texts, read without ever overflowing.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace decimal {

// The largest magnitude Read accepts: every 32-bit value, signed or unsigned, fits,
// and nothing a caller does with the result can overflow.
constexpr std::uint64_t MaxMagnitude = std::numeric_limits<std::uint32_t>::max();

enum class Sign { MinusOnly, PlusOrMinus };

// Reads an optional sign and one or more digits at text[pos]; nothing before the sign
// is skipped. On success pos moves past the digits. nullopt, with pos unchanged, when
// there is no digit or the magnitude is above MaxMagnitude.
std::optional<std::int64_t> Read(std::string_view text, std::size_t& pos, Sign sign);

constexpr bool FitsInt32(std::int64_t value)
{
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

} // namespace decimal
