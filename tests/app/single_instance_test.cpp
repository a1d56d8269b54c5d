/*
 * Checks that one copy per runtime folder stays the running one and that later copies bring it
 * forward and end. Separate processes of a small probe program play the copies and report on
 * standard output: "first" or "second", then "shown" for an activation. Each test has its own
 * folder, so copies of different tests do not meet.
 */
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "app/single_instance.h"

namespace {

QString Probe() { return QStringLiteral(INSTANCE_PROBE); }

// Does not wait for the start; the caller owns the process and has to wait for its output or its
// end. An expected count of -1 is the default for tests that do not count activations.
std::unique_ptr<QProcess> StartProbe(const QString& folder, int stayMs, int expected = -1)
{
    auto process = std::make_unique<QProcess>();
    process->start(Probe(), {folder, QString::number(stayMs), QString::number(expected)});
    return process;
}

QString FirstLine(QProcess& process)
{
    // On a timeout the line read is empty, so the caller's comparison fails instead of hanging.
    process.waitForReadyRead(10000);
    return QString::fromUtf8(process.readLine()).trimmed();
}

TEST(SingleInstance, ASecondCopyAsksTheFirstAndEnds)
{
    QTemporaryDir folder;
    SingleInstance first(folder.path());
    ASSERT_EQ(first.ActivateRunningInstance(), 0);
    int shown = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&shown] { ++shown; });

    auto second = StartProbe(folder.path(), 0);
    QDeadlineTimer deadline(10000);
    // The activation signal arrives through the event loop, which nothing else runs here. Each
    // pass waits at most 50 ms, so the deadline is checked even when no event comes.
    while (shown == 0 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    EXPECT_EQ(shown, 1);
    // The state is checked first because waitForFinished returns false for a process that has
    // already ended.
    ASSERT_TRUE(second->state() == QProcess::NotRunning || second->waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(second->readAllStandardOutput()).trimmed(), QStringLiteral("second"));
}

TEST(SingleInstance, ManyCopiesAtOnceLeaveExactlyOne)
{
    QTemporaryDir folder;
    std::vector<std::unique_ptr<QProcess>> copies;
    copies.reserve(20);
    for (int i = 0; i < 20; ++i) {
        // The first stays until all others reached it, however slow the machine.
        copies.push_back(StartProbe(folder.path(), 60000, 19));
    }
    int firsts = 0;
    int shown = 0;
    for (auto& copy : copies) {
        ASSERT_TRUE(copy->waitForFinished(20000));
        const QStringList lines = QString::fromUtf8(copy->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        firsts += lines.front() == QStringLiteral("first") ? 1 : 0;
        shown += static_cast<int>(lines.count(QStringLiteral("shown")));
    }
    EXPECT_EQ(firsts, 1);
    EXPECT_EQ(shown, 19) << "every later copy brought the first one forward";
}

TEST(SingleInstance, AKilledCopyIsReplaced)
{
    QTemporaryDir folder;
    auto killed = StartProbe(folder.path(), 60000);
    ASSERT_EQ(FirstLine(*killed), QStringLiteral("first"));
    ::kill(static_cast<pid_t>(killed->processId()), SIGKILL);
    // SIGKILL gives the copy no chance to clean up, so its socket file remains and the next copy
    // must take it over.
    ASSERT_TRUE(killed->waitForFinished(10000));
    ASSERT_TRUE(QFile::exists(folder.path() + QStringLiteral("/strofiki.socket"))) << "the stale socket is left";

    // Stays for a second, so that the third copy finds it running.
    auto next = StartProbe(folder.path(), 1000);
    EXPECT_EQ(FirstLine(*next), QStringLiteral("first"));
    auto third = StartProbe(folder.path(), 0);
    ASSERT_TRUE(third->waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(third->readAllStandardOutput()).trimmed(), QStringLiteral("second"));
    next->waitForFinished(10000);
}

TEST(SingleInstance, TheFallbackFolderIsPrivate)
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    const QString folder = SingleInstance::DefaultRuntimeFolder();
    // Restored before the first assertion, since a failed ASSERT leaves the test at once.
    qputenv("XDG_RUNTIME_DIR", saved);
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(folder.endsWith(QString::number(::getuid())));
    EXPECT_EQ(
        QFile::permissions(folder) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
        QFile::Permissions());
}

} // namespace
