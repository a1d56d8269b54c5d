/*
 * Runs the application object through its start and exit with real settings, autostart and
 * instance objects on temporary folders. Messages and window creation go to callbacks that only
 * record them, so no window is needed. InitInstance comes first and decides whether the run goes
 * on; ExitInstance then brings the autostart entry in line with the flags. Tests look at the
 * recorded calls and at the files left on disk.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/autostart.h"
#include "app/command_line.h"
#include "app/settings_store.h"
#include "app/single_instance.h"
#include "app/verse_app.h"

namespace {

class VerseAppTest : public ::testing::Test {
protected:
    VerseAppTest()
        : m_settings(m_home.path()), m_autostart(m_home.path(), QStringLiteral("/usr/bin/strofiki"),
                                         [this](const QString& text) { m_messages << text; }),
          m_instance(m_runtime.path())
    {
    }

    // The app gets pointers to the fixture's members and callbacks that capture the fixture, so it
    // must not outlive the test. The window callback returns true to report success.
    CVerseApp MakeApp()
    {
        return CVerseApp({&m_instance, &m_settings, &m_autostart, [this](const QString& text) { m_messages << text; },
            [this](const QString& title, bool hidden) {
                m_windowTitles << title;
                m_bHidden = hidden;
                return true;
            }});
    }
    QString EntryPath() const { return m_home.path() + QStringLiteral("/autostart/Strofiki for every day.desktop"); }

    // The folders are declared before the objects that take their paths, because members are built
    // in this order. The recorders come after m_autostart, so its message callback may run only
    // once the fixture is complete.
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
    SettingsStore m_settings;
    Autostart m_autostart;
    SingleInstance m_instance;
    QStringList m_messages;
    QStringList m_windowTitles;
    bool m_bHidden = false;
};

TEST_F(VerseAppTest, RemoveSwitchClearsEverythingAndEnds)
{
    // The switch is matched by substring and without regard to case, so "/update" counts as "/u".
    // The last case is split into two arguments to show that the position does not matter.
    for (const char* argument : {"/u", "/U", "/update", "/min /u"}) {
        SCOPED_TRACE(argument);
        // Each round removes both the settings and the entry, so they are made anew.
        ASSERT_TRUE(m_settings.WriteProfileInt("Main", "Cur Stih", 5));
        ASSERT_TRUE(m_autostart.WriteStartupShortcut(ShortcutName, QString()));
        m_messages.clear();
        CVerseApp app = MakeApp();
        EXPECT_FALSE(app.InitInstance(QString::fromUtf8(argument).split(u' ')));
        // Leaving after the removal must not write the entry or the settings back.
        app.ExitInstance();
        EXPECT_FALSE(QFile::exists(m_settings.FilePath()));
        EXPECT_FALSE(QFile::exists(EntryPath()));
        EXPECT_EQ(m_messages, QStringList{QStringLiteral("Информация о программе из реестра удалена.")});
        EXPECT_TRUE(m_windowTitles.isEmpty()) << "no window opens";
    }
}

TEST_F(VerseAppTest, ASecondCopyTouchesNothing)
{
    ASSERT_TRUE(m_settings.WriteProfileInt("Main", "Cur Stih", 5));
    ASSERT_TRUE(m_autostart.WriteStartupShortcut(ShortcutName, QStringLiteral("/min")));
    ASSERT_EQ(m_instance.ActivateRunningInstance(), 0); // the copy that runs

    SingleInstance secondCopy(m_runtime.path());
    CVerseApp app({&secondCopy, &m_settings, &m_autostart, [this](const QString& text) { m_messages << text; },
        [this](const QString& title, bool) {
            m_windowTitles << title;
            return true;
        }});
    EXPECT_FALSE(app.InitInstance({QStringLiteral("/u")}));
    // In a first copy a cleared flag makes the exit delete the entry; here it must have no effect.
    app.m_bAutostart = 0;
    app.ExitInstance();
    EXPECT_TRUE(m_windowTitles.isEmpty());
    EXPECT_TRUE(m_messages.isEmpty()) << "not even /u runs";
    // A fresh store reads the value from the file, not from what m_settings holds.
    EXPECT_EQ(SettingsStore(m_home.path()).GetProfileInt("Main", "Cur Stih", -1), 5);
    EXPECT_TRUE(QFile::exists(EntryPath())) << "the entry stays as it was";
}

TEST_F(VerseAppTest, OnlyTheArgumentsAreSearched)
{
    EXPECT_FALSE(ArgumentsContain({}, QStringLiteral("/u")));
    EXPECT_FALSE(ArgumentsContain({QStringLiteral("--verse"), QStringLiteral("1")}, QStringLiteral("/u")));
    EXPECT_TRUE(ArgumentsContain({QStringLiteral("/MIN")}, QStringLiteral("/min")));
    // A match inside a longer word counts, whatever stands before it.
    EXPECT_TRUE(ArgumentsContain({QStringLiteral("x/Minimal")}, QStringLiteral("/min")));
}

TEST_F(VerseAppTest, StartCreatesTheVerseWindowHiddenWithMin)
{
    for (const bool hidden : {false, true}) {
        m_windowTitles.clear();
        CVerseApp app = MakeApp();
        EXPECT_TRUE(app.InitInstance(hidden ? QStringList{QStringLiteral("/Min")} : QStringList{}));
        EXPECT_EQ(m_windowTitles, QStringList{QStringLiteral("Strofiki Forever !!!")});
        EXPECT_EQ(m_bHidden, hidden);
        app.ExitInstance();
    }
}

TEST_F(VerseAppTest, ExitBringsTheEntryInLineWithTheFlags)
{
    ASSERT_TRUE(m_autostart.WriteStartupShortcut(ShortcutName, QStringLiteral("/MIN")));
    {
        CVerseApp app = MakeApp();
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_EQ(app.m_bAutostart, 1) << "read from the entry";
        EXPECT_EQ(app.m_bStartMinimized, 1);
        // Only this flag changes, so the exit has to rewrite the entry with empty arguments rather
        // than delete it.
        app.m_bStartMinimized = 0;
        app.ExitInstance();
        QString target;
        QString arguments;
        ASSERT_TRUE(m_autostart.ReadShortcut(EntryPath(), target, arguments));
        EXPECT_TRUE(arguments.isEmpty()) << "written anew without /min";
    }
    // m_instance already claimed the first runtime folder in this process, so the second run needs
    // its own to count as first. The folder must exist before InitInstance uses it.
    SingleInstance secondRun(m_runtime.path() + QStringLiteral("/again"));
    QDir().mkpath(m_runtime.path() + QStringLiteral("/again"));
    CVerseApp app(
        {&secondRun, &m_settings, &m_autostart, [](const QString&) {}, [](const QString&, bool) { return true; }});
    ASSERT_TRUE(app.InitInstance({}));
    app.m_bAutostart = 0;
    app.ExitInstance();
    EXPECT_FALSE(QFile::exists(EntryPath()));
}

} // namespace
