/*
 * Exercises Autostart on real files in a temporary folder that stands in for the configuration
 * home. Make() builds the object under test and collects its messages in m_messages, WriteEntry()
 * plants a raw desktop entry, and ReadFlags() returns what the object makes of the entry on disk.
 * The tests cover round trips, entries written by others, deletion, failures and a missing
 * configuration home.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/autostart.h"

namespace {

const QString kName = QStringLiteral("Strofiki for every day");

// GoogleTest builds a new fixture for each test, so each starts with an empty folder and no
// messages.
class AutostartTest : public ::testing::Test {
protected:
    Autostart Make(const QString& programPath)
    {
        // The callback captures the fixture, so the returned object must not outlive the test.
        return Autostart(m_home.path(), programPath, [this](const QString& text) { m_messages << text; });
    }
    QString EntryPath() const
    {
        return m_home.path() + QStringLiteral("/autostart/") + kName + QStringLiteral(".desktop");
    }
    void WriteEntry(const QByteArray& text) const
    {
        // QFile does not create missing folders, so the folder has to exist before the entry is
        // opened.
        QDir().mkpath(m_home.path() + QStringLiteral("/autostart"));
        QFile file(EntryPath());
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    std::pair<std::int32_t, std::int32_t> ReadFlags(const Autostart& autostart) const
    {
        // Both start at 0, so a read that leaves them untouched shows as {0, 0}.
        std::int32_t on = 0;
        std::int32_t minimized = 0;
        autostart.ReadAutostartState(kName, on, minimized);
        return {on, minimized};
    }

    QTemporaryDir m_home;
    QStringList m_messages;
};

TEST_F(AutostartTest, HostileProgramPathsRoundTrip)
{
    // Several of these characters have a meaning in a desktop entry's Exec line: spaces separate
    // arguments, quotes, backquotes, dollar signs and backslashes need escaping, and a percent
    // sign starts field codes such as %f.
    const QString paths[] = {
        QStringLiteral("/usr/bin/strofiki"),
        QStringLiteral("/home/a b/My Programs/strofiki"),
        QStringLiteral("/opt/$HOME/`touch pwned`/strofiki"),
        QStringLiteral("/opt/quote\"d/it's/strofiki"),
        QStringLiteral("/opt/back\\slash\\/100%/%f/strofiki"),
        QStringLiteral("/opt/;|&<>*?#~()/strofiki"),
        QStringLiteral("/home/анна/Строфики/strofiki"),
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        Autostart autostart = Make(path);
        // The second round writes over the first round's entry, so the flags must go from {1, 0}
        // to {1, 1}.
        for (const QString& arguments : {QString(), QStringLiteral("/min")}) {
            ASSERT_TRUE(autostart.WriteStartupShortcut(kName, arguments));
            QString target;
            QString read;
            ASSERT_TRUE(autostart.ReadShortcut(EntryPath(), target, read));
            EXPECT_EQ(target, path);
            EXPECT_EQ(read, arguments);
            EXPECT_EQ(ReadFlags(autostart), std::make_pair(1, arguments.isEmpty() ? 0 : 1));
        }
    }
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(AutostartTest, ExistingEntriesAsFound)
{
    // Flags are {on, minimized}. The first case expects {1, 1} for another program and an
    // upper-case /MIN, so neither the target nor the letter case may matter when reading.
    const struct {
        const char* name;
        QByteArray text;
        std::pair<std::int32_t, std::int32_t> flags;
    } cases[] = {
        {"other program, /MIN", "[Desktop Entry]\nType=Application\nExec=/usr/bin/other /MIN\n", {1, 1}},
        {"no arguments", "[Desktop Entry]\nType=Application\nExec=/usr/bin/strofiki\n", {1, 0}},
        {"hidden", "[Desktop Entry]\nType=Application\nExec=/usr/bin/strofiki\nHidden=true\n", {0, 0}},
        {"no Exec", "[Desktop Entry]\nType=Application\n", {0, 0}},
        {"not an entry",
            "\x7f"
            "ELF\x02\x01garbage",
            {0, 0}},
        {"broken quoting", "[Desktop Entry]\nExec=\"/usr/bin/strofiki\n", {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening with WriteOnly truncates the file, so nothing of the previous case remains.
        WriteEntry(c.text);
        EXPECT_EQ(ReadFlags(Make(QStringLiteral("/usr/bin/strofiki"))), c.flags);
    }
    QFile::remove(EntryPath());
    EXPECT_EQ(ReadFlags(Make(QStringLiteral("/usr/bin/strofiki"))), std::make_pair(0, 0)) << "no entry";
}

TEST_F(AutostartTest, DeleteRemovesTheEntryOnly)
{
    Autostart autostart = Make(QStringLiteral("/usr/bin/strofiki"));
    ASSERT_TRUE(autostart.WriteStartupShortcut(kName, QString()));
    // A neighbour in the same folder shows that deletion goes by entry name and does not clear the
    // folder.
    QFile other(m_home.path() + QStringLiteral("/autostart/other.desktop"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    autostart.DeleteStartupShortcut(kName);
    autostart.DeleteStartupShortcut(kName); // a missing entry is not an error
    EXPECT_FALSE(QFile::exists(EntryPath()));
    EXPECT_TRUE(other.exists());
}

TEST_F(AutostartTest, FailuresAreReportedWithTheirMessages)
{
    Autostart noProgram = Make(QString());
    EXPECT_FALSE(noProgram.WriteStartupShortcut(kName, QString()));
    EXPECT_EQ(m_messages, QStringList{QStringLiteral("SetPath failed!")});
    EXPECT_FALSE(QFile::exists(EntryPath()));

    // Both objects report into the same list, so it is emptied before each step to compare that
    // step's messages alone.
    m_messages.clear();
    Autostart autostart = Make(QStringLiteral("/usr/bin/strofiki"));
    // The line break gets the arguments refused, yet the call still returns true: only the message
    // tells the caller of the loss.
    EXPECT_TRUE(autostart.WriteStartupShortcut(kName, QStringLiteral("/min\n--verse 1")));
    EXPECT_EQ(m_messages, QStringList{QStringLiteral("SetArguments failed!")});
    EXPECT_EQ(ReadFlags(autostart), std::make_pair(1, 0)) << "written without the refused arguments";

    m_messages.clear();
    // The entry goes first because rmdir() removes only an empty folder. A plain file then takes
    // the folder's name, so the folder cannot be created and saving has to fail.
    QFile::remove(EntryPath());
    QDir(m_home.path()).rmdir(QStringLiteral("autostart"));
    QFile blocker(m_home.path() + QStringLiteral("/autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(autostart.WriteStartupShortcut(kName, QString()));
    EXPECT_EQ(m_messages, QStringList{QStringLiteral("Save failed!")});
}

TEST_F(AutostartTest, WithoutAConfigHomeNothingHappens)
{
    // Built by hand because Make() passes the temporary folder, while this test needs an empty
    // path.
    Autostart autostart(
        QString(), QStringLiteral("/usr/bin/strofiki"), [this](const QString& text) { m_messages << text; });
    QString folder;
    EXPECT_FALSE(autostart.GetStartupFolder(folder));
    EXPECT_FALSE(autostart.WriteStartupShortcut(kName, QString()));
    std::int32_t on = 0;
    std::int32_t minimized = 0;
    EXPECT_EQ(autostart.ReadAutostartState(kName, on, minimized), 0);
    // Unlike the failures above, a missing configuration home is expected to stay silent.
    EXPECT_TRUE(m_messages.isEmpty());
}

} // namespace
