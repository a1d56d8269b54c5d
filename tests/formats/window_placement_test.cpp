/*
 * Checks a window placement stored as ten comma-separated numbers, and the correction of a
 * rectangle that lies off the screen. The parser follows the habits of C's scanf, such as skipping
 * blanks before a number and ignoring what follows the tenth, but refuses values beyond 32 bits.
 * The correction is tested apart from the text, on plain rectangles.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "formats/window_placement.h"

namespace {

using namespace std::string_literals;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The length field keeps its default, which the parsing tests rely on when they compare whole
// structures.
WindowPlacement Placement(std::uint32_t flags, std::uint32_t showCmd, PlacementRect normal)
{
    WindowPlacement placement;
    placement.flags = flags;
    placement.showCmd = showCmd;
    placement.minPosition = {-1, -1};
    placement.maxPosition = {-1, -1};
    placement.normalPosition = normal;
    return placement;
}

TEST(WindowPlacement, FormatsTheTenStoredFields)
{
    EXPECT_EQ(FormatWindowPlacement(Placement(0, 1, {10, 20, 310, 220})), "0,1,-1,-1,-1,-1,10,20,310,220");

    WindowPlacement extremes;
    // The length is not among the ten numbers, so this zero is lost in the text. The parser fills
    // in 44, and the expected value has to be changed to that before the comparison.
    extremes.length = 0;
    extremes.flags = PlacementRestoreToMaximized;
    extremes.showCmd = std::numeric_limits<std::uint32_t>::max();
    extremes.minPosition = {kMin, kMax};
    extremes.maxPosition = {0, 7};
    extremes.normalPosition = {kMin, kMin, kMax, kMax};
    const std::string text = FormatWindowPlacement(extremes);
    EXPECT_EQ(text, "2,4294967295,-2147483648,2147483647,0,7,-2147483648,-2147483648,2147483647,2147483647");

    const auto back = ParseWindowPlacement(text);
    ASSERT_TRUE(back.has_value());
    extremes.length = 44;
    EXPECT_EQ(*back, extremes);
}

TEST(WindowPlacement, ReadsAsScanfDoes)
{
    const WindowPlacement usual = Placement(0, 1, {10, 20, 310, 220});
    const WindowPlacement zeroBottom = Placement(0, 1, {10, 20, 310, 0});
    // Unsigned fields wrap modulo 4294967296: -1 becomes 4294967295, and -4294967295 becomes 1.
    WindowPlacement wrapped = usual;
    wrapped.flags = 4294967295u;
    wrapped.showCmd = 1;
    const struct {
        std::string text;
        WindowPlacement expected;
    } cases[] = {
        {"0,1,-1,-1,-1,-1,10,20,310,220", usual},
        {" 0, 1,\t-1,\n-1,  -1,-1,10,20,310,220", usual},
        {"+0,+1,-1,-1,-1,-1,+10,20,310,220", usual},
        {"0,1,-1,-1,-1,-1,10,20,310,220,99 and more", usual},
        {"0,1,-1,-1,-1,-1,10,20,310,220xyz", usual},
        {"0,1,-1,-1,-1,-1,10,20,310,220 ,", usual},
        {"0000000000000000000000,001,-1,-1,-1,-1,10,20,310,220", usual},
        {"0,1,-1,-1,-1,-1,10,20,310,0x10", zeroBottom}, // %d is decimal: "0", then ignored text
        // %u keeps C's wrap of a negative number.
        {"-1,-4294967295,-1,-1,-1,-1,10,20,310,220", wrapped},
    };
    for (const auto& c : cases) {
        const auto placement = ParseWindowPlacement(c.text);
        ASSERT_TRUE(placement.has_value()) << c.text;
        EXPECT_EQ(*placement, c.expected) << c.text;
        EXPECT_EQ(placement->length, 44u);
    }
}

TEST(WindowPlacement, RejectsTextWithoutTenNumbers)
{
    // Blanks may stand before a number but not between a number and its comma, nor between a sign
    // and its digits. The literal with the NUL byte is split in two because \0220 would be read as
    // the octal escape \022 and a zero. A negative unsigned number is bounded by its size:
    // -4294967296 is refused, though one less in size would wrap.
    const std::string cases[] = {
        "",
        "   ",
        "0,1,-1,-1,-1,-1,10,20,310",
        "0,1,-1,-1,-1,-1,10,20,310,",
        "0 ,1,-1,-1,-1,-1,10,20,310,220",
        "0,1,-1,-1,-1,-1,10,20,310 ,220",
        "0,,1,-1,-1,-1,-1,10,20,310,220",
        "0;1;-1;-1;-1;-1;10;20;310;220",
        "0 1 -1 -1 -1 -1 10 20 310 220",
        "x,1,-1,-1,-1,-1,10,20,310,220",
        "0,1,-1,-1,-1,-1,10,20,310,+",
        "0,1,- 1,-1,-1,-1,10,20,310,220",
        "0,1,-1,-1,-1,-1,10,20,310,\0"
        "220"s,
        // Out of 32 bits.
        "4294967296,1,-1,-1,-1,-1,10,20,310,220",
        "0,-4294967296,-1,-1,-1,-1,10,20,310,220",
        "0,1,2147483648,-1,-1,-1,10,20,310,220",
        "0,1,-1,-1,-1,-1,10,20,310,-2147483649",
        "0,1,-1,-1,-1,-1,10,20,310,99999999999999999999999999",
        std::string(100000, '9') + ",1,-1,-1,-1,-1,10,20,310,220",
        std::string(100000, ' '),
        std::string(100000, ','),
    };
    for (const auto& text : cases) {
        EXPECT_FALSE(ParseWindowPlacement(text).has_value()) << text.substr(0, 60);
    }
}

TEST(WindowPlacement, OffScreenRectangleMovesToTheOrigin)
{
    const PlacementRect screen{0, 0, 1024, 768};
    // The screen's right and bottom edges lie outside it: a corner at 1023, 767 stays, while 1024
    // or 768 moves the rectangle. Moving keeps the size, so 900 to 1100 becomes 0 to 200, and an
    // inverted rectangle keeps its negative size. From kMin to kMax the width is 4294967295, which
    // must be computed in more than 32 bits before it is clamped to kMax.
    const struct {
        PlacementRect normal;
        PlacementRect expected;
    } cases[] = {
        {{100, 100, 400, 300}, {100, 100, 400, 300}},
        {{0, 0, 1023, 767}, {0, 0, 1023, 767}},
        {{900, 100, 1100, 300}, {0, 0, 200, 200}},
        {{100, 100, 1024, 300}, {0, 0, 924, 200}},
        {{100, 100, 400, 768}, {0, 0, 300, 668}},
        {{-1, 100, 400, 300}, {0, 0, 401, 200}},
        {{100, -50, 400, 300}, {0, 0, 300, 350}},
        // Only the two corners are tested: an inverted rectangle inside stays as it is.
        {{400, 300, 100, 100}, {400, 300, 100, 100}},
        {{2000, 2000, 1000, 1000}, {0, 0, -1000, -1000}},
        // A size beyond 32 bits is clamped.
        {{kMin, kMin, kMax, kMax}, {0, 0, kMax, kMax}},
        {{kMax, kMax, kMin, kMin}, {0, 0, kMin, kMin}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CorrectOffScreen(c.normal, screen), c.expected)
            << c.normal.left << "," << c.normal.top << "," << c.normal.right << "," << c.normal.bottom;
    }
}

} // namespace
