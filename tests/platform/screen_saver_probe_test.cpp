/*
 * Checks what the probe says about an active screen saver, against fakes on a private D-Bus daemon
 * and a private Xvfb server. initTestCase first cuts off the real desktop, then starts whichever
 * of the two servers is installed; an empty m_strBusAddress or m_strDisplay makes the tests that
 * need it skip. In the bus tests a FakeSaver answers from m_serviceThread while the probe waits in
 * the test's thread. The X tests publish a state through the helpers and set DISPLAY just for the
 * probe's call.
 */
#include "platform/screen_saver_probe.h"
#include "platform/x11_screen_saver.h"

#include "x11_test_display.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Absent means that the test registers no service. Refuses answers with a D-Bus error, while
// Silent accepts the call and sends nothing back.
enum class Saver { Absent, Active, Inactive, Refuses, Silent };

// Serves as service name and as interface name: FakeService hands the one string to FakeSaver,
// which compares it with the interface of the incoming call.
const QString kFreedesktop = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kFreedesktopPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kGnome = QStringLiteral("org.gnome.ScreenSaver");
const QString kGnomePath = QStringLiteral("/org/gnome/ScreenSaver");

// Folds the three outcomes into one number that a data column can hold: no value gives -1, false
// gives 0, true gives 1.
int AsNumber(std::optional<bool> state) { return state ? (*state ? 1 : 0) : -1; }

// One screen saver on the bus. Qt hands a call to the thread of the object that
// serves it, and the probe blocks the test's thread: the object needs another.
class FakeSaver : public QDBusVirtualObject {
public:
    FakeSaver(QString strInterface, Saver behaviour)
        : m_strInterface(std::move(strInterface)), m_behaviour(behaviour), m_bActive(behaviour == Saver::Active)
    {
    }

    void SetActive(bool bActive) { m_bActive = bActive; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() != m_strInterface || message.member() != QLatin1String("GetActive")) {
            // Tells Qt that the call was not handled here, so the caller gets an error reply from
            // Qt.
            return false;
        }
        if (m_behaviour == Saver::Refuses) {
            connection.send(message.createErrorReply(QDBusError::NotSupported, QStringLiteral("no")));
        } else if (m_behaviour != Saver::Silent) {
            connection.send(message.createReply(m_bActive.load()));
        }
        // Silent gets here without having sent anything. Returning true keeps Qt from sending an
        // error on its own, so the caller hears nothing until its timeout.
        return true;
    }

    QString introspect(const QString&) const override { return {}; }

private:
    QString m_strInterface;
    Saver m_behaviour;
    // Written by SetActive in the test's thread and read by handleMessage in the service thread,
    // hence atomic.
    std::atomic<bool> m_bActive;
};

// A service name owned by its own connection, for the length of a test.
class FakeService {
public:
    // The connection is named after the service, for example "fake org.gnome.ScreenSaver", so two
    // different services in one test get separate connections. Two fakes of the same service at
    // once would share one, and the first to be destroyed would close it for both.
    FakeService(
        const QString& strAddress, const QString& strService, const QString& strPath, Saver behaviour, QThread* pThread)
        : m_strConnection(QStringLiteral("fake ") + strService), m_strService(strService),
          m_pSaver(new FakeSaver(strService, behaviour))
    {
        // Moved before registration, so that no call can reach the object while it still belongs
        // to the test's thread. The move works because the object has no parent.
        m_pSaver->moveToThread(pThread);
        QDBusConnection connection = QDBusConnection::connectToBus(strAddress, m_strConnection);
        // The object comes before the name: whoever sees the service on the bus can already call
        // it. If the path cannot be registered, the name is not requested.
        m_bRegistered = connection.registerVirtualObject(strPath, m_pSaver, QDBusConnection::SingleNode)
            && connection.registerService(strService);
    }
    FakeService(const FakeService&) = delete;
    FakeService& operator=(const FakeService&) = delete;

    // Takes the name off the bus, closes the connection, and then deletes the object in the thread
    // it lives in. The blocking call waits for that thread's event loop, so a FakeService must be
    // destroyed while the loop still runs, and not from the service thread itself, where the wait
    // would not end.
    ~FakeService()
    {
        QDBusConnection connection(m_strConnection);
        connection.unregisterService(m_strService);
        QDBusConnection::disconnectFromBus(m_strConnection);
        FakeSaver* pSaver = m_pSaver;
        QMetaObject::invokeMethod(
            pSaver, [pSaver] { delete pSaver; }, Qt::BlockingQueuedConnection);
    }

    bool IsRegistered() const { return m_bRegistered; }
    FakeSaver* Object() const { return m_pSaver; }

private:
    QString m_strConnection;
    QString m_strService;
    // Deleted by the destructor through the service thread, so a smart pointer, which would delete
    // it in the test's thread, does not fit here.
    FakeSaver* m_pSaver;
    bool m_bRegistered = false;
};

} // namespace

// Lets Saver be the type of a test data column, as QTest stores such values through Qt's meta-type
// system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Saver)

class ScreenSaverProbeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void answersZeroWithoutBusOrDisplay();
    void followsTheBusScreenSavers_data();
    void followsTheBusScreenSavers();
    void asksAgainEachTime();
    void startsNoServiceToAsk();
    void followsTheXScreenSavers_data();
    void followsTheXScreenSavers();

private:
    void StartXServer();
    std::unique_ptr<FakeService> Serve(const QString& strService, const QString& strPath, Saver behaviour);

    // Holds the bus configuration, the service file, the bus socket and the mark. As the first
    // member it is destroyed last, after the processes and the thread.
    QTemporaryDir m_busDir;
    QProcess m_busDaemon;
    QString m_strBusAddress;
    QThread m_serviceThread;
    QProcess m_xServer;
    QByteArray m_strDisplay;
};

// The environment has to be cleared before anything asks for QDBusConnection::sessionBus(), which
// connects at its first use and is then kept for the process.
void ScreenSaverProbeTest::initTestCase()
{
    // No desktop at all for the probe's own session bus and X display.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DISPLAY");
    QVERIFY(m_busDir.isValid());
    // Without an address variable the D-Bus library may look for a socket named "bus" in the
    // runtime directory. The temporary directory has none.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_busDir.path()));

    // Comes before the search for dbus-daemon, because that one returns early when nothing is
    // found and the X tests should run all the same.
    StartXServer();

    // A private bus for the fake screen savers; its one activatable service
    // leaves a mark when started.
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
        return;
    }
    QVERIFY(QDir(m_busDir.path()).mkpath(QStringLiteral("services")));
    QFile service(m_busDir.filePath(QStringLiteral("services/saver.service")));
    QVERIFY(service.open(QIODevice::WriteOnly));
    // The service file carries the same name as the fake freedesktop saver. While a fake owns the
    // name the daemon has nothing to start; with no owner, an activating call would run touch and
    // create "started".
    service.write(QStringLiteral("[D-BUS Service]\nName=%1\nExec=/usr/bin/touch %2\n")
                      .arg(kFreedesktop, m_busDir.filePath(QStringLiteral("started")))
                      .toUtf8());
    // Closing writes the buffered text out, so the daemon finds the whole file when it starts.
    service.close();
    QFile config(m_busDir.filePath(QStringLiteral("bus.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // One arg() call fills both places marked %1, the socket directory and the service directory.
    // The policy lets any client own any name, which the fakes need.
    config.write(QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                                "<servicedir>%1/services</servicedir><auth>EXTERNAL</auth>"
                                "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
                     .arg(m_busDir.path())
                     .toUtf8());
    config.close();
    // With --nofork the daemon stays the direct child that cleanupTestCase can terminate, and
    // --print-address=1 writes the bus address to standard output, where the loop below reads it.
    m_busDaemon.start(QStringLiteral("dbus-daemon"),
        {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"), QStringLiteral("--config-file"),
            config.fileName()});
    QVERIFY(m_busDaemon.waitForStarted());
    // Waits for a whole line, not just for some bytes. It also ends when the process exits or the
    // wait times out; the address is then empty and the check below fails.
    while (!m_busDaemon.canReadLine() && m_busDaemon.waitForReadyRead()) { }
    m_strBusAddress = QString::fromUtf8(m_busDaemon.readLine().trimmed());
    QVERIFY(!m_strBusAddress.isEmpty());
    m_serviceThread.start();
}

// Leaves m_strDisplay empty when Xvfb is not installed. With -displayfd 1 the server picks a free
// display number itself and writes it to standard output, so the test cannot collide with a
// display already in use.
void ScreenSaverProbeTest::StartXServer()
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        return;
    }
    // -noreset: the server would forget the published status whenever the helper disconnects.
    m_xServer.start(QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("320x240x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
            QStringLiteral("-noreset")});
    QVERIFY(m_xServer.waitForStarted());
    while (!m_xServer.canReadLine() && m_xServer.waitForReadyRead()) { }
    const QByteArray number = m_xServer.readLine().trimmed();
    QVERIFY(!number.isEmpty());
    // An output line of "99" becomes the display name ":99".
    m_strDisplay = ':' + number;
}

void ScreenSaverProbeTest::cleanupTestCase()
{
    // The bus tests share this connection by name, so it is closed once, here, while the daemon
    // still runs. If all of them were skipped there is no such connection and nothing happens.
    QDBusConnection::disconnectFromBus(QStringLiteral("probe"));
    // By now the tests have destroyed their FakeService objects, which needed this thread's event
    // loop. If the thread was not started, quit and wait return at once.
    m_serviceThread.quit();
    m_serviceThread.wait();
    for (QProcess* pProcess : {&m_busDaemon, &m_xServer}) {
        if (pProcess->state() != QProcess::NotRunning) {
            pProcess->terminate();
            // A process that ignores the polite request until the wait times out is killed, so no
            // server outlives the test run.
            if (!pProcess->waitForFinished()) {
                pProcess->kill();
                pProcess->waitForFinished();
            }
        }
    }
}

// Needs the bus address and the running service thread. Returns null if the path or the name could
// not be registered; the half-made service is then destroyed on return.
std::unique_ptr<FakeService> ScreenSaverProbeTest::Serve(
    const QString& strService, const QString& strPath, Saver behaviour)
{
    auto pService = std::make_unique<FakeService>(m_strBusAddress, strService, strPath, behaviour, &m_serviceThread);
    return pService->IsRegistered() ? std::move(pService) : nullptr;
}

// Shows the two kinds of result side by side: the bus query has no value when nobody can answer,
// while the question to the whole desktop turns that into a plain 0.
void ScreenSaverProbeTest::answersZeroWithoutBusOrDisplay()
{
    QVERIFY(!ScreenSaverStateOnBus(QDBusConnection::sessionBus()).has_value());
    QCOMPARE(IsScreenSaverActiveOnDesktop(), 0);
}

// One active saver is enough for 1, whichever of the two it is: freedesktop inactive with gnome
// active gives 1. An error or silence does not count as an answer, so freedesktop refusing gives
// -1 alone but 0 beside an inactive gnome.
void ScreenSaverProbeTest::followsTheBusScreenSavers_data()
{
    QTest::addColumn<Saver>("freedesktop");
    QTest::addColumn<QString>("strFreedesktopPath");
    QTest::addColumn<Saver>("gnome");
    QTest::addColumn<int>("nExpected"); // -1: no answer, the X display decides

    // The fake is registered for a single node, so in this row a call to the longer path finds no
    // object, and the probe has to try the short one as well.
    const QString strOld = QStringLiteral("/ScreenSaver");
    QTest::newRow("none") << Saver::Absent << kFreedesktopPath << Saver::Absent << -1;
    QTest::newRow("freedesktop active") << Saver::Active << kFreedesktopPath << Saver::Absent << 1;
    QTest::newRow("freedesktop inactive") << Saver::Inactive << kFreedesktopPath << Saver::Absent << 0;
    QTest::newRow("freedesktop at /ScreenSaver") << Saver::Active << strOld << Saver::Absent << 1;
    QTest::newRow("gnome active") << Saver::Absent << kFreedesktopPath << Saver::Active << 1;
    QTest::newRow("gnome inactive") << Saver::Absent << kFreedesktopPath << Saver::Inactive << 0;
    QTest::newRow("freedesktop inactive, gnome active") << Saver::Inactive << kFreedesktopPath << Saver::Active << 1;
    QTest::newRow("freedesktop active, gnome inactive") << Saver::Active << kFreedesktopPath << Saver::Inactive << 1;
    QTest::newRow("freedesktop refuses") << Saver::Refuses << kFreedesktopPath << Saver::Absent << -1;
    QTest::newRow("freedesktop refuses, gnome inactive") << Saver::Refuses << kFreedesktopPath << Saver::Inactive << 0;
    // Nothing but the probe's own timeout ends this call, so the silent rows last as long as that
    // timeout.
    QTest::newRow("freedesktop silent") << Saver::Silent << kFreedesktopPath << Saver::Absent << -1;
    QTest::newRow("freedesktop silent, gnome active") << Saver::Silent << kFreedesktopPath << Saver::Active << 1;
}

void ScreenSaverProbeTest::followsTheBusScreenSavers()
{
    QFETCH(Saver, freedesktop);
    QFETCH(QString, strFreedesktopPath);
    QFETCH(Saver, gnome);
    QFETCH(int, nExpected);
    if (m_strBusAddress.isEmpty()) {
        QSKIP("dbus-daemon is not installed");
    }

    // Destroyed at the end of the row, also when a failed check returns early, so the next row
    // finds both names free.
    std::vector<std::unique_ptr<FakeService>> services;
    if (freedesktop != Saver::Absent) {
        services.push_back(Serve(kFreedesktop, strFreedesktopPath, freedesktop));
        QVERIFY(services.back());
    }
    if (gnome != Saver::Absent) {
        services.push_back(Serve(kGnome, kGnomePath, gnome));
        QVERIFY(services.back());
    }
    // The first call connects; later calls with the name "probe" get the same connection back.
    const QDBusConnection probe = QDBusConnection::connectToBus(m_strBusAddress, QStringLiteral("probe"));
    QVERIFY(probe.isConnected());
    QCOMPARE(AsNumber(ScreenSaverStateOnBus(probe)), nExpected);
}

// One service and one connection stay in place while the state goes from off to on and back, so an
// answer remembered from an earlier call would fail here.
void ScreenSaverProbeTest::asksAgainEachTime()
{
    if (m_strBusAddress.isEmpty()) {
        QSKIP("dbus-daemon is not installed");
    }
    const std::unique_ptr<FakeService> pService = Serve(kFreedesktop, kFreedesktopPath, Saver::Inactive);
    QVERIFY(pService);
    const QDBusConnection probe = QDBusConnection::connectToBus(m_strBusAddress, QStringLiteral("probe"));
    QCOMPARE(AsNumber(ScreenSaverStateOnBus(probe)), 0);
    pService->Object()->SetActive(true);
    QCOMPARE(AsNumber(ScreenSaverStateOnBus(probe)), 1);
    pService->Object()->SetActive(false);
    QCOMPARE(AsNumber(ScreenSaverStateOnBus(probe)), 0);
}

// No fake owns the name here, but the bus knows how to start it. An ordinary method call to such a
// name makes the daemon launch the service, so the probe has to ask in a way that does not
// activate it.
void ScreenSaverProbeTest::startsNoServiceToAsk()
{
    if (m_strBusAddress.isEmpty()) {
        QSKIP("dbus-daemon is not installed");
    }
    const QDBusConnection probe = QDBusConnection::connectToBus(m_strBusAddress, QStringLiteral("probe"));
    QCOMPARE(AsNumber(ScreenSaverStateOnBus(probe)), -1);
    // The directory is shared by the whole run, so a mark left by an earlier test fails here too.
    QVERIFY(!QFile::exists(m_busDir.filePath(QStringLiteral("started"))));
}

void ScreenSaverProbeTest::followsTheXScreenSavers_data()
{
    QTest::addColumn<QByteArray>("status"); // "-": none, "": idle, else the state's atom
    QTest::addColumn<bool>("bServerSaver");
    QTest::addColumn<int>("nExpected");

    // First, while the server has never heard of BLANK or LOCK: a check against
    // atoms that do not exist must not mistake the idle state for them.
    QTest::newRow("xscreensaver idle") << QByteArray("") << false << 0;
    QTest::newRow("no xscreensaver") << QByteArray("-") << false << 0;
    QTest::newRow("xscreensaver blanked") << QByteArray("BLANK") << false << 1;
    QTest::newRow("xscreensaver locked") << QByteArray("LOCK") << false << 1;
    QTest::newRow("server saver") << QByteArray("-") << true << 1;
    QTest::newRow("server saver, xscreensaver idle") << QByteArray("") << true << 1;
}

void ScreenSaverProbeTest::followsTheXScreenSavers()
{
    QFETCH(QByteArray, status);
    QFETCH(bool, bServerSaver);
    QFETCH(int, nExpected);
    if (m_strDisplay.isEmpty()) {
        QSKIP("Xvfb is not installed");
    }

    QVERIFY(PublishXScreenSaverStatus(m_strDisplay.constData(), status == "-" ? nullptr : status.constData()));
    // Called in all rows: with false it also switches off a saver that an earlier row forced on.
    QVERIFY(ForceServerScreenSaver(m_strDisplay.constData(), bServerSaver));
    qputenv("DISPLAY", m_strDisplay);
    const int nActive = IsX11ScreenSaverActive(nullptr);
    // Comes before the comparison, because a failing QCOMPARE returns at once and would leave
    // DISPLAY set for whatever runs next.
    qunsetenv("DISPLAY");
    QCOMPARE(nActive, nExpected);
}

QTEST_MAIN(ScreenSaverProbeTest)
#include "screen_saver_probe_test.moc"
