/*
 * Parses one decimal number at a position in a text, rejecting it instead of wrapping around.
 */
#include "decimal.h"

namespace decimal {

std::optional<std::int64_t> Read(std::string_view text, std::size_t& pos, Sign sign)
{
    std::size_t at = pos;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || (sign == Sign::PlusOrMinus && text[at] == '+'))) {
        negative = text[at] == '-';
        ++at;
    }
    const std::size_t digitsStart = at;
    std::uint64_t magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[at] - '0');
        // Tested after each digit, so magnitude is at most 4294967295 before the next one and ten
        // times that plus 9 fits in 64 bits.
        if (magnitude > MaxMagnitude) {
            return std::nullopt;
        }
    }
    if (at == digitsStart) {
        return std::nullopt;
    }
    pos = at;
    const auto value = static_cast<std::int64_t>(magnitude);
    return negative ? -value : value;
}

} // namespace decimal
