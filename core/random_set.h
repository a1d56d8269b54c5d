#pragma once
// Draws the offsets 0 to size - 1 at random without repetition: a pass gives
// every offset once, then the next pass begins over the array as it stands.

#include <cstdint>
#include <memory>

class CRandomSet {
public:
    // Largest value of the 15-bit generator behind Pick.
    static constexpr std::int32_t MaxRandom = 32767;

    CRandomSet() = default;
    explicit CRandomSet(std::int32_t n);
    CRandomSet(const CRandomSet&) = delete;
    CRandomSet& operator=(const CRandomSet&) = delete;
    virtual ~CRandomSet() = default;

    // Rebuilds the set for n offsets (n >= 1), starts a new pass and seeds the
    // generator from the calendar time in whole seconds.
    void Reset(std::int32_t n);
    // Puts the offsets 0 to size - 1 into items in ascending order.
    void Fill();
    // The next offset of the pass, drawn with the generator.
    std::int32_t Pick();
    // The draw of Pick for a given generator value 0 to MaxRandom.
    std::int32_t PickWithRandom(std::int32_t random);

    // The fields are the set's state; tests read them to check the invariants.
    std::unique_ptr<std::int32_t[]> items;
    std::int32_t size = 0;
    std::int32_t remaining = 0;
};

// Seeds the generator behind Pick.
void SeedPickRandom(std::uint32_t seed);
