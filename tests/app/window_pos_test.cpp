/*
 * Checks that a window place survives the trip through its stored text and is fitted to the screen
 * on reading. Each case writes to a store in its own temporary home, and malformed texts must give
 * no placement at all.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/settings_store.h"
#include "app/window_pos.h"

namespace {

constexpr PlacementRect kScreen{0, 0, 1024, 768};

TEST(WindowPos, StoredPlacesComeBackOnScreen)
{
    // A rectangle with a corner off the screen moves to the origin but keeps its size: 900 to 1100
    // is 200 wide, so it becomes 0 to 200, and -5 to 100 becomes 0 to 105.
    const struct {
        PlacementRect stored;
        PlacementRect expected;
    } cases[] = {
        {{100, 100, 400, 300}, {100, 100, 400, 300}},
        {{900, 100, 1100, 300}, {0, 0, 200, 200}},
        {{100, 100, 1024, 300}, {0, 0, 924, 200}}, // a corner on the right edge lies outside
        {{-5, 10, 100, 100}, {0, 0, 105, 90}},
    };
    for (const auto& c : cases) {
        QTemporaryDir home;
        SettingsStore store(home.path());
        WindowPlacement placement;
        placement.flags = PlacementRestoreToMaximized;
        placement.showCmd = 1;
        placement.normalPosition = c.stored;
        ASSERT_TRUE(WriteWindowPos(store, "Tool Wnd Settings", placement));
        EXPECT_TRUE(store.GetProfileString("Tool Wnd Settings", "WindowPos").startsWith(QStringLiteral("2,1,")));

        const std::optional<WindowPlacement> read
            = ReadWindowPos(SettingsStore(home.path()), "Tool Wnd Settings", kScreen);
        ASSERT_TRUE(read.has_value());
        // Three 4-byte fields, two 8-byte points and a 16-byte rectangle make 44.
        EXPECT_EQ(read->length, 44u);
        EXPECT_TRUE(read->normalPosition == c.expected) << c.stored.left << "," << c.stored.top;
    }
}

TEST(WindowPos, UnusableTextsAreIgnored)
{
    // Exactly ten numbers are needed: the second text has nine, and the last has a tenth field
    // that is no number.
    for (const char* text : {"", "0,1,-1,-1,-1,-1,10,20,310", "garbage", "0,1,-1,-1,-1,-1,10,20,310,x"}) {
        QTemporaryDir home;
        SettingsStore store(home.path());
        store.WriteProfileString("Stih Wnd Settings", "WindowPos", QString::fromUtf8(text));
        EXPECT_FALSE(ReadWindowPos(store, "Stih Wnd Settings", kScreen).has_value()) << text;
    }
    QTemporaryDir home;
    SettingsStore store(home.path());
    // The order is flags, show command, minimised point, maximised point, then left, top, right
    // and bottom.
    store.WriteProfileString("Stih Wnd Settings", "WindowPos", QStringLiteral("0,1,-1,-1,-1,-1,10,20,310,220"));
    const auto read = ReadWindowPos(store, "Stih Wnd Settings", kScreen);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->flags, 0u);
    EXPECT_EQ(read->showCmd, 1u);
    EXPECT_EQ(read->minPosition.x, -1);
    EXPECT_EQ(read->maxPosition.y, -1);
    EXPECT_TRUE(read->normalPosition == (PlacementRect{10, 20, 310, 220}));
}

} // namespace
