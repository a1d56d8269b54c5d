/*
 * Checks the tray icon's state, tip and click handling, and the zoom between a window and the
 * tray. The tests call SetTrayIcon and compare three views of the result: the answer, what
 * CTrayIcon2 reports, and the state of the QSystemTrayIcon underneath. Clicks go in through Qt's
 * own activated signal and are counted as they come out as requests. The zoom tests need a running
 * event loop, because the frame moves and deletes itself over time.
 */
#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTest>
#include <array>

#include "app/command_ids.h"
#include "app/ui_strings.h"
#include "verse_window/tray_animation.h"
#include "verse_window/tray_icon.h"

// Lets the data tables carry these types as columns. The macro has to stand at global scope, so it
// cannot move into the namespace below.
Q_DECLARE_METATYPE(TrayHost)
Q_DECLARE_METATYPE(TrayZoom)

namespace {

// Set in initTestCase to the handler that was replaced. Messages that are not dropped go on to it;
// without that, failed checks in Qt code would pass unseen.
QtMessageHandler g_previousHandler = nullptr;

// The offscreen platform warns about what only a real display has: window
// masks, raising, and the X11 signal Qt's tray code connects to.
void DropOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(u"This plugin does not support")
        || message.contains(u"QPlatformNativeInterface::systemTrayWindowChanged")) {
        return;
    }
    g_previousHandler(type, context, message);
}

// The offscreen platform has no tray; this one answers as told.
class CTestTrayIcon : public CTrayIcon2 {
public:
    CTestTrayIcon() : CTrayIcon2(IDS_TRAY_TIP, UiLanguage::English) { }
    // Public so that a test can change the answer between two SetTrayIcon calls, as
    // addModifyDelete does to let a tray vanish and come back.
    bool m_bAvailable = true;

protected:
    bool IsTrayAvailable() const override { return m_bAvailable; }
};

// Each call makes a new pixmap, so two icons of the same colour still differ in cacheKey.
QIcon Solid(Qt::GlobalColor color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// Finds the icon among the tray's QObject children. The pointer is not const even for a const
// tray, so a test can emit the icon's signals.
QSystemTrayIcon* QtIcon(const CTrayIcon2& tray) { return tray.findChild<QSystemTrayIcon*>(); }

// Remembers every geometry a frame takes, to see where a zoom ends.
class CGeometryRecorder : public QObject {
public:
    QList<QRect> m_geometries;

protected:
    // The geometry is read from the widget because a move event carries only a position and a
    // resize event only a size. Returning false lets the frame handle the event as usual. The cast
    // holds because the filter is installed on widgets alone.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
            m_geometries.append(static_cast<QWidget*>(watched)->geometry());
        }
        return false;
    }
};

} // namespace

class TrayIconTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Sends the standard paths to test directories, away from the user's own settings.
        QStandardPaths::setTestModeEnabled(true);
        g_previousHandler = qInstallMessageHandler(DropOffscreenNotices);
    }

    void tipIsCut_data();
    void tipIsCut();
    void constructionTakesTheStringOfTheId();
    void addModifyDelete();
    void fromResource_data();
    void fromResource();
    void destructionRemovesTheIcon();
    void activation_data();
    void activation();
    void withoutTrayNoIcon();

    void zoomWithoutGeometryDoesNothing_data();
    void zoomWithoutGeometryDoesNothing();
    void zoomRunsAndDeletesItsFrame_data();
    void zoomRunsAndDeletesItsFrame();
};

void TrayIconTest::tipIsCut_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("expected");
    // 63 UTF-16 units is the longest tip kept. Cyrillic is counted the same way, although 63 such
    // letters take 126 bytes in UTF-8.
    const QString latin63(63, u'a');
    const QString cyrillic63(63, QChar(u'ж'));
    QTest::newRow("short") << QStringLiteral("Zuvoravu du vuzoze zora !")
                           << QStringLiteral("Zuvoravu du vuzoze zora !");
    QTest::newRow("63 kept") << latin63 << latin63;
    QTest::newRow("70 cut") << latin63 + QStringLiteral("bbbbbbb") << latin63;
    QTest::newRow("Cyrillic cut by characters") << cyrillic63 + QStringLiteral("Строфики") << cyrillic63;
    // U+1F600 takes two UTF-16 units, the 63rd and the 64th.
    QTest::newRow("no half surrogate pair")
        << QString(62, u'a') + QString::fromUcs4(U"\U0001F600") << QString(62, u'a');
}

void TrayIconTest::tipIsCut()
{
    QFETCH(QString, tip);
    QFETCH(QString, expected);
    CTestTrayIcon tray;
    tray.SetTrayIcon(Solid(Qt::red), tip);
    QCOMPARE(tray.Tip(), expected);
    // The tip shown by Qt must be the cut one too, not just the one the class reports.
    QCOMPARE(QtIcon(tray)->toolTip(), expected);
}

void TrayIconTest::constructionTakesTheStringOfTheId()
{
    const CTrayIcon2 tray(IDS_TRAY_TIP, UiLanguage::Russian);
    QCOMPARE(tray.Id(), IDS_TRAY_TIP);
    QCOMPARE(tray.Tip(), LoadUiString(IDS_TRAY_TIP, UiLanguage::Russian));
    QVERIFY(!tray.Tip().isEmpty());
    QVERIFY(!tray.IsVisible());
    // Qt's icon object exists from construction on but stays hidden until an icon is set.
    QVERIFY(!QtIcon(tray)->isVisible());
}

void TrayIconTest::addModifyDelete()
{
    using Op = CTrayIcon2::Operation;
    struct Step {
        Qt::GlobalColor color; // Qt::transparent: no icon
        bool available;
        Op operation;
        bool answer;
        bool shown;
        bool qtVisible; // still asked of Qt after a failed add, so a late tray takes it
    };
    // The steps run on one tray, so their order matters: the operation follows from whether an
    // icon was shown before and whether one is given now. After the failed add in the fifth step
    // nothing counts as shown, so the sixth is an Add again. The failed Modify in the seventh
    // loses the icon, so the last step has nothing to delete and reports None, yet still hides
    // Qt's icon.
    constexpr std::array kSteps{
        Step{Qt::red, true, Op::Add, true, true, true},
        Step{Qt::green, true, Op::Modify, true, true, true},
        Step{Qt::transparent, true, Op::Delete, true, false, false},
        Step{Qt::transparent, true, Op::None, true, false, false},
        Step{Qt::red, false, Op::Add, false, false, true},
        Step{Qt::green, true, Op::Add, true, true, true},
        Step{Qt::blue, false, Op::Modify, false, false, true},
        Step{Qt::transparent, true, Op::None, true, false, false},
    };
    CTestTrayIcon tray;
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        const Step& step = kSteps.at(i);
        // Names the step in a failure, since all steps share the same check lines.
        const QByteArray where = "step " + QByteArray::number(static_cast<qulonglong>(i));
        tray.m_bAvailable = step.available;
        const QIcon icon = step.color == Qt::transparent ? QIcon() : Solid(step.color);
        QVERIFY2(tray.SetTrayIcon(icon) == step.answer, where.constData());
        QVERIFY2(tray.LastOperation() == step.operation, where.constData());
        QVERIFY2(tray.IsVisible() == step.shown, where.constData());
        QVERIFY2(QtIcon(tray)->isVisible() == step.qtVisible, where.constData());
        if (!icon.isNull()) {
            // Equal cache keys mean the same icon, so no pixels need comparing. This holds for the
            // failed steps as well: Qt gets the new icon even when no tray takes it.
            QVERIFY2(QtIcon(tray)->icon().cacheKey() == icon.cacheKey(), where.constData());
        }
    }
}

void TrayIconTest::fromResource_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("shown");
    QTest::newRow("program icon") << IDI_PROGRAM << LoadUiString(IDI_PROGRAM, UiLanguage::English) << true;
    // A string without an icon: the tip changes, the icon goes.
    QTest::newRow("tray tip") << IDS_TRAY_TIP << LoadUiString(IDS_TRAY_TIP, UiLanguage::English) << false;
    // With id 0 there is no string to load, so the tip set before the call stays.
    QTest::newRow("0 removes") << 0 << QStringLiteral("Zuvoravu du vuzoze zora !") << false;
}

void TrayIconTest::fromResource()
{
    QFETCH(int, id);
    QFETCH(QString, tip);
    QFETCH(bool, shown);
    CTestTrayIcon tray;
    // Starting from a shown icon makes the operation Modify or Delete; from an empty tray it would
    // be Add or None.
    tray.SetTrayIcon(Solid(Qt::red), QStringLiteral("Zuvoravu du vuzoze zora !"));
    // Taking the icon away counts as success, so the answer is true in every row.
    QVERIFY(tray.SetTrayIconFromResource(id));
    QCOMPARE(tray.Tip(), tip);
    QCOMPARE(tray.IsVisible(), shown);
    QCOMPARE(tray.LastOperation(), shown ? CTrayIcon2::Operation::Modify : CTrayIcon2::Operation::Delete);
    if (shown) {
        const QList<QSize> sizes = QtIcon(tray)->icon().availableSizes();
        QVERIFY(sizes.contains(QSize(16, 16)));
        QVERIFY(sizes.contains(QSize(32, 32)));
    }
}

void TrayIconTest::destructionRemovesTheIcon()
{
    auto* tray = new CTestTrayIcon;
    tray->SetTrayIcon(Solid(Qt::red));
    // QPointer turns null when the icon is destroyed, so it can be asked after the delete, where a
    // plain pointer would dangle.
    const QPointer<QSystemTrayIcon> icon = QtIcon(*tray);
    QVERIFY(icon->isVisible());
    delete tray;
    QVERIFY(icon.isNull());
}

// The host decides what a reason means. Trigger is a plain single click under XEmbed and is
// ignored there, since a double click shows the windows; under StatusNotifierItem it is the
// activation itself and shows them.
void TrayIconTest::activation_data()
{
    QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
    QTest::addColumn<TrayHost>("host");
    QTest::addColumn<bool>("menu");
    QTest::addColumn<bool>("show");
    QTest::newRow("XEmbed right click") << QSystemTrayIcon::Context << TrayHost::XEmbed << true << false;
    QTest::newRow("XEmbed double click") << QSystemTrayIcon::DoubleClick << TrayHost::XEmbed << false << true;
    QTest::newRow("XEmbed single click") << QSystemTrayIcon::Trigger << TrayHost::XEmbed << false << false;
    QTest::newRow("XEmbed middle click") << QSystemTrayIcon::MiddleClick << TrayHost::XEmbed << false << false;
    QTest::newRow("XEmbed unknown") << QSystemTrayIcon::Unknown << TrayHost::XEmbed << false << false;
    QTest::newRow("SNI context menu") << QSystemTrayIcon::Context << TrayHost::StatusNotifierItem << true << false;
    QTest::newRow("SNI activate") << QSystemTrayIcon::Trigger << TrayHost::StatusNotifierItem << false << true;
    QTest::newRow("SNI secondary activate")
        << QSystemTrayIcon::MiddleClick << TrayHost::StatusNotifierItem << false << false;
}

void TrayIconTest::activation()
{
    QFETCH(QSystemTrayIcon::ActivationReason, reason);
    QFETCH(TrayHost, host);
    QFETCH(bool, menu);
    QFETCH(bool, show);
    CTestTrayIcon tray;
    tray.SetHost(host);
    tray.SetTrayIcon(Solid(Qt::red));
    QSignalSpy menuSpy(&tray, &CTrayIcon2::contextMenuRequested);
    QSignalSpy showSpy(&tray, &CTrayIcon2::showWindowsRequested);
    QCursor::setPos(40, 30);

    // As Qt reports it, through the icon's own signal.
    emit QtIcon(tray)->activated(reason);

    // A reason is accepted exactly when it leads to one of the two requests.
    QCOMPARE(tray.AcceptsEvent(reason), menu || show);
    QCOMPARE(menuSpy.size(), menu ? 1 : 0);
    QCOMPARE(showSpy.size(), show ? 1 : 0);
    if (menu) {
        // The request carries the cursor position. Comparing with QCursor::pos() rather than 40,
        // 30 keeps the check valid where the platform does not move the cursor.
        QCOMPARE(menuSpy.at(0).at(0).toPoint(), QCursor::pos());
    }
}

void TrayIconTest::withoutTrayNoIcon()
{
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        QSKIP("this session has a tray");
    }
    // The plain class is used here, so its own check for a tray gives the answer.
    CTrayIcon2 tray(IDS_TRAY_TIP, UiLanguage::English);
    QVERIFY(!tray.SetTrayIcon(Solid(Qt::red), QStringLiteral("Zuvoravu du vuzoze zora !")));
    QVERIFY(!tray.IsVisible());
    QVERIFY(tray.Geometry().isEmpty());
    // Removing an icon needs no tray, so this succeeds where the add failed.
    QVERIFY(tray.SetTrayIcon(QIcon()));
}

void TrayIconTest::zoomWithoutGeometryDoesNothing_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("tray");
    QTest::newRow("tray unknown") << QRect(100, 100, 300, 200) << QRect();
    QTest::newRow("tray without width") << QRect(100, 100, 300, 200) << QRect(700, 780, 0, 20);
    QTest::newRow("window without height") << QRect(100, 100, 300, 0) << QRect(700, 780, 20, 20);
}

void TrayIconTest::zoomWithoutGeometryDoesNothing()
{
    QFETCH(QRect, window);
    QFETCH(QRect, tray);
    QWidget widget;
    widget.setGeometry(window);
    // An unchanged count shows that no frame was created and left behind.
    const qsizetype before = QApplication::topLevelWidgets().size();
    QVERIFY(AnimateTray(&widget, tray, TrayZoom::ToTray).isNull());
    QVERIFY(AnimateTray(&widget, tray, TrayZoom::FromTray).isNull());
    QCOMPARE(QApplication::topLevelWidgets().size(), before);
}

void TrayIconTest::zoomRunsAndDeletesItsFrame_data()
{
    QTest::addColumn<TrayZoom>("direction");
    QTest::addColumn<bool>("toTray");
    QTest::newRow("to tray") << TrayZoom::ToTray << true;
    QTest::newRow("from tray") << TrayZoom::FromTray << false;
}

void TrayIconTest::zoomRunsAndDeletesItsFrame()
{
    QFETCH(TrayZoom, direction);
    QFETCH(bool, toTray);
    const QRect window(100, 100, 300, 200);
    const QRect tray(700, 780, 22, 22);
    QWidget widget;
    widget.setGeometry(window);

    QWidget* const pFrame = AnimateTray(&widget, tray, direction);
    // QFAIL returns from the test, so the lines below may use the frame.
    if (pFrame == nullptr) {
        QFAIL("no zoom started");
    }
    QVERIFY(pFrame->isVisible());
    // The frame already stands at its starting place when AnimateTray returns. The recorder is
    // installed after that and sees only the movement.
    QCOMPARE(pFrame->geometry(), toTray ? window : tray);
    CGeometryRecorder recorder;
    pFrame->installEventFilter(&recorder);
    const QPointer<QWidget> frame = pFrame;

    // Runs the event loop until the frame has deleted itself. From then on its last geometry is
    // known only to the recorder.
    QTRY_VERIFY(frame.isNull());
    QVERIFY(!recorder.m_geometries.isEmpty());
    QCOMPARE(recorder.m_geometries.last(), toTray ? tray : window);
}

// QTEST_MAIN creates the QApplication the widgets need. The moc include below belongs here because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TrayIconTest)
#include "tray_icon_test.moc"
