/*
 * Draws offsets by shuffling an array in place: the first `remaining` items are still to come in
 * this pass, the ones behind them are already drawn. The generator state is shared by all sets, so
 * resetting one reseeds the draws of the others.
 */
#include "random_set.h"

#include <cassert>
#include <ctime>
#include <utility>

namespace {

// The linear congruential generator of the C standard's example, 15-bit output.
std::uint32_t g_pickRandomState = 1;

std::int32_t NextRandom15()
{
    g_pickRandomState = g_pickRandomState * 1103515245u + 12345u;
    return static_cast<std::int32_t>((g_pickRandomState >> 16u) & 0x7FFFu);
}

} // namespace

void SeedPickRandom(std::uint32_t seed) { g_pickRandomState = seed; }

CRandomSet::CRandomSet(std::int32_t n) { Reset(n); }

void CRandomSet::Reset(std::int32_t n)
{
    items = std::make_unique<std::int32_t[]>(static_cast<std::size_t>(n));
    size = n;
    remaining = n;
    Fill();
    SeedPickRandom(static_cast<std::uint32_t>(std::time(nullptr)));
}

void CRandomSet::Fill()
{
    for (std::int32_t i = 0; i < size; ++i) {
        items[static_cast<std::size_t>(i)] = i;
    }
}

std::int32_t CRandomSet::Pick() { return PickWithRandom(NextRandom15()); }

std::int32_t CRandomSet::PickWithRandom(std::int32_t random)
{
    assert(random >= 0 && random <= MaxRandom && remaining >= 1);
    const std::int64_t r = remaining;
    // 32767 * 32769 = 2^30 - 1, so the index is always below r.
    const auto index = static_cast<std::size_t>((random * r * 32769) >> 30);
    const auto last = static_cast<std::size_t>(r - 1);
    const std::int32_t result = items[index];
    // The drawn offset moves behind the undrawn ones, so items stays a permutation and needs no
    // refill between passes. With remaining 5, random 16384 gives index 2, and items 2 and 4
    // change places.
    std::swap(items[index], items[last]);
    if (--remaining == 0) {
        remaining = size;
    }
    return result;
}
