/*
 * Exercises the settings store against real files in a temporary config home that gtest creates
 * anew for each test and deletes afterwards. Many tests write through one store, or plant raw
 * bytes with the fixture's helper, then build another store on the same home, so that the checked
 * value cannot come from the first object's memory. Reads pass a default unlike the planted value,
 * which shows whether an entry counted as missing. Two tests fork, because a memory limit and a
 * SIGKILL must hit a child process and not the test runner.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <new>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/settings_store.h"
#include "app/settings_table.h"

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    QString ConfigHome() const { return m_home.path(); }

    // Bypasses the store's own write checks, so a test can plant content the store would refuse to
    // write. The company folder must be made first, since QFile creates a file but not its
    // parents. WriteOnly truncates, so a second call replaces the earlier text, and the QFile
    // destructor flushes it before the caller opens a store.
    void WriteRawFile(const QByteArray& text) const
    {
        SettingsStore store(ConfigHome());
        ASSERT_TRUE(QDir().mkpath(store.CompanyFolder()));
        QFile file(store.FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir m_home;
};

TEST_F(SettingsStoreTest, AFirstRunReadsEveryDefault)
{
    const SettingsStore store(ConfigHome());
    // Walks the table itself, so a row added later is covered without a change here. An integer
    // row must hand back the caller's 4242, while a missing text reads as empty.
    for (const SettingRow& row : settings::Table) {
        SCOPED_TRACE(std::string(row.section) + "/" + std::string(row.entry));
        if (row.type == SettingType::Integer) {
            EXPECT_EQ(store.GetProfileInt(row.section, row.entry, 4242), 4242);
        } else {
            EXPECT_TRUE(store.GetProfileString(row.section, row.entry).isEmpty());
        }
    }
    // The colour is packed with 200 in the lowest byte, 200 in the second and 145 in the third:
    // 200 + 51200 + 9502720 = 9554120.
    EXPECT_EQ(settings::DefaultBackColor, 200 | (200 << 8) | (145 << 16));
    EXPECT_FALSE(QFile::exists(store.FilePath())) << "reading creates nothing";
}

TEST_F(SettingsStoreTest, ValuesSurviveARestartWithTheirTypes)
{
    {
        // The inner block destroys this store before the next one is built, which stands for the
        // end of one program run.
        SettingsStore store(ConfigHome());
        EXPECT_TRUE(store.WriteProfileInt("Main", "Cur Stih", 2537));
        // A negative number checks that the sign survives the text form; the path below does the
        // same for quotes, a blank and Cyrillic letters.
        EXPECT_TRUE(store.WriteProfileInt("Stih Wnd Settings", "Back Color", -1));
        EXPECT_TRUE(store.WriteProfileString("Main", "Btn Skin Path", QStringLiteral("/home/анна/\"skins\"/a b.bmp")));
        EXPECT_TRUE(store.WriteProfileString("Last find", "String0", QStringLiteral("люб")));
    }
    const SettingsStore store(ConfigHome());
    EXPECT_EQ(store.GetProfileInt("Main", "Cur Stih", 0), 2537);
    EXPECT_EQ(store.GetProfileInt("Stih Wnd Settings", "Back Color", 0), -1);
    EXPECT_EQ(store.GetProfileString("Main", "Btn Skin Path"), QStringLiteral("/home/анна/\"skins\"/a b.bmp"));
    EXPECT_EQ(store.GetProfileString("Last find", "String0"), QStringLiteral("люб"));
    EXPECT_EQ(store.GetProfileInt("Main", "Btn Skin Path", 7), 7) << "a text does not read as an integer";
    EXPECT_TRUE(store.GetProfileString("Main", "Cur Stih").isEmpty()) << "an integer does not read as a text";
}

TEST_F(SettingsStoreTest, RefusesWhatTheProgramDoesNotKeep)
{
    SettingsStore store(ConfigHome());
    // Four kinds of refusal follow: a type that differs from the entry's, a name unknown in its
    // section, a numbered entry beyond those kept, and a line break inside a text. None of them
    // may create the file as a side effect.
    EXPECT_FALSE(store.WriteProfileInt("Main", "Btn Skin Path", 1)) << "wrong type";
    EXPECT_FALSE(store.WriteProfileString("Main", "Cur Stih", QStringLiteral("1"))) << "wrong type";
    EXPECT_FALSE(store.WriteProfileInt("Main", "Unknown", 1));
    EXPECT_FALSE(store.WriteProfileString("Last find", "String4", QStringLiteral("x")));
    EXPECT_FALSE(store.WriteProfileString("Last find", "String0", QStringLiteral("a\nb"))) << "control character";
    EXPECT_FALSE(QFile::exists(store.FilePath()));
}

TEST_F(SettingsStoreTest, BadFilesReadAsMissingEntries)
{
    // The length is given because the first byte is zero; without it QByteArray would stop there
    // and hold nothing.
    const QByteArray garbage("\x00\xff\xfe[Main\n=\n\x01\x02 Cur Stih = x\n", 28);
    // The last two columns are what the reads must return, where -1 is the default passed in and
    // so means a missing entry. A damaged entry must not take its neighbour along: with the number
    // cut off after the quote, 12 is still read and only the topic falls back. 99999999999 exceeds
    // the 32-bit maximum of 2147483647, while -2147483648 is the lowest value that fits. It is
    // spelled -2147483647 - 1 because 2147483648 is no int literal.
    const struct {
        const char* name;
        QByteArray text;
        std::int32_t curStih;
        std::int32_t topic;
    } cases[] = {
        {"valid", "[Main]\nCur Stih = 12\nCurrent Topic = 5\n", 12, 5},
        {"garbage around entries", garbage + "\n[Main]\nCur Stih = 12\n" + garbage + "\nCurrent Topic = 5\n", 12, 5},
        {"truncated mid-entry", "[Main]\nCur Stih = 12\nCurrent Topic = 5", 12, 5},
        {"truncated mid-number", "[Main]\nCur Stih = 12\nCurrent Topic = \"", 12, -1},
        {"wrong types", "[Main]\nCur Stih = \"12\"\nCurrent Topic = 5.5\n", -1, -1},
        {"out of range", "[Main]\nCur Stih = 99999999999\nCurrent Topic = -2147483648\n", -1, -2147483647 - 1},
        {"binary only", garbage, -1, -1},
        {"empty", "", -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRawFile(c.text);
        const SettingsStore store(ConfigHome());
        EXPECT_EQ(store.GetProfileInt("Main", "Cur Stih", -1), c.curStih);
        EXPECT_EQ(store.GetProfileInt("Main", "Current Topic", -1), c.topic);
    }
}

TEST_F(SettingsStoreTest, AWriteKeepsTheOtherValidEntries)
{
    // The broken line sits between two valid entries of different sections, so the rewrite must
    // carry over what stands before it as well as what follows.
    WriteRawFile("[Main]\nCur Stih = 12\n\x01garbage\n[Stih Wnd Settings]\nText Color = 255\n");
    {
        SettingsStore store(ConfigHome());
        EXPECT_TRUE(store.WriteProfileInt("Main", "Auto Show", 1));
    }
    const SettingsStore store(ConfigHome());
    EXPECT_EQ(store.GetProfileInt("Main", "Cur Stih", -1), 12);
    EXPECT_EQ(store.GetProfileInt("Main", "Auto Show", -1), 1);
    EXPECT_EQ(store.GetProfileInt("Stih Wnd Settings", "Text Color", -1), 255);
}

TEST_F(SettingsStoreTest, AHugeFileIsNotRead)
{
    // Used only for its path. The store under test is built later, once the file has its final
    // size.
    SettingsStore probe(ConfigHome());
    WriteRawFile("[Main]\nCur Stih = 12\n");
    QFile file(probe.FilePath());
    ASSERT_TRUE(file.resize(SettingsStore::MaxFileSize + 1)); // sparse: no real 64 MB written
    SettingsStore store(ConfigHome());
    EXPECT_EQ(store.GetProfileInt("Main", "Cur Stih", -1), -1);
    // A write has to be refused too: replacing a file whose entries were not read would lose them.
    EXPECT_FALSE(store.WriteProfileInt("Main", "Cur Stih", 5));
    EXPECT_EQ(QFileInfo(store.FilePath()).size(), SettingsStore::MaxFileSize + 1) << "the file is not replaced";
}

TEST_F(SettingsStoreTest, WhatIsNoRegularFileIsNeitherOpenedNorReplaced)
{
    SettingsStore store(ConfigHome());
    ASSERT_TRUE(QDir().mkpath(store.CompanyFolder()));
    // Opening a FIFO for reading waits for a writer that never comes.
    ASSERT_EQ(::mkfifo(QFile::encodeName(store.FilePath()).constData(), 0600), 0);
    EXPECT_EQ(store.GetProfileInt("Main", "Cur Stih", -1), -1);
    EXPECT_FALSE(store.WriteProfileInt("Main", "Cur Stih", 5));
    EXPECT_FALSE(QFileInfo(store.FilePath()).isFile()) << "the FIFO is left in place";

    // The same two checks are repeated with a directory at the path, which cannot be replaced by a
    // file either.
    ASSERT_TRUE(QFile::remove(store.FilePath()));
    ASSERT_TRUE(QDir().mkdir(store.FilePath()));
    SettingsStore folderStore(ConfigHome());
    EXPECT_EQ(folderStore.GetProfileInt("Main", "Cur Stih", -1), -1);
    EXPECT_FALSE(folderStore.WriteProfileInt("Main", "Cur Stih", 5));
    EXPECT_TRUE(QFileInfo(store.FilePath()).isDir());
}

// The address space the process holds now, in bytes.
rlim_t AddressSpaceInUse()
{
    // Reads the first word of each line as the key and skips the rest, up to 4096 characters. The
    // kernel gives VmSize in units of 1024 bytes, so 10240 becomes 10485760. Returns 0 when the
    // line is not found, which the caller must treat as a failure.
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmSize:") {
            rlim_t kib = 0;
            status >> kib;
            return kib * 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

TEST_F(SettingsStoreTest, ASmallFileIsReadWithinSmallMemory)
{
    WriteRawFile("[Main]\nCur Stih = 12\n");
    // The limit is set in a child because it would otherwise stay in force for the tests that
    // follow. The exit code carries the result: 0 for the right value, 1 for a wrong one, 2 when
    // the limit could not be set, 3 when memory ran out.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Far less than the largest file the store accepts.
        constexpr rlim_t kHeadroom = rlim_t{16} * 1024 * 1024;
        // The limit counts the whole address space, so the headroom is added to what the process
        // already holds. With a usage of 0 the sum equals the headroom alone, which is how the
        // next line notices that the usage could not be read.
        const rlimit limit{AddressSpaceInUse() + kHeadroom, RLIM_INFINITY};
        if (limit.rlim_cur == kHeadroom || ::setrlimit(RLIMIT_AS, &limit) != 0) {
            ::_exit(2);
        }
        // The child leaves through _exit on these paths, so no destructor of the copied fixture
        // runs; that of m_home would delete the folder the parent still uses.
        try {
            const SettingsStore store(ConfigHome());
            ::_exit(store.GetProfileInt("Main", "Cur Stih", -1) == 12 ? 0 : 1);
        } catch (const std::bad_alloc&) {
            ::_exit(3);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code has meaning only after a normal exit, so a death by signal is sorted out
    // first.
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
    EXPECT_NE(WEXITSTATUS(status), 3) << "the read ran out of memory";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(SettingsStoreTest, AWriteGroupReachesTheFileAllAtOnce)
{
    SettingsStore store(ConfigHome());
    {
        // The group holds writes back for as long as it lives. Its end at the closing brace must
        // put both values in the file, so the reading store is created after the block.
        SettingsWriteGroup group(store);
        EXPECT_TRUE(store.WriteProfileInt("Main", "Current Topic", 40));
        EXPECT_TRUE(store.WriteProfileInt("Main", "Cur Stih", 2536));
        EXPECT_FALSE(QFile::exists(store.FilePath())) << "nothing written while the group is open";
    }
    const SettingsStore reread(ConfigHome());
    EXPECT_EQ(reread.GetProfileInt("Main", "Current Topic", -1), 40);
    EXPECT_EQ(reread.GetProfileInt("Main", "Cur Stih", -1), 2536);
}

TEST_F(SettingsStoreTest, TheSelectionEntriesAreIntegersOfTheTable)
{
    using namespace main_settings;
    // Guards against a misspelt constant: an entry name that is not in the table gives a null row.
    for (const std::string_view entry : {CurrentVerse, RandomOrder, CurrentTopic, AutoShow, AutoShowMinutes}) {
        const SettingRow* row = settings::FindSetting(Section, entry);
        ASSERT_NE(row, nullptr) << entry;
        EXPECT_EQ(row->type, SettingType::Integer) << entry;
    }
}

TEST_F(SettingsStoreTest, AnUnwritableFolderKeepsTheProgramGoing)
{
    // A plain file where the company folder should be: nothing can be written there.
    QFile blocker(ConfigHome() + QStringLiteral("/Orvel Soft"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore store(ConfigHome());
    // The result reports the failed save, yet the value stays in memory, as the next read shows.
    EXPECT_FALSE(store.WriteProfileInt("Main", "Cur Stih", 3));
    EXPECT_EQ(store.GetProfileInt("Main", "Cur Stih", 0), 3) << "the run goes on with what it holds";
}

TEST_F(SettingsStoreTest, RemovalDeletesOnlyTheProductAndAnEmptyCompanyFolder)
{
    SettingsStore store(ConfigHome());
    ASSERT_TRUE(store.WriteProfileInt("Main", "Cur Stih", 3));
    QFile other(store.CompanyFolder() + QStringLiteral("/Other.conf"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    store.RemoveRegistryInfo();
    EXPECT_FALSE(QFile::exists(store.FilePath()));
    EXPECT_TRUE(QFile::exists(other.fileName())) << "another product's file stays, and with it the folder";
    // Removal must clear the values in memory as well as the file, or this read would still give
    // 3.
    EXPECT_EQ(store.GetProfileInt("Main", "Cur Stih", -1), -1);

    ASSERT_TRUE(other.remove());
    ASSERT_TRUE(store.WriteProfileInt("Main", "Cur Stih", 3));
    store.RemoveRegistryInfo();
    EXPECT_FALSE(QDir(store.CompanyFolder()).exists());
    EXPECT_TRUE(QDir(ConfigHome()).exists());
}

TEST_F(SettingsStoreTest, AKillDuringWritesLeavesAReadableFile)
{
    // Puts a valid file in place first, so a child killed before its first write still leaves 0 to
    // read.
    SettingsStore(ConfigHome()).WriteProfileInt("Main", "Cur Stih", 0);
    // The delay grows from 2000 to 15300 microseconds over the 20 rounds, so the kills land at
    // different moments of the write cycle.
    for (int round = 0; round < 20; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SettingsStore store(ConfigHome());
            // Runs until killed and never returns into gtest. The value goes from 1 to 2537 and
            // wraps, since 2537 % 2537 + 1 is 1, which gives the range checked after each kill.
            for (std::int32_t value = 1;; value = value % 2537 + 1) {
                store.WriteProfileInt("Main", "Cur Stih", value);
                store.WriteProfileString("Last find", "String0", QString::number(value));
            }
        }
        ::usleep(static_cast<useconds_t>(2000 + round * 700));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const SettingsStore store(ConfigHome());
        const std::int32_t value = store.GetProfileInt("Main", "Cur Stih", -1);
        EXPECT_TRUE(value >= 0 && value <= 2537) << "round " << round << ": " << value;
    }
    const QStringList leftovers = QDir(SettingsStore(ConfigHome()).CompanyFolder()).entryList(QDir::Files);
    EXPECT_EQ(leftovers, QStringList{QStringLiteral("Strofiki.conf")}) << "no half-written files left behind";
}

} // namespace
