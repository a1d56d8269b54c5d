// The real program on the offscreen platform: killed at random moments, ended
// by the session's signals, and started over folders it cannot use and files
// it should not trust.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/verse_store.h"
#include "formats/desktop_entry.h"
#include "formats/settings_document.h"

namespace {

using Clock = std::chrono::steady_clock;

// An upper limit for starting, coming up and ending. The waits return as soon as the event
// happens, so the full ten seconds pass only when something has gone wrong.
constexpr int kWaitMs = 10000;
// How long a started program must keep running to count as having stayed up.
constexpr int kStayUpMs = 300;
// A stored place for the verse window: no first-run dialogs.
constexpr std::string_view kVersePlace = "0,1,-1,-1,-1,-1,0,80,300,200";

// A file that cannot be opened reads as empty text, so a missing settings file shows up as a
// failed comparison in the test that expected contents.
std::string ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    // The length is passed on explicitly because the garbage files may hold zero bytes, which
    // would otherwise cut the text short.
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Written as the program writes: a whole new file renamed over the old one.
bool WriteWhole(const QString& path, std::string_view text)
{
    // QSaveFile does not make missing folders, and a new sandbox has no settings folder yet.
    if (!QDir().mkpath(QFileInfo(path).path())) {
        return false;
    }
    QSaveFile file(path);
    // The steps stop at the first failure. After a short write commit is not reached, and the
    // destructor discards the temporary file, leaving the old file as it was.
    return file.open(QIODevice::WriteOnly)
        && file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size())
        && file.commit();
}

// Permission bits do not hold back a process whose effective user is root. StartProgram asks this
// to decide whether the program has to be started with fewer capabilities.
bool CanWriteAnywhere() { return ::geteuid() == 0; }

// A private HOME, runtime folder and temp folder for one program (or one after another).
class Sandbox {
public:
    Sandbox()
    {
        QDir().mkpath(Home());
        QDir().mkpath(Temp());
        QDir().mkpath(Runtime());
        // Owner-only access is what Qt expects of XDG_RUNTIME_DIR; a folder open to others would
        // bring in a different condition from the one being tested.
        QFile::setPermissions(Runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The constructor has no way to report a failure, so each test asserts this before it uses the
    // paths.
    bool IsValid() const { return m_root.isValid() && QFileInfo(Runtime()).isDir(); }
    QString Path(const QString& name) const { return m_root.filePath(name); }
    QString Home() const { return Path(QStringLiteral("home")); }
    QString Runtime() const { return Path(QStringLiteral("runtime")); }
    QString Temp() const { return Path(QStringLiteral("tmp")); }
    QString ConfigHome() const { return Home() + QStringLiteral("/.config"); }
    QString SettingsFolder() const { return ConfigHome() + QStringLiteral("/Orvel Soft"); }
    QString SettingsFile() const { return SettingsFolder() + QStringLiteral("/Strofiki.conf"); }
    QString AutostartEntry() const
    {
        return ConfigHome() + QStringLiteral("/autostart/Strofiki for every day.desktop");
    }

    // Nothing of the developer's session: no display, no session bus, no settings.
    QProcessEnvironment Environment() const
    {
        // Starts from the surrounding environment so that things like PATH, needed to find
        // setpriv, stay available; what ties the run to the developer's session is then taken out
        // or replaced.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With the XDG folder variables gone their defaults below HOME apply, which is why
        // ConfigHome can be given as home/.config.
        for (const char* name :
            {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "SESSION_MANAGER"}) {
            environment.remove(QString::fromLatin1(name));
        }
        environment.insert(QStringLiteral("HOME"), Home());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime());
        environment.insert(QStringLiteral("TMPDIR"), Temp());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Points to a socket that the sandbox does not create. Merely removing the variable would
        // let a D-Bus library look for a session bus in other ways.
        environment.insert(
            QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + Path(QStringLiteral("no-bus")));
        return environment;
    }

private:
    // Deletes the whole tree when the sandbox goes out of scope. That needs write permission on
    // the folders inside, so a test that takes it away has to give it back first.
    QTemporaryDir m_root;
};

// A settings file with the verse window's place and whatever else is given.
std::string SettingsWith(const std::function<void(SettingsDocument&)>& fill)
{
    SettingsDocument document;
    document.SetString("Stih Wnd Settings", "WindowPos", kVersePlace);
    fill(document);
    // The text comes from the same SettingsDocument code that IsStoreOver uses to check a stored
    // file, so both sides of a comparison are in one format.
    return document.Serialize();
}

// Root writes through any permission; without these capabilities it meets
// read-only folders as everyone else does.
const QStringList kHonourPermissions
    = {QStringLiteral("--bounding-set=-dac_override,-dac_read_search,-fowner"), QStringLiteral("--")};

// The caller owns the process, and destroying a QProcess kills a program that is still running, so
// an assertion that leaves a test early does not leave one behind. A failed start is not reported
// here; it surfaces in the wait for the signal handler.
std::unique_ptr<QProcess> StartProgram(const QProcessEnvironment& environment, bool bHonourPermissions = false)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    // The output is not read by the tests, so it goes to the null device instead of collecting in
    // pipes.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    if (bHonourPermissions && CanWriteAnywhere()) {
        // setpriv replaces itself with the program, so the process id stays the same and later
        // signals reach the program itself. Capabilities missing from the bounding set are not
        // regained when root executes it.
        process->start(QStringLiteral("setpriv"), kHonourPermissions + QStringList{QStringLiteral(STROFIKI_PROGRAM)});
    } else {
        process->start(QStringLiteral(STROFIKI_PROGRAM), {});
    }
    process->waitForStarted(kWaitMs);
    return process;
}

pid_t PidOf(const QProcess& process) { return static_cast<pid_t>(process.processId()); }

// Whether the process catches SIGTERM: from then on the signal ends the run the
// orderly way, once the windows are up.
bool CatchesTerminate(pid_t pid)
{
    // The SigCgt line holds a hexadecimal mask of caught signals in which signal n has bit n - 1.
    // SIGTERM is 15, so its bit is 14, or 0x4000. A process that is already gone has no status
    // file and counts as not catching.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray prefix("SigCgt:");
    // An empty result means the end of the file, since a blank line would still carry its '\n'.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith(prefix)) {
            const qulonglong mask = line.mid(prefix.size()).trimmed().toULongLong(nullptr, 16);
            return (mask & (qulonglong{1} << (SIGTERM - 1))) != 0;
        }
    }
    return false;
}

bool WaitUntilCatchingTerminate(const QProcess& process)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(kWaitMs);
    while (process.state() == QProcess::Running && Clock::now() < deadline) {
        if (CatchesTerminate(PidOf(process))) {
            return true;
        }
        // Nothing announces that the handler is in place, so it is polled for. The short step also
        // keeps the start time measured by the kill test close to the real one.
        QThread::msleep(2);
    }
    return false;
}

// Started, caught up to its event loop and still running a moment later.
::testing::AssertionResult StaysUp(QProcess& process)
{
    if (!WaitUntilCatchingTerminate(process)) {
        return ::testing::AssertionFailure() << "the program did not come up";
    }
    // Finishing is the failure here: the wait is expected to time out after 300 ms with the
    // program still running.
    if (process.waitForFinished(kStayUpMs)) {
        return ::testing::AssertionFailure() << "the program ended by itself with " << process.exitCode();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult EndsCleanlyOn(QProcess& process, int signalNumber)
{
    ::kill(PidOf(process), signalNumber);
    // A program that ignores the signal is killed and waited for, so that it cannot go on writing
    // into the sandbox while the test continues.
    if (!process.waitForFinished(kWaitMs)) {
        process.kill();
        process.waitForFinished(kWaitMs);
        return ::testing::AssertionFailure() << "the program did not end on signal " << signalNumber;
    }
    // Both conditions are needed. A handled signal ends in an ordinary exit with code 0, while one
    // that strikes without a handler counts as a crash exit, with the signal's number as the exit
    // code.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return ::testing::AssertionFailure() << "the program ended with " << process.exitCode()
                                             << (process.exitStatus() == QProcess::CrashExit ? " (a signal)" : "");
    }
    return ::testing::AssertionSuccess();
}

// Starts the program, lets it run and ends it with SIGTERM, as a session's end would.
::testing::AssertionResult RunsAndEndsCleanly(const QProcessEnvironment& environment, bool bHonourPermissions = false)
{
    const auto process = StartProgram(environment, bHonourPermissions);
    // The failed result is kept and returned after the clean-up, so the test reports why the
    // program did not stay up.
    if (::testing::AssertionResult up = StaysUp(*process); !up) {
        process->kill();
        process->waitForFinished(kWaitMs);
        return up;
    }
    return EndsCleanlyOn(*process, SIGTERM);
}

// A missing entry gives an empty optional, which differs from 0, so a comparison with 0 also
// proves that the entry was stored.
std::optional<std::int32_t> IntOf(const std::string& text, std::string_view section, std::string_view entry)
{
    return SettingsDocument::Parse(text).GetInt(section, entry);
}

// The lines of a stored file.
std::vector<std::string_view> Lines(std::string_view text)
{
    // The views point into the caller's text, which must outlive them.
    std::vector<std::string_view> lines;
    for (std::size_t pos = 0; pos < text.size();) {
        // Without a further '\n' the end is the end of the text: "a\nb" gives "a" and "b". A final
        // '\n' does not add an empty line, so "a\n" gives just "a".
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return lines;
}

// Whether `after` is a whole file stored by the program over `before`: the same
// entries in the same order, with the verse corrected to the topic's first and
// the verse window's size (not its place) free to follow the verse shown.
::testing::AssertionResult IsStoreOver(const std::string& before, const std::string& after, TopicIndex topic)
{
    // Reading the file and writing it again must reproduce it byte for byte, which rules out
    // damaged lines and foreign formatting before the entries are compared.
    if (SettingsDocument::Parse(after).Serialize() != after) {
        return ::testing::AssertionFailure() << "not a file the program writes:\n" << after.substr(0, 2000);
    }
    const std::vector<std::string_view> old = Lines(before);
    const std::vector<std::string_view> now = Lines(after);
    // Must come before the loop, which uses one index for both lists.
    if (old.size() != now.size()) {
        return ::testing::AssertionFailure() << now.size() << " lines instead of " << old.size();
    }
    // For topic 40, whose first verse is 2534, the expected line is "Cur Stih = 2534".
    const std::string corrected = "Cur Stih = " + std::to_string(TopicTable[topic].first);
    std::string_view section;
    for (std::size_t i = 0; i < old.size(); ++i) {
        if (old[i].starts_with('[')) {
            section = old[i];
        }
        // The tests store -1 on purpose, as a verse outside the topic. Finding it replaced by the
        // topic's first verse shows that this run wrote the file and not an earlier one.
        if (old[i] == "Cur Stih = -1") {
            if (now[i] != corrected) {
                return ::testing::AssertionFailure() << now[i] << " instead of " << corrected;
            }
        } else if (section == "[Stih Wnd Settings]" && old[i].starts_with("WindowPos = ")) {
            // Flags, show command, the two positions, left and top: eight numbers.
            const auto place = [](std::string_view line) {
                std::size_t commas = 0;
                std::size_t end = 0;
                while (end < line.size() && commas < 8) {
                    if (line[end++] == ',') {
                        ++commas;
                    }
                }
                // Everything through the eighth comma: for "0,1,-1,-1,-1,-1,0,80,300,200" the
                // comparison covers up to "0,80," and leaves out 300 and 200. A line with fewer
                // commas is compared whole.
                return line.substr(0, end);
            };
            if (place(now[i]) != place(old[i])) {
                return ::testing::AssertionFailure() << now[i] << " moved from " << old[i];
            }
        } else if (now[i] != old[i]) {
            return ::testing::AssertionFailure() << "line " << i << ": " << now[i] << " instead of " << old[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// Files beside the settings file: writes that a kill cut short.
QStringList Leftovers(const Sandbox& sandbox)
{
    // Hidden and system entries are listed too, so that an oddly named or special file is not
    // overlooked.
    QStringList names = QDir(sandbox.SettingsFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(QStringLiteral("Strofiki.conf"));
    return names;
}

// Each of the 200 cycles writes a known settings file, starts the program, sends SIGTERM after one
// random delay and SIGKILL after another. Afterwards the file must be either the old one, byte for
// byte, or a complete new store; anything between the two fails.
TEST(ProgramFaults, KillsAtRandomMomentsLeaveTheOldOrTheNewSettings)
{
    Sandbox sandbox;
    ASSERT_TRUE(sandbox.IsValid());
    const QProcessEnvironment environment = sandbox.Environment();
    // Entries the program keeps without knowing them make every store a
    // larger write, so that more kills land inside one.
    ASSERT_TRUE(WriteWhole(sandbox.SettingsFile(), SettingsWith([](SettingsDocument& document) {
        // The values alone come to 20000 times 40 characters, or 800,000 bytes for each store.
        for (int i = 0; i < 20000; ++i) {
            document.SetString("Kept", "Entry " + std::to_string(i), "a line of forty characters, kept as is..");
        }
    })));

    // A first run stores every entry and shows how long starting and ending take here.
    const auto first = StartProgram(environment);
    const auto started = Clock::now();
    ASSERT_TRUE(WaitUntilCatchingTerminate(*first));
    const auto ready = Clock::now();
    ASSERT_TRUE(EndsCleanlyOn(*first, SIGTERM));
    const auto ended = Clock::now();
    const auto startMs = std::chrono::duration_cast<std::chrono::milliseconds>(ready - started).count();
    const auto endMs = std::chrono::duration_cast<std::chrono::milliseconds>(ended - ready).count();
    SettingsDocument document = SettingsDocument::Parse(ReadAll(sandbox.SettingsFile()));
    // The prepared file had no such entry, so finding it shows that the run stored its settings.
    // The document read back now holds what a store adds, so that later stores keep the number of
    // lines, as IsStoreOver requires.
    ASSERT_TRUE(document.GetString("Tool Wnd Settings", "WindowPos").has_value());

    std::mt19937 random(20240611); // the same moments on every run
    // From at once to twice the measured start time, so the signal can arrive before the handler
    // exists, during the start or in a settled run.
    std::uniform_int_distribution<int> terminateAfterMs(0, static_cast<int>(2 * startMs));
    // Reaches half as long again as a normal ending. If that takes 100 ms, the kill comes 0 to 150
    // ms after SIGTERM, so about two in three should fall before the program would have finished.
    std::uniform_int_distribution<int> killAfterMs(0, static_cast<int>(endMs + endMs / 2));
    // Steps from 1 to TopicCount - 1 are never a multiple of the count, so the sum below, taken
    // modulo TopicCount, cannot land on the same topic again.
    std::uniform_int_distribution<TopicIndex> nextTopic(1, TopicCount - 1);
    TopicIndex topic = 0;
    int nKeptOld = 0;
    int nStoredNew = 0;
    for (int cycle = 0; cycle < 200; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        // Another topic with a verse outside it: the program corrects the
        // verse, so each store differs from the file before it and from the
        // store before it.
        topic = (topic + nextTopic(random)) % TopicCount;
        document.SetInt("Main", "Current Topic", topic);
        document.SetInt("Main", "Cur Stih", -1);
        const std::string before = document.Serialize();
        ASSERT_TRUE(WriteWhole(sandbox.SettingsFile(), before));
        // Taken after the settings file is written and before the program starts, so these are
        // remains of earlier cycles, not of the coming run.
        const QStringList leftoversBefore = Leftovers(sandbox);

        const auto process = StartProgram(environment);
        QThread::msleep(static_cast<unsigned long>(terminateAfterMs(random)));
        ::kill(PidOf(*process), SIGTERM);
        QThread::msleep(static_cast<unsigned long>(killAfterMs(random)));
        ::kill(PidOf(*process), SIGKILL);
        ASSERT_TRUE(process->waitForFinished(kWaitMs));
        // Tells a run that finished its ending before the kill from one that a signal cut off.
        const bool bEndedItself = process->exitStatus() == QProcess::NormalExit;
        if (bEndedItself) {
            EXPECT_EQ(process->exitCode(), 0);
        } else {
            // SIGTERM before its handler was in place, or the kill.
            EXPECT_TRUE(process->exitCode() == SIGTERM || process->exitCode() == SIGKILL) << process->exitCode();
        }

        const std::string after = ReadAll(sandbox.SettingsFile());
        // The stored verse is -1 and a store corrects it, so an unchanged file means that no store
        // was completed. That is acceptable only for a run that was killed.
        if (after == before) {
            EXPECT_FALSE(bEndedItself) << "a run that ended by itself stored nothing";
            ++nKeptOld;
        } else {
            ASSERT_TRUE(IsStoreOver(before, after, topic));
            ++nStoredNew;
            // The next cycle builds on what the program wrote. After a kept old file the document
            // already matches the disk, so it needs no update.
            document = SettingsDocument::Parse(after);
            // A run that got as far as storing must also have cleared the remains it found at its
            // start.
            for (const QString& name : leftoversBefore) {
                EXPECT_FALSE(QFile::exists(sandbox.SettingsFolder() + u'/' + name))
                    << "still there: " << name.toStdString();
            }
        }
        for (const QString& name : Leftovers(sandbox)) {
            // The ending is the six characters that QSaveFile puts on its temporary names:
            // Strofiki.conf.aB3xYz passes, while a name with another dot in it does not.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^Strofiki\\.conf\\.[^.]{6}$")).match(name).hasMatch())
                << name.toStdString();
        }
    }
    // The counts are printed and not asserted, since they depend on the speed of the machine. They
    // show whether the kills fell on both sides of the store.
    std::cout << "start " << startMs << " ms, end " << endMs << " ms; old file kept " << nKeptOld
              << " times, new file stored " << nStoredNew << " times\n";

    // One undisturbed run after the last kill, which must leave nothing but the settings file in
    // the folder.
    ASSERT_TRUE(RunsAndEndsCleanly(environment));
    EXPECT_TRUE(Leftovers(sandbox).isEmpty())
        << "a start clears what kills left behind: " << Leftovers(sandbox).join(u' ').toStdString();
}

TEST(ProgramFaults, SessionEndSignalsStoreTheSettingsAsACloseDoes)
{
    Sandbox sandbox;
    ASSERT_TRUE(sandbox.IsValid());
    const struct {
        int signalNumber;
        TopicIndex topic;
    } cases[] = {{SIGTERM, 40}, {SIGHUP, 3}, {SIGINT, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE("signal " + std::to_string(c.signalNumber));
        // Written anew for each signal and without a tool window entry, so the checks below cannot
        // be met by what the previous signal's run stored.
        ASSERT_TRUE(WriteWhole(sandbox.SettingsFile(), SettingsWith([&c](SettingsDocument& document) {
            document.SetInt("Main", "Current Topic", c.topic);
            document.SetInt("Main", "Cur Stih", -1);
        })));
        const auto process = StartProgram(sandbox.Environment());
        ASSERT_TRUE(StaysUp(*process));
        ASSERT_TRUE(EndsCleanlyOn(*process, c.signalNumber));
        const std::string stored = ReadAll(sandbox.SettingsFile());
        EXPECT_EQ(IntOf(stored, "Main", "Current Topic"), c.topic);
        EXPECT_EQ(IntOf(stored, "Main", "Cur Stih"), TopicTable[c.topic].first) << stored;
        EXPECT_TRUE(SettingsDocument::Parse(stored).GetString("Tool Wnd Settings", "WindowPos").has_value());
    }
}

// Looks at the six group and other bits: mode 0700 passes, while 0750 does not. The owner's own
// bits are not examined.
bool IsPrivateFolder(const QString& path)
{
    const QFileInfo info(path);
    constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    return info.isDir() && (info.permissions() & kOthers) == QFile::Permissions();
}

TEST(ProgramFaults, UnusableFoldersLeaveTheProgramRunningWithDefaults)
{
    // Mode 0550: the folder can still be entered and listed, but files cannot be created, renamed
    // or removed in it.
    const auto readOnly = [](const QString& path) {
        return QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    };
    // The fallback's name ends in the user's number, as in /strofiki-1000, and the checks look for
    // it below the sandbox's temp folder.
    const QString ownFallback = QStringLiteral("/strofiki-") + QString::number(::getuid());
    const struct {
        const char* name;
        // Prepares the sandbox and the environment; false when it could not.
        std::function<bool(Sandbox&, QProcessEnvironment&)> prepare;
        // Runs once the program has ended but before the permissions are restored, so it sees the
        // folders as the program left them.
        std::function<void(const Sandbox&)> check;
    } cases[] = {
        {"no settings folder yet", [](Sandbox&, QProcessEnvironment&) { return true; },
            [](const Sandbox& sandbox) {
                EXPECT_EQ(IntOf(ReadAll(sandbox.SettingsFile()), "Main", "Cur Stih"), 0) << "created and stored";
            }},
        {"settings folder is a file",
            [](Sandbox& sandbox, QProcessEnvironment& environment) {
                // A plain file stands where the configuration folder should be, so no folder can
                // be made below it.
                environment.insert(QStringLiteral("XDG_CONFIG_HOME"), sandbox.Path(QStringLiteral("config-file")));
                return WriteWhole(sandbox.Path(QStringLiteral("config-file")), "not a folder\n");
            },
            [](const Sandbox& sandbox) {
                EXPECT_EQ(ReadAll(sandbox.Path(QStringLiteral("config-file"))), "not a folder\n");
            }},
        {"read-only settings folder with a file",
            [&readOnly](Sandbox& sandbox, QProcessEnvironment&) {
                // The file has to be written before its folder becomes read-only. Its verse of -1
                // would be corrected by a successful store, so unchanged bytes afterwards show
                // that none took place.
                return WriteWhole(sandbox.SettingsFile(), SettingsWith([](SettingsDocument& document) {
                    document.SetInt("Main", "Current Topic", 40);
                    document.SetInt("Main", "Cur Stih", -1);
                })) && readOnly(sandbox.SettingsFolder());
            },
            [](const Sandbox& sandbox) {
                EXPECT_EQ(ReadAll(sandbox.SettingsFile()), SettingsWith([](SettingsDocument& document) {
                    document.SetInt("Main", "Current Topic", 40);
                    document.SetInt("Main", "Cur Stih", -1);
                })) << "the file is as it was";
                // The failed attempt to store must not leave a temporary file behind either.
                EXPECT_TRUE(Leftovers(sandbox).isEmpty());
            }},
        {"read-only config folder",
            [&readOnly](Sandbox& sandbox, QProcessEnvironment&) {
                return QDir().mkpath(sandbox.ConfigHome()) && readOnly(sandbox.ConfigHome());
            },
            [](const Sandbox& sandbox) { EXPECT_FALSE(QFileInfo::exists(sandbox.SettingsFolder())); }},
        {"no runtime folder named",
            [](Sandbox&, QProcessEnvironment& environment) {
                environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
                return true;
            },
            [&ownFallback](const Sandbox& sandbox) { EXPECT_TRUE(IsPrivateFolder(sandbox.Temp() + ownFallback)); }},
        {"runtime folder is a file",
            [](Sandbox& sandbox, QProcessEnvironment& environment) {
                environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), sandbox.Path(QStringLiteral("runtime-file")));
                return WriteWhole(sandbox.Path(QStringLiteral("runtime-file")), "not a folder\n");
            },
            [&ownFallback](const Sandbox& sandbox) {
                EXPECT_EQ(ReadAll(sandbox.Path(QStringLiteral("runtime-file"))), "not a folder\n");
                EXPECT_TRUE(IsPrivateFolder(sandbox.Temp() + ownFallback));
            }},
        {"runtime folder missing",
            [](Sandbox& sandbox, QProcessEnvironment& environment) {
                environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), sandbox.Path(QStringLiteral("gone")));
                return true;
            },
            [&ownFallback](const Sandbox& sandbox) {
                // Qt itself makes a missing XDG_RUNTIME_DIR, private, as the program starts.
                EXPECT_TRUE(IsPrivateFolder(sandbox.Path(QStringLiteral("gone")))
                    || IsPrivateFolder(sandbox.Temp() + ownFallback));
            }},
        {"neither a runtime nor a temp folder",
            [](Sandbox& sandbox, QProcessEnvironment& environment) {
                environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
                // TMPDIR names a plain file, so the private fallback folder cannot be made there.
                // The run still has to come up and store its defaults.
                environment.insert(QStringLiteral("TMPDIR"), sandbox.Path(QStringLiteral("tmp-file")));
                return WriteWhole(sandbox.Path(QStringLiteral("tmp-file")), "not a folder\n");
            },
            [](const Sandbox& sandbox) {
                EXPECT_EQ(IntOf(ReadAll(sandbox.SettingsFile()), "Main", "Cur Stih"), 0) << "ran alone and stored";
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sandbox for each case keeps changed permissions and stray files from reaching the
        // next one.
        Sandbox sandbox;
        ASSERT_TRUE(sandbox.IsValid());
        QProcessEnvironment environment = sandbox.Environment();
        ASSERT_TRUE(c.prepare(sandbox, environment));
        // Started so that permissions count even for root, without which the read-only cases would
        // test nothing there. A failure does not stop the test at this point, so the check and the
        // restoring of permissions still follow.
        EXPECT_TRUE(RunsAndEndsCleanly(environment, true));
        c.check(sandbox);
        for (const QString& folder : {sandbox.ConfigHome(), sandbox.SettingsFolder()}) {
            // Lets the temporary tree be deleted. Where a case made no such folder the call fails,
            // and its result is ignored.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
}

// Bytes that never form a line the settings file could take: each line starts
// with a control character.
std::string Garbage(std::size_t nBytes, std::mt19937& random)
{
    constexpr std::size_t kLine = 1000;
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text;
    text.reserve(nBytes);
    // Lines are added whole, so the text can exceed the request: 65536 bytes become 66 lines of
    // 1000, or 66000 bytes.
    while (text.size() < nBytes) {
        text += '\x01';
        for (std::size_t i = 1; i + 1 < kLine; ++i) {
            const char c = static_cast<char>(byte(random));
            // A random '\n' would end the line early and let the bytes after it start a new one
            // without the control character, so it is replaced.
            text += c == '\n' ? '\x02' : c;
        }
        text += '\n';
    }
    return text;
}

TEST(ProgramFaults, BadSettingsFilesStartWithDefaultsAndLoseNothingOfOurs)
{
    std::mt19937 random(7); // the same garbage on every run
    constexpr std::size_t kMiB = std::size_t{1024} * 1024;
    const std::string place = SettingsWith([](SettingsDocument&) {});
    // Used twice in the first case, which brings that file to just over 50 MiB, still below the 64
    // MiB that the second case exceeds.
    const std::string hugeGarbage = Garbage(25 * kMiB, random);
    const std::string binary = Garbage(std::size_t{64} * 1024, random);
    const std::string ours = "[Main]\nCur Stih = 77\n";
    const struct {
        const char* name;
        std::function<bool(const Sandbox&)> prepare;
        std::function<void(const Sandbox&)> check;
    } cases[] = {
        {"50 MB with our entries among garbage",
            [&](const Sandbox& sandbox) {
                // The entries stand before, between and after the two blocks of garbage, so the
                // reader has to get through all of it to keep them.
                return WriteWhole(sandbox.SettingsFile(),
                    place + ours + hugeGarbage + "[Stih Wnd Settings]\nText Color = 255\n" + hugeGarbage
                        + "[Other]\nKept = 1\n");
            },
            [](const Sandbox& sandbox) {
                // Rewritten by the close as usual: every entry kept, the garbage gone.
                const std::string stored = ReadAll(sandbox.SettingsFile());
                EXPECT_EQ(IntOf(stored, "Main", "Cur Stih"), 77);
                EXPECT_EQ(IntOf(stored, "Stih Wnd Settings", "Text Color"), 255);
                EXPECT_EQ(IntOf(stored, "Other", "Kept"), 1);
                EXPECT_EQ(SettingsDocument::Parse(stored).Serialize(), stored);
            }},
        {"larger than any of ours",
            [&](const Sandbox& sandbox) {
                QFile file(sandbox.SettingsFile());
                // The file must exist before it can be grown, hence the order. Resizing fills it
                // with zero bytes to 67108865, one more than 64 MiB, behind entries that would be
                // readable in themselves.
                return WriteWhole(sandbox.SettingsFile(), ours) && file.resize(qint64{64 * kMiB} + 1);
            },
            [&](const Sandbox& sandbox) {
                EXPECT_EQ(QFileInfo(sandbox.SettingsFile()).size(), qint64{64 * kMiB} + 1) << "left as it was";
                QFile file(sandbox.SettingsFile());
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                // Comparing the size and the first 21 bytes is enough to show that the file was
                // not rewritten, without loading 64 MiB.
                EXPECT_EQ(file.read(static_cast<qint64>(ours.size())).toStdString(), ours);
            }},
        {"binary garbage", [&](const Sandbox& sandbox) { return WriteWhole(sandbox.SettingsFile(), binary); },
            [](const Sandbox& sandbox) {
                const std::string stored = ReadAll(sandbox.SettingsFile());
                EXPECT_EQ(IntOf(stored, "Main", "Cur Stih"), 0);
                EXPECT_EQ(IntOf(stored, "Stih Wnd Settings", "Back Color"), 9554120);
            }},
        {"every entry of the other type",
            [](const Sandbox& sandbox) {
                // Numbers are given as quoted strings and strings as bare numbers. The values
                // differ from the defaults, so a converted one would show: a topic of 40 or 5
                // minutes instead of 0 and 1.
                return WriteWhole(sandbox.SettingsFile(),
                    "[Main]\nCur Stih = \"12\"\nRandom Set = \"1\"\nCurrent Topic = \"40\"\nAuto Show = \"1\"\n"
                    "Minutes Show = \"5\"\nBtn Skin Path = 5\n[Tool Wnd Settings]\nWindowPos = 7\n"
                    "[Stih Wnd Settings]\nWindowPos = 7\nBack Color = \"255\"\nText Color = \"255\"\nFont = 3\n"
                    "[Last find]\nString0 = 9\n");
            },
            [](const Sandbox& sandbox) {
                const std::string stored = ReadAll(sandbox.SettingsFile());
                const SettingsDocument document = SettingsDocument::Parse(stored);
                EXPECT_EQ(document.GetInt("Main", "Cur Stih"), 0) << stored;
                EXPECT_EQ(document.GetInt("Main", "Current Topic"), 0);
                EXPECT_EQ(document.GetInt("Main", "Minutes Show"), 1);
                EXPECT_EQ(document.GetString("Main", "Btn Skin Path"), "");
                EXPECT_EQ(document.GetInt("Stih Wnd Settings", "Back Color"), 9554120);
                EXPECT_TRUE(document.GetString("Stih Wnd Settings", "WindowPos").has_value());
                EXPECT_EQ(document.GetInt("Last find", "String0"), 9) << "an entry the run did not write stays";
            }},
        {"a FIFO",
            [](const Sandbox& sandbox) {
                // Opening a FIFO for reading normally blocks until a writer appears, so a program
                // that opened it like a file would hang and fail to come up in time.
                return QDir().mkpath(sandbox.SettingsFolder())
                    && ::mkfifo(QFile::encodeName(sandbox.SettingsFile()).constData(), 0600) == 0;
            },
            [](const Sandbox& sandbox) {
                const QFileInfo info(sandbox.SettingsFile());
                // Something that exists but is no regular file must still be there: a store that
                // renamed a new file over the path would have replaced it.
                EXPECT_TRUE(info.exists() && !info.isFile()) << "left in place";
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox sandbox;
        ASSERT_TRUE(sandbox.IsValid());
        ASSERT_TRUE(c.prepare(sandbox));
        EXPECT_TRUE(RunsAndEndsCleanly(sandbox.Environment()));
        c.check(sandbox);
    }
}

TEST(ProgramFaults, HostileAutostartEntriesAreReadWithoutRunningAnything)
{
    const std::string longWord(100000, 'a');
    const struct {
        const char* name;
        // The first two lines name other commands. The rest begin with a path to strofiki and add
        // something that a shell would run as a second command.
        std::string exec; // MARKER stands for a file that running the line would create
    } cases[] = {
        {"a shell", "Exec=sh -c \"touch MARKER\""},
        {"a plain command", "Exec=touch MARKER"},
        {"a semicolon", "Exec=/usr/bin/strofiki; touch MARKER"},
        {"command substitution", "Exec=/usr/bin/strofiki $(touch MARKER)"},
        {"backticks", "Exec=/usr/bin/strofiki `touch MARKER`"},
        {"quotes around a newline", "Exec=\"/usr/bin/strofiki\ntouch MARKER\""},
        {"very long", "Exec=/usr/bin/strofiki " + longWord + " ; touch MARKER"},
    };
    // Resolved through links, to match the path that the program is expected to write for itself.
    const QString program = QFileInfo(QStringLiteral(STROFIKI_PROGRAM)).canonicalFilePath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox sandbox;
        ASSERT_TRUE(sandbox.IsValid());
        ASSERT_TRUE(WriteWhole(sandbox.SettingsFile(), SettingsWith([](SettingsDocument&) {})));
        const QString marker = sandbox.Path(QStringLiteral("marker"));
        std::string exec = c.exec;
        // Each line holds the placeholder once, and 6 is its length. A new case without it would
        // make replace throw, as find would return npos.
        exec.replace(exec.find("MARKER"), 6, marker.toStdString());
        ASSERT_TRUE(WriteWhole(sandbox.AutostartEntry(), "[Desktop Entry]\nType=Application\nName=x\n" + exec + "\n"));

        EXPECT_TRUE(RunsAndEndsCleanly(sandbox.Environment()));
        EXPECT_FALSE(QFileInfo::exists(marker)) << "the entry's line ran";
        // The run ends by writing its own entry (autostart was read as on) or none.
        if (QFileInfo::exists(sandbox.AutostartEntry())) {
            const auto entry = ParseDesktopEntry(ReadAll(sandbox.AutostartEntry()));
            ASSERT_TRUE(entry.has_value());
            // Exactly one word, the program's path: anything taken over from the prepared line
            // would show as another path or as further words.
            EXPECT_EQ(entry->exec, std::vector<std::string>{program.toStdString()});
        }
    }
}

} // namespace
