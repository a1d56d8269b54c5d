/*
 * Checks how a command line is stored in a desktop entry: the string escapes of a value, the
 * quoting of arguments inside an Exec value, and whole files with groups and keys. Writing quotes
 * the arguments first and escapes the joined line second, and reading undoes the two in reverse.
 * Each layer is tried alone before paths run through both. Malformed text must give an empty
 * optional, not a partial result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/desktop_entry.h"

namespace {

using namespace std::string_literals;

using Argv = std::vector<std::string>;

// What the file holds for argv, and what a reader makes of it again.
std::string ExecInFile(const Argv& argv) { return EscapeDesktopString(FormatExec(argv)); }

// The string escapes come off first because they were put on last; otherwise their doubled
// backslashes would be taken for part of the quoting. A failure in either step ends as nullopt.
std::optional<Argv> ExecFromFile(const std::string& value)
{
    const auto unescaped = UnescapeDesktopString(value);
    return unescaped ? ParseExec(*unescaped) : std::nullopt;
}

TEST(DesktopEntry, StringEscapes)
{
    // Each row is checked in both directions, so the right column is the exact text written. A
    // blank becomes \s at the two ends only; an inner one is written as it is, though \s is read
    // there too.
    const struct {
        std::string raw;
        std::string escaped;
    } cases[] = {
        {"plain text", "plain text"},
        {"a\\b", "a\\\\b"},
        {"line\nnext\ttab\rcr", "line\\nnext\\ttab\\rcr"},
        {" lead and trail ", "\\slead and trail\\s"},
        {"Строфики", "Строфики"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeDesktopString(c.raw), c.escaped);
        EXPECT_EQ(UnescapeDesktopString(c.escaped), c.raw);
    }
    EXPECT_EQ(UnescapeDesktopString("a\\sb"), "a b");
    // The last value is three backslashes: the first two pair up and the third has nothing left to
    // escape.
    for (const char* bad : {"\\", "abc\\", "\\x", "\\;", "a\\ b", "\\\\\\"}) {
        EXPECT_FALSE(UnescapeDesktopString(bad).has_value()) << bad;
    }
}

TEST(DesktopEntry, QuotesArgumentsThatNeedIt)
{
    // Inside the double quotes a backslash goes before a double quote, dollar sign, backtick or
    // backslash. A percent sign is doubled instead and needs no quotes: 50% off is quoted for its
    // blank, 100% is not. The empty argument must become a pair of quotes or it would vanish
    // between the blanks.
    const struct {
        std::string arg;
        std::string quoted;
    } cases[] = {
        {"/usr/bin/strofiki", "/usr/bin/strofiki"},
        {"/min", "/min"},
        {"", "\"\""},
        {"/opt/my app/strofiki", "\"/opt/my app/strofiki\""},
        {"a\"b", "\"a\\\"b\""},
        {"$HOME", "\"\\$HOME\""},
        {"`rm -rf ~`", "\"\\`rm -rf ~\\`\""},
        {"a\\b", "\"a\\\\b\""},
        {"it's", "\"it's\""},
        {"~", "\"~\""},
        {"a=b", "a=b"},
        {"100%", "100%%"},
        {"50% off", "\"50%% off\""},
        {"/домашний/программа", "/домашний/программа"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuoteExecArgument(c.arg), c.quoted) << c.arg;
    }
}

TEST(DesktopEntry, HostileProgramPathsRoundTrip)
{
    const std::string paths[] = {
        "/usr/bin/strofiki",
        "/home/anna/my programs/strofiki",
        "/opt/\"quoted\"/and 'single'/strofiki",
        "/opt/$HOME/${PATH}/strofiki",
        "/opt/`rm -rf ~`/strofiki",
        "/opt/back\\slash/strofiki",
        "/opt/trailing\\",
        "/opt/%f %U %%/strofiki",
        "/opt/a;b|c&d>e<f*g?h#i(j)k/strofiki",
        "/opt/new\nline/tab\there/cr\r/strofiki",
        "/home/анна/Мои программы/строфики",
        " /leading and trailing blank ",
    };
    for (const auto& path : paths) {
        // An empty argument could be lost among the blanks, and a lone percent sign could be read
        // as the start of a field code, so both follow the path in the last shape.
        for (const Argv& argv : {Argv{path}, Argv{path, "/min"}, Argv{path, "", "%"}}) {
            const std::string value = ExecInFile(argv);
            EXPECT_EQ(value.find('\n'), std::string::npos) << path;
            EXPECT_EQ(ExecFromFile(value), argv) << value;
        }
        const auto entry = ParseDesktopEntry(FormatAutostartEntry(path, "/min", "Strofiki", "strofiki"));
        ASSERT_TRUE(entry.has_value()) << path;
        EXPECT_EQ(entry->exec, (Argv{path, "/min"}));
        EXPECT_FALSE(entry->hidden);
    }
}

TEST(DesktopEntry, ParsesExecValuesByTheRules)
{
    // Field codes expand to nothing. An argument made of codes alone disappears, as %f%u does,
    // while --file=%f leaves --file= and an explicit pair of quotes still counts as an empty
    // argument.
    const struct {
        std::string value;
        Argv argv;
    } cases[] = {
        {"/usr/bin/strofiki", {"/usr/bin/strofiki"}},
        {"strofiki /min", {"strofiki", "/min"}},
        {"  strofiki    /MIN  ", {"strofiki", "/MIN"}},
        {"\"/opt/my app/strofiki\" /min", {"/opt/my app/strofiki", "/min"}},
        {"\"a\\\"b\\\\c\\$d\\`e\"", {"a\"b\\c$d`e"}},
        {"\"with 'single' quotes; and | pipes\"", {"with 'single' quotes; and | pipes"}},
        {"\"two\nlines\"", {"two\nlines"}},
        {"strofiki \"\" x", {"strofiki", "", "x"}},
        {"strofiki 100%%", {"strofiki", "100%"}},
        {"strofiki \"%%\"", {"strofiki", "%"}},
        {"strofiki %U", {"strofiki"}},
        {"strofiki --file=%f", {"strofiki", "--file="}},
        {"strofiki %f%u /min %F %i %c %k %d %D %n %N %v %m", {"strofiki", "/min"}},
        {"/opt/Программы/строфики /min", {"/opt/Программы/строфики", "/min"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseExec(c.value), c.argv) << c.value;
    }
}

TEST(DesktopEntry, RejectsMalformedExecValues)
{
    // A lone %f is refused since dropping the code leaves no program. A backslash before the last
    // quote escapes it, so that argument never closes. A tab does not separate arguments as a
    // blank does.
    const std::string cases[] = {
        "",
        "    ",
        "%f",
        "\"unterminated",
        "strofiki \"unterminated /min",
        "\"a\"b",
        "a\"b\"",
        "\"a\\nb\"",
        "\"ends with backslash\\\"",
        "strofiki $HOME",
        "strofiki `id`",
        "a\\b",
        "strofiki 'single quoted'",
        "a;b",
        "a|b",
        "strofiki > log",
        "strofiki ~/x",
        "strofiki\t/min",
        "strofiki %",
        "strofiki %z",
        "strofiki \"100%\"",
    };
    for (const auto& value : cases) {
        EXPECT_FALSE(ParseExec(value).has_value()) << value;
    }
}

TEST(DesktopEntry, WritesAMinimalAutostartEntry)
{
    // The path's one backslash reaches the file as four: quoting makes it two, and the string
    // escapes double each of those. The dollar sign gets one backslash from quoting, which ends as
    // two.
    EXPECT_EQ(FormatAutostartEntry("/opt/a\\b $x/strofiki", "/min", "Strofiki for every day", "/opt/icon.png"),
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Strofiki for every day\n"
        "Exec=\"/opt/a\\\\\\\\b \\\\$x/strofiki\" /min\n"
        "Icon=/opt/icon.png\n");
    EXPECT_EQ(FormatAutostartEntry("/usr/bin/strofiki", "", "Strofiki", ""),
        "[Desktop Entry]\nType=Application\nName=Strofiki\nExec=/usr/bin/strofiki\n");

    // A name cannot smuggle in a key of its own.
    const auto entry
        = ParseDesktopEntry(FormatAutostartEntry("/usr/bin/strofiki", "", "x\nExec=evil\nHidden=true", ""));
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->exec, Argv{"/usr/bin/strofiki"});
    EXPECT_FALSE(entry->hidden);
}

TEST(DesktopEntry, ReadsTheDesktopEntryGroup)
{
    // Exec also stands in the groups before and after and under a language tag, so a reader that
    // ignored either would return the wrong command.
    const std::string file = "# written by hand\n"
                             "\n"
                             "[Other Group]\n"
                             "Exec=other\n"
                             "Hidden=true\n"
                             "[Desktop Entry]\r\n"
                             "  Type = Application\r\n"
                             "Exec[ru]=localised\n"
                             "Exec = \"/opt/my app/strofiki\"   /MIN  \n"
                             "Name=Strofiki\n"
                             "[Desktop Action x]\n"
                             "Exec=action\n";
    const auto entry = ParseDesktopEntry(file);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->exec, (Argv{"/opt/my app/strofiki", "/MIN"}));
    EXPECT_FALSE(entry->hidden);

    // The value is case-sensitive, a key with a language tag does not count, and the later of two
    // Hidden lines wins.
    const struct {
        std::string hidden;
        bool expected;
    } cases[] = {{"Hidden=true\n", true}, {"Hidden = true\n", true}, {"Hidden=false\n", false},
        {"Hidden=True\n", false}, {"Hidden[de]=true\n", false}, {"Hidden=true\nHidden=false\n", false}};
    for (const auto& c : cases) {
        const auto parsed = ParseDesktopEntry("[Desktop Entry]\nExec=strofiki\n" + c.hidden);
        ASSERT_TRUE(parsed.has_value()) << c.hidden;
        EXPECT_EQ(parsed->hidden, c.expected) << c.hidden;
    }
}

TEST(DesktopEntry, RejectsMalformedFiles)
{
    const std::string good = "[Desktop Entry]\nType=Application\nExec=strofiki\n";
    ASSERT_TRUE(ParseDesktopEntry(good).has_value());
    // The s suffix keeps the NUL byte, where a plain literal would end. The last case adds just a
    // comment, but one that takes the file past DesktopEntryMaxSize.
    const std::string cases[] = {
        "",
        "# only a comment\n",
        "Exec=strofiki\n",
        "Exec=strofiki\n[Desktop Entry]\nExec=strofiki\n",
        "[Desktop Entry]\nType=Application\n",
        "[Desktop Entry]\nExec[ru]=strofiki\n",
        "[Other]\nExec=strofiki\n",
        "[desktop entry]\nExec=strofiki\n",
        "[Desktop Entry\nExec=strofiki\n",
        good + "[Bad]Group]\n",
        good + "[Control\x01]\n",
        "[Desktop Entry]\nExec=\n",
        "[Desktop Entry]\nExec=\"unterminated\n",
        "[Desktop Entry]\nExec=strofiki $HOME\n",
        "[Desktop Entry]\nExec=strofiki\\x\n",
        "[Desktop Entry]\nExec=strofiki\\\n",
        "[Desktop Entry]\nExec=strofiki %z\n",
        "[Desktop Entry]\nExec=strofiki\nthis line is no key\n",
        "[Desktop Entry]\n=strofiki\nExec=strofiki\n",
        good + "X-Bytes=\0\n"s,
        good + "# " + std::string(DesktopEntryMaxSize, 'x') + "\n",
    };
    for (const auto& file : cases) {
        EXPECT_FALSE(ParseDesktopEntry(file).has_value()) << file.substr(0, 80);
    }
}

} // namespace
