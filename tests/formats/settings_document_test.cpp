/*
 * Checks a sectioned settings text whose values are either 32-bit integers or quoted strings.
 * Parsing never fails as a whole: a bad line is skipped, and the good entries around it stay.
 * Serializing writes one fixed layout, which the tests use to see everything a document holds,
 * including anything that slipped in. The setters refuse names and texts that would not survive
 * being written and parsed again, and return false.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>

#include "formats/settings_document.h"

namespace {

using namespace std::string_literals;

TEST(SettingsDocument, ReadsIntegersAndTextsAsDistinctTypes)
{
    // The text is already in the layout that Serialize writes, so it must come back byte for byte.
    // The getters do not convert: a quoted 129 is a text and no number.
    const std::string text = "[Main]\n"
                             "Cur Stih = 129\n"
                             "Btn Skin Path = \"/home/anna/skins/wood.bmp\"\n"
                             "Quoted Number = \"129\"\n";
    const SettingsDocument document = SettingsDocument::Parse(text);
    EXPECT_EQ(document.GetInt("Main", "Cur Stih"), 129);
    EXPECT_EQ(document.GetString("Main", "Btn Skin Path"), "/home/anna/skins/wood.bmp");
    EXPECT_FALSE(document.GetString("Main", "Cur Stih").has_value());
    EXPECT_FALSE(document.GetInt("Main", "Btn Skin Path").has_value());
    EXPECT_FALSE(document.GetInt("Main", "Quoted Number").has_value());
    EXPECT_FALSE(document.GetInt("Main", "cur stih").has_value());
    EXPECT_FALSE(document.GetInt("Other", "Cur Stih").has_value());
    EXPECT_EQ(document.Serialize(), text);
}

TEST(SettingsDocument, AcceptsWellFormedValues)
{
    // Each row fills one of the two optionals, so the getter of the other type must come back
    // empty. Leading zeros do not mean octal: 007 is 7.
    const struct {
        std::string line;
        std::optional<std::int32_t> number;
        std::optional<std::string> text;
    } cases[] = {
        {"X = 0", 0, std::nullopt},
        {"X=-2147483648", -2147483647 - 1, std::nullopt},
        {"X = 2147483647", 2147483647, std::nullopt},
        {"X = 007", 7, std::nullopt},
        {"X = -0", 0, std::nullopt},
        {"  X \t=\t 5  ", 5, std::nullopt},
        {"X = \"\"", std::nullopt, ""},
        {"X = \"a \\\"q\\\" \\\\ b\"", std::nullopt, "a \"q\" \\ b"},
        {"X = \"a = b; # [c]\"", std::nullopt, "a = b; # [c]"},
        {"X = \"  blanks kept  \"", std::nullopt, "  blanks kept  "},
        {"X = \"Ёлки-палки, «ёж» 😀\"", std::nullopt, "Ёлки-палки, «ёж» 😀"},
    };
    for (const auto& c : cases) {
        const SettingsDocument document = SettingsDocument::Parse("[Main]\n" + c.line + "\n");
        EXPECT_EQ(document.GetInt("Main", "X"), c.number) << c.line;
        EXPECT_EQ(document.GetString("Main", "X"), c.text) << c.line;
    }
}

TEST(SettingsDocument, SkipsLinesThatAreNotWellFormed)
{
    // The quoted cases show that a text may hold no control characters, C1 ones included, and no
    // malformed UTF-8. A backslash before n is refused too, so a text has no way to carry a line
    // break.
    const std::string cases[] = {
        "X",
        "X 5",
        "= 5",
        "X =",
        "X = abc",
        "X = 12abc",
        "X = 1 2",
        "X = +5",
        "X = 0x10",
        "X = 5.0",
        "X = 2147483648",
        "X = -2147483649",
        "X = 99999999999999999999999",
        "X = \"open",
        "X = open\"",
        "X = \"a\"b\"",
        "X = \"a\" # comment",
        "X = \"a\\nb\"",
        "X = \"ends in backslash\\\"",
        "X = \"raw\ttab\"",
        "X = \"raw\rcr\"",
        "X = \"\x01\"",
        "X = \"\x7F\"",
        "X = \"\xC2\x85\"",     // a C1 control
        "X = \"\xFF\xFE\"",     // not UTF-8
        "X = \"\xC0\xAF\"",     // overlong
        "X = \"\xED\xA0\x80\"", // a surrogate
        "X = \"\xE2\x82\"",     // cut short
        "X = \"a\0b\""s,
        "X\0 = 5"s,
        "X = 5\r\r", // a CR of its own before the CR LF line end
        "X]Y = 5",
        "X=Y = 5",
        "# X = 5",
        "; X = 5",
        "   # X = 5",
    };
    for (const auto& line : cases) {
        // The bad line stands between two good ones and mostly reuses the name X. It must neither
        // replace or erase the earlier X = 1 nor stop the reading before Good.
        const SettingsDocument document = SettingsDocument::Parse("[Main]\nX = 1\n" + line + "\nGood = 2\n");
        EXPECT_EQ(document.GetInt("Main", "X"), 1) << line;
        EXPECT_FALSE(document.GetString("Main", "X").has_value()) << line;
        EXPECT_EQ(document.GetInt("Main", "Good"), 2) << line;
        EXPECT_EQ(document.Serialize(), "[Main]\nX = 1\nGood = 2\n") << line;
    }
}

TEST(SettingsDocument, EntriesBelongOnlyToAGoodSectionHeader)
{
    // A malformed header closes the section before it. Were the tool section still open after the
    // unclosed bracket, "lost" would replace "tool". Blanks inside the brackets are trimmed, so
    // the second try at that header works.
    const SettingsDocument document = SettingsDocument::Parse("Orphan = 1\n"
                                                              "[Tool Wnd Settings]\n"
                                                              "WindowPos = \"tool\"\n"
                                                              "[Empty]\n"
                                                              "; nothing here\n"
                                                              "[Stih Wnd Settings\n"
                                                              "WindowPos = \"lost\"\n"
                                                              "[ Stih Wnd Settings ]\n"
                                                              "Back Color = 9554120\n"
                                                              "[]\n"
                                                              "Lost = 1\n"
                                                              "[a]b]\n"
                                                              "Lost = 2\n"
                                                              "[#comment]\n"
                                                              "Lost = 3\n");
    EXPECT_EQ(document.GetString("Tool Wnd Settings", "WindowPos"), "tool");
    EXPECT_FALSE(document.GetString("Stih Wnd Settings", "WindowPos").has_value());
    EXPECT_EQ(document.GetInt("Stih Wnd Settings", "Back Color"), 9554120);
    // The section without entries is not written, and one blank line parts the other two.
    EXPECT_EQ(document.Serialize(),
        "[Tool Wnd Settings]\nWindowPos = \"tool\"\n\n[Stih Wnd Settings]\nBack Color = 9554120\n");
}

TEST(SettingsDocument, LaterDuplicatesWinInFirstSeenOrder)
{
    // The second [A] reopens the first one. One keeps its place but turns from a number into a
    // text, the broken line leaves Two at 2, and Four lands behind Two in A although B was read in
    // between.
    const SettingsDocument document = SettingsDocument::Parse("[A]\n"
                                                              "One = 1\n"
                                                              "Two = 2\n"
                                                              "[B]\n"
                                                              "Three = 3\n"
                                                              "[A]\n"
                                                              "One = \"now a text\"\n"
                                                              "Two = broken\n"
                                                              "Four = 4\n");
    EXPECT_EQ(document.GetString("A", "One"), "now a text");
    EXPECT_EQ(document.GetInt("A", "Two"), 2);
    EXPECT_EQ(document.Serialize(), "[A]\nOne = \"now a text\"\nTwo = 2\nFour = 4\n\n[B]\nThree = 3\n");
}

TEST(SettingsDocument, AcceptsCrLfAndAByteOrderMark)
{
    // The byte order mark has to be dropped before the first line is judged, or that line would
    // not start with a bracket and its entries would have no section.
    const SettingsDocument document
        = SettingsDocument::Parse("\xEF\xBB\xBF[Main]\r\nCur Stih = 129\r\nBtn Skin Path = \"C:\\\\skin.bmp\"\r\n");
    EXPECT_EQ(document.GetInt("Main", "Cur Stih"), 129);
    EXPECT_EQ(document.GetString("Main", "Btn Skin Path"), "C:\\skin.bmp");
}

TEST(SettingsDocument, WrittenValuesReadBack)
{
    SettingsDocument document;
    EXPECT_TRUE(document.empty());
    // These texts look like syntax once written. A final backslash, for one, must be doubled or it
    // would escape the closing quote, and the outer blanks of the last text must stay inside the
    // quotes.
    const std::string texts[] = {"", "\"quoted\"", "back\\slash\\", "\\\"", "a = b", "# not a comment", "[x]",
        "/home/анна/скины/дерево.bmp", " padded "};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_TRUE(document.SetString("Last find", "String" + std::to_string(i), texts[i]));
    }
    EXPECT_TRUE(document.SetInt("Main", "Cur Stih", -2147483647 - 1));
    EXPECT_TRUE(document.SetInt("Main", "Random Set", 1));
    EXPECT_FALSE(document.empty());

    const std::string text = document.Serialize();
    const SettingsDocument back = SettingsDocument::Parse(text);
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(back.GetString("Last find", "String" + std::to_string(i)), texts[i]);
    }
    EXPECT_EQ(back.GetInt("Main", "Cur Stih"), -2147483647 - 1);
    EXPECT_EQ(back.Serialize(), text);

    // Replacing keeps the place; the type follows the last write.
    EXPECT_TRUE(document.SetString("Last find", "String0", "first"));
    // String1 held a text until now; the number takes its place, so the text getter must find
    // nothing afterwards.
    EXPECT_TRUE(document.SetInt("Last find", "String1", 5));
    EXPECT_EQ(document.GetString("Last find", "String0"), "first");
    EXPECT_EQ(document.GetInt("Last find", "String1"), 5);
    EXPECT_FALSE(document.GetString("Last find", "String1").has_value());
    EXPECT_TRUE(document.Serialize().starts_with("[Last find]\nString0 = \"first\"\nString1 = 5\n"));
}

TEST(SettingsDocument, RefusesWhatWouldNotReadBack)
{
    // X starts as a text so that a refused write of either type would show up in the comparison at
    // the end.
    SettingsDocument document = SettingsDocument::Parse("[Main]\nX = \"kept\"\n");
    const std::string before = document.Serialize();
    const std::string badTexts[]
        = {"line\nbreak", "cr\r", "tab\t", "nul\0"s, "del\x7F", "\xC2\x85", "\xFF", "\xC3", "\xED\xB0\x80"};
    for (const auto& text : badTexts) {
        EXPECT_FALSE(document.SetString("Main", "X", text)) << text;
    }
    // Written out, these names would be read as something else: outer blanks are trimmed, an
    // equals sign ends the name early, and # or ; starts a comment. The same rules hold for
    // section names and keys.
    const std::string badNames[] = {"", " Main", "Main ", "a=b", "[a", "a]", "#a", ";a", "a\nb", "\xFF"};
    for (const auto& name : badNames) {
        EXPECT_FALSE(document.SetString(name, "X", "text")) << name;
        EXPECT_FALSE(document.SetString("Main", name, "text")) << name;
        EXPECT_FALSE(document.SetInt(name, "X", 1)) << name;
        EXPECT_FALSE(document.SetInt("Main", name, 1)) << name;
    }
    EXPECT_EQ(document.Serialize(), before);
}

TEST(SettingsDocument, GarbageAroundGoodEntries)
{
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(20240601);
    std::string garbage(4 << 20, '\0');
    for (char& c : garbage) {
        c = static_cast<char>(random() & 0xFFu);
    }
    // The line feed before [Last find] gives the header a line of its own; joined to the garbage
    // it would not be recognised, and String0 would be lost.
    const std::string text = "[Main]\nCur Stih = 129\n" + garbage + std::string(100000, '\0') + "\n" + garbage
        + "\n[Last find]\nString0 = \"люб\"\n" + std::string(1 << 20, '"');
    const SettingsDocument document = SettingsDocument::Parse(text);
    EXPECT_EQ(document.GetInt("Main", "Cur Stih"), 129);
    EXPECT_EQ(document.GetString("Last find", "String0"), "люб");

    // Long runs of one character that must yield no entry. A header alone still counts as empty,
    // and the backslashes leave the quoted text without an end.
    EXPECT_TRUE(SettingsDocument::Parse(std::string(1 << 20, '\0')).empty());
    EXPECT_TRUE(SettingsDocument::Parse("[Main]\n" + std::string(1 << 20, '[')).empty());
    EXPECT_TRUE(SettingsDocument::Parse("[Main]\nX = \"" + std::string(1 << 20, '\\')).empty());
}

} // namespace
