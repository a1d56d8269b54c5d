/*
 * Tests the verse window by itself: its size and picture, the colour flash, the stored font,
 * colours and place, copying, arrow keys and the mouse. Each test gets an empty temporary
 * directory with a settings store and a command table, and builds its windows on them. A restart
 * is played by closing one window and building another on the same store or directory. Most checks
 * read the window's own image and state, so only the tests that need a platform window call show.
 */
#include "verse_window/verse_window.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>

#include "app/command_ids.h"
#include "app/settings_store.h"
#include "app/settings_table.h"
#include "core/cp1251.h"
#include "platform/command_table.h"
#include "platform/fakes/fake_clipboard_writer.h"
#include "platform/fakes/fake_message_prompter.h"

class VerseWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sizeIsTheTextBlockPlusMargins_data();
    void sizeIsTheTextBlockPlusMargins();
    void flashSwapsTheColoursFor50Ms();
    void secondFlashRestartsTheTime();
    void setAppearanceStoresCyrillic_data();
    void setAppearanceStoresCyrillic();
    void appearanceSurvivesARestart();
    void fontEntryIsTakenOnlyWhenWhole_data();
    void fontEntryIsTakenOnlyWhenWhole();
    void firstRunPlacesTheWindowAt0And80();
    void copyPutsTheVerseAndTheAttribution_data();
    void copyPutsTheVerseAndTheAttribution();
    void refusedCopyIsReported();
    void arrowKeysRunOnlyEnabledCommands_data();
    void arrowKeysRunOnlyEnabledCommands();
    void dragMovesByTheMouseMovement();
    void topmostKeepsThePlace();
    void doubleClickAsksForTheToolWindow();

private:
    // Returns a window the test owns. It must be gone before cleanup destroys the store and table
    // it was built on, which a local variable ensures.
    std::unique_ptr<ROrizUro> MakeWindow();

    std::unique_ptr<QTemporaryDir> m_pConfigDir;
    std::unique_ptr<SettingsStore> m_pSettings;
    std::unique_ptr<CommandTable> m_pCommands;
};

namespace {

// Red is in the low byte and blue in the third, so these two are pure red and pure blue.
constexpr std::uint32_t kRed = 0x000000FF;
constexpr std::uint32_t kBlue = 0x00FF0000;

// The window takes its texts as CP1251 bytes, while the tests are written in Unicode.
std::string Cp1251(const QString& strText)
{
    std::string text;
    cp1251::FromUtf8(strText.toStdString(), cp1251::kDefaultChar, text);
    return text;
}

// The negative height makes the pixel size 16, the same as the default of DejaVuMetrics, so both
// describe one font.
LogFont DejaVu(int nHeight = -16)
{
    LogFont lf;
    lf.lfHeight = nHeight;
    lf.lfWeight = 400;
    lf.lfFaceName = "DejaVu Sans";
    return lf;
}

// Built here rather than from the window, so a wrong font mapping shows.
QFontMetrics DejaVuMetrics(int nPixelSize = 16)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(nPixelSize);
    font.setWeight(QFont::Normal);
    return QFontMetrics(font);
}

// Inside the margin, left of any text: background only.
QColor BackgroundPixel(const ROrizUro& window)
{
    // Reads the image the window has drawn, not the screen, so it also works on a window that was
    // never shown.
    return window.Image().toImage().pixelColor(ROrizUro::Margin / 2, window.height() / 2);
}

// The leftmost column at half height, where the outline runs; it must stay black during a flash
// too.
QColor OutlinePixel(const ROrizUro& window) { return window.Image().toImage().pixelColor(0, window.height() / 2); }

// The point is global, and the local one is worked out anew at each call, so it stays right after
// the window has moved. For a move, button is NoButton and buttons holds what is pressed; for a
// release, buttons no longer includes the released one.
void SendMouse(QWidget& widget, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(widget.mapFromGlobal(global)), QPointF(global), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

} // namespace

void VerseWindowTest::initTestCase() { QStandardPaths::setTestModeEnabled(true); }

void VerseWindowTest::init()
{
    m_pConfigDir = std::make_unique<QTemporaryDir>();
    // A failure in init makes Qt Test skip the test itself, so nothing runs on a missing
    // directory.
    QVERIFY(m_pConfigDir->isValid());
    m_pSettings = std::make_unique<SettingsStore>(m_pConfigDir->path());
    m_pCommands = std::make_unique<CommandTable>();
}

void VerseWindowTest::cleanup()
{
    m_pCommands.reset();
    m_pSettings.reset();
    m_pConfigDir.reset();
}

std::unique_ptr<ROrizUro> VerseWindowTest::MakeWindow()
{
    auto pWindow = std::make_unique<ROrizUro>(*m_pSettings, *m_pCommands);
    // Overrides whatever the store holds. Tests that check what is read from the settings
    // therefore construct ROrizUro directly.
    pWindow->SetAppearance(DejaVu(), kRed, kBlue);
    return pWindow;
}

// The second column is the way the text must be split. Only CR LF breaks a line, and nothing
// wraps, however wide the line is.
void VerseWindowTest::sizeIsTheTextBlockPlusMargins_data()
{
    QTest::addColumn<QString>("strText");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("four lines") << QStringLiteral("Ты скажи мне, ветер,\r\nгде моя весна?\r\nГде моя\r\nлюбовь?")
                                << QStringList{QStringLiteral("Ты скажи мне, ветер,"), QStringLiteral("где моя весна?"),
                                       QStringLiteral("Где моя"), QStringLiteral("любовь?")};
    QTest::newRow("empty: one empty line") << QString() << QStringList{QString()};
    // The break at the end opens an empty second line, so the height is that of two lines.
    QTest::newRow("ending with CR LF: one line more")
        << QStringLiteral("где моя весна?\r\n") << QStringList{QStringLiteral("где моя весна?"), QString()};
    QTest::newRow("lone CR or LF does not break")
        << QStringLiteral("весна\rветер\nлюбовь") << QStringList{QStringLiteral("весна\rветер\nлюбовь")};
    // The first line is the wider one only if its four blanks count.
    QTest::newRow("trailing blanks are measured")
        << QStringLiteral("весна    \r\nв") << QStringList{QStringLiteral("весна    "), QStringLiteral("в")};
    QTest::newRow("wider than the screen, nothing wraps") << QString(400, u'Ш') << QStringList{QString(400, u'Ш')};
}

void VerseWindowTest::sizeIsTheTextBlockPlusMargins()
{
    QFETCH(QString, strText);
    QFETCH(QStringList, lines);

    const QFontMetrics metrics = DejaVuMetrics();
    int nWidth = 0;
    for (const QString& line : lines) {
        nWidth = std::max(nWidth, metrics.horizontalAdvance(line));
    }
    // The widest line plus 20, and the line heights plus 20. An empty text has one line of width
    // 0, which gives a window 20 wide and one line plus 20 high.
    const QSize expected(nWidth + 20, static_cast<int>(lines.size()) * metrics.height() + 20);

    auto pWindow = MakeWindow();
    const QPoint ptBefore = pWindow->pos();
    pWindow->SetVerseText(Cp1251(strText).c_str(), false);
    QCOMPARE(pWindow->size(), expected);
    QCOMPARE(pWindow->Image().size(), expected);
    // The mask has to follow the new size: one left from a smaller text would cut off part of the
    // window.
    QCOMPARE(pWindow->mask().boundingRect(), QRect(QPoint(0, 0), expected));
    // The window grows or shrinks from its top left corner, which stays in place.
    QCOMPARE(pWindow->pos(), ptBefore);
}

void VerseWindowTest::flashSwapsTheColoursFor50Ms()
{
    auto pWindow = MakeWindow();
    // Drawn without a flash first, to fix the normal state: red behind, blue for the text.
    pWindow->SetVerseText("a", false);
    QCOMPARE(BackgroundPixel(*pWindow), QColor(Qt::red));

    pWindow->SetVerseText("b", true);
    QCOMPARE(BackgroundPixel(*pWindow), QColor(Qt::blue));
    QCOMPARE(OutlinePixel(*pWindow), QColor(Qt::black));
    LogFont lf;
    std::uint32_t crBack = 0;
    std::uint32_t crText = 0;
    pWindow->GetAppearance(lf, crBack, crText);
    QCOMPARE(crBack, kRed); // only the picture is swapped
    QCOMPARE(crText, kBlue);

    // The macro runs the event loop, without which the window's timer could not fire. The 2000 ms
    // only limit the wait on a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(BackgroundPixel(*pWindow), QColor(Qt::red), 2000);
    QCOMPARE(OutlinePixel(*pWindow), QColor(Qt::black));
}

// The second flash starts about 30 ms into the first. If the first timer kept running, the colours
// would change back after 50 ms in all, only 20 ms into the second flash, so the time measured
// from the second start tells the two cases apart.
void VerseWindowTest::secondFlashRestartsTheTime()
{
    auto pWindow = MakeWindow();
    pWindow->SetVerseText("a", true);
    QTest::qWait(30);
    QElapsedTimer sinceSecond;
    // Started before the call, so the measured time cannot come out shorter than the flash itself.
    sinceSecond.start();
    pWindow->SetVerseText("b", true);
    // Woken by the window's own timer, not by polling steps, so the moment of the change is seen.
    while (BackgroundPixel(*pWindow) != QColor(Qt::red) && sinceSecond.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    // The loop also ends after 2000 ms, so the colour is checked again before the time. The 5 ms
    // taken off below allow for a timer that fires slightly early.
    QCOMPARE(BackgroundPixel(*pWindow), QColor(Qt::red));
    // The first flash alone would have ended about 20 ms after the second began.
    QVERIFY2(sinceSecond.elapsed() >= ROrizUro::FlashMs - 5, qPrintable(QString::number(sinceSecond.elapsed())));
}

void VerseWindowTest::setAppearanceStoresCyrillic_data()
{
    QTest::addColumn<int>("nCharSet");
    QTest::newRow("ANSI") << 0;
    QTest::newRow("default") << 1;
    QTest::newRow("Cyrillic") << 204;
    QTest::newRow("OEM") << 255;
}

void VerseWindowTest::setAppearanceStoresCyrillic()
{
    QFETCH(int, nCharSet);
    auto pWindow = MakeWindow();
    LogFont lf = DejaVu(-20);
    lf.lfItalic = 1;
    // Whichever character set is passed in, the window has to store the Cyrillic one.
    lf.lfCharSet = static_cast<std::uint8_t>(nCharSet);
    // The bytes within each colour differ, and so do the two colours, so swapped channels or
    // swapped colours would show.
    pWindow->SetAppearance(lf, 0x123456, 0x654321);

    LogFont got;
    std::uint32_t crBack = 0;
    std::uint32_t crText = 0;
    pWindow->GetAppearance(got, crBack, crText);
    QCOMPARE(got.lfCharSet, CyrillicCharSet);
    // The character set has been checked by itself; with it put into the expected record, one
    // comparison covers the remaining fields.
    lf.lfCharSet = CyrillicCharSet;
    QVERIFY(got == lf);
    QCOMPARE(crBack, 0x123456u);
    QCOMPARE(crText, 0x654321u);
}

void VerseWindowTest::appearanceSurvivesARestart()
{
    LogFont lf = DejaVu(-21);
    lf.lfFaceName = "DejaVu Sans Mono"; // blanks belong to the name
    lf.lfWeight = 700;
    {
        // The block ends the first window's life before its settings are read, as a real restart
        // would.
        auto pWindow = MakeWindow();
        pWindow->SetAppearance(lf, 0x00102030, 0x00405060);
        QSignalSpy closed(pWindow.get(), &ROrizUro::closed);
        pWindow->close();
        // Closing must be announced exactly once.
        QCOMPARE(closed.count(), 1);
    }
    // Fourteen values parted by commas: the height comes first, the weight 700 fifth, the
    // character set 204 ninth and the face name last, blanks included.
    QCOMPARE(m_pSettings->GetProfileString(settings::VerseWindowSection, settings::FontEntry),
        QStringLiteral("-21,0,0,0,700,0,0,0,204,0,0,0,0,DejaVu Sans Mono"));

    SettingsStore reread(m_pConfigDir->path()); // what the file holds, not the store's memory
    const ROrizUro window(reread, *m_pCommands);
    LogFont got;
    std::uint32_t crBack = 0;
    std::uint32_t crText = 0;
    window.GetAppearance(got, crBack, crText);
    QVERIFY(got == lf);
    QCOMPARE(crBack, 0x00102030u);
    QCOMPARE(crText, 0x00405060u);
}

void VerseWindowTest::fontEntryIsTakenOnlyWhenWhole_data()
{
    QTest::addColumn<QString>("strEntry");
    QTest::addColumn<bool>("bTaken");
    QTest::newRow("fourteen fields") << QStringLiteral("-20,0,0,0,700,1,0,0,204,0,0,0,0,DejaVu Sans") << true;
    // One number is missing, so the face name stands where the thirteenth number belongs.
    QTest::newRow("thirteen fields") << QStringLiteral("-20,0,0,0,700,1,0,0,204,0,0,0,DejaVu Sans") << false;
    QTest::newRow("no face name") << QStringLiteral("-20,0,0,0,700,1,0,0,204,0,0,0,0,") << false;
}

void VerseWindowTest::fontEntryIsTakenOnlyWhenWhole()
{
    QFETCH(QString, strEntry);
    QFETCH(bool, bTaken);
    // Written before the window is built, because the constructor reads the entry.
    m_pSettings->WriteProfileString(settings::VerseWindowSection, settings::FontEntry, strEntry);

    const ROrizUro window(*m_pSettings, *m_pCommands);
    LogFont got;
    std::uint32_t crBack = 0;
    std::uint32_t crText = 0;
    window.GetAppearance(got, crBack, crText);
    // A refused entry must leave the default record as a whole. Its height, weight and italic
    // flag, though readable, may not slip in.
    LogFont expected;
    if (bTaken) {
        expected = DejaVu(-20);
        expected.lfWeight = 700;
        expected.lfItalic = 1;
    }
    QVERIFY(got == expected);
}

void VerseWindowTest::firstRunPlacesTheWindowAt0And80()
{
    {
        auto pWindow = MakeWindow();
        // The temporary directory is empty, so no earlier run has left any settings.
        QVERIFY(pWindow->IsFirstRun());
        QCOMPARE(pWindow->pos(), QPoint(0, 80));
        pWindow->move(120, 200);
        // The new place has to be in the store once the window is closed, since the second window
        // below starts from it.
        pWindow->close();
    }
    const ROrizUro window(*m_pSettings, *m_pCommands);
    QVERIFY(!window.IsFirstRun());
    QCOMPARE(window.pos(), QPoint(120, 200));
}

// The copied text has LF in place of CR LF, then one more LF and a line with the title in
// guillemets.
void VerseWindowTest::copyPutsTheVerseAndTheAttribution_data()
{
    QTest::addColumn<QString>("strVerse");
    QTest::addColumn<QString>("strTitle");
    QTest::addColumn<QString>("strCopied");
    QTest::newRow("four lines") << QStringLiteral("Ты скажи мне,\r\nветер,\r\nгде моя\r\nвесна?")
                                << QStringLiteral("О любви")
                                << QStringLiteral("Ты скажи мне,\nветер,\nгде моя\nвесна?\n— Строфики, «О любви»");
    // The verse's own final break stays and the one before the attribution is added to it, which
    // leaves an empty line between them.
    QTest::newRow("verse ending with CR LF") << QStringLiteral("Конец\r\nстрофы\r\n") << QStringLiteral("Разное")
                                             << QStringLiteral("Конец\nстрофы\n\n— Строфики, «Разное»");
    // Blanks and tabs at the end of the title are dropped, so the closing guillemet follows the
    // last letter.
    QTest::newRow("title with trailing blanks")
        << QStringLiteral("Весна") << QStringLiteral("О жизни  \t ") << QStringLiteral("Весна\n— Строфики, «О жизни»");
}

void VerseWindowTest::copyPutsTheVerseAndTheAttribution()
{
    QFETCH(QString, strVerse);
    QFETCH(QString, strTitle);
    QFETCH(QString, strCopied);
    FakeClipboardWriter clipboard;
    FakeMessagePrompter messages;
    auto pWindow = MakeWindow();
    pWindow->RegisterCopyCommand(clipboard, messages);
    // The converted strings here and in the next statement are temporaries, so the copy command
    // below can work only from what the window has kept.
    pWindow->SetVerseText(Cp1251(strVerse).c_str(), false);
    pWindow->SetTopicTip(Cp1251(strTitle).c_str());

    QVERIFY(m_pCommands->Execute(ID_COPY_VERSE));
    // One text in the list means that the command wrote to the clipboard just once.
    QCOMPARE(clipboard.Texts(), QStringList{strCopied});
    QVERIFY(messages.Messages().isEmpty());
}

void VerseWindowTest::refusedCopyIsReported()
{
    FakeClipboardWriter clipboard;
    clipboard.SetRefuse(true);
    FakeMessagePrompter messages;
    auto pWindow = MakeWindow();
    pWindow->SetVerseText("a", false);

    // Called directly and not through the command table, so that the returned failure can be
    // checked along with the message.
    QVERIFY(!pWindow->CopyToClipboard(clipboard, messages));
    QCOMPARE(messages.Messages().size(), 1);
    const FakeMessagePrompter::Message& message = messages.Messages().constFirst();
    QCOMPARE(message.kind, FakeMessagePrompter::Kind::Program);
    QCOMPARE(message.strText, QStringLiteral("Failed copy to clipboard!"));
    // The message has to belong to the verse window, not stand without an owner.
    QCOMPARE(message.pOwner, pWindow.get());
}

void VerseWindowTest::arrowKeysRunOnlyEnabledCommands_data()
{
    QTest::addColumn<int>("nKey");
    QTest::addColumn<bool>("bEnabled");
    QTest::addColumn<int>("nPrevious");
    QTest::addColumn<int>("nNext");
    QTest::newRow("Left") << int{Qt::Key_Left} << true << 1 << 0;
    // A key whose command is disabled must do nothing, so both counters stay 0.
    QTest::newRow("Left, previous disabled") << int{Qt::Key_Left} << false << 0 << 0;
    QTest::newRow("Right") << int{Qt::Key_Right} << true << 0 << 1;
    QTest::newRow("Right, next disabled") << int{Qt::Key_Right} << false << 0 << 0;
    QTest::newRow("Up does nothing") << int{Qt::Key_Up} << true << 0 << 0;
}

void VerseWindowTest::arrowKeysRunOnlyEnabledCommands()
{
    QFETCH(int, nKey);
    QFETCH(bool, bEnabled);
    QFETCH(int, nPrevious);
    QFETCH(int, nNext);
    int nPreviousRan = 0;
    int nNextRan = 0;
    const auto rule = [bEnabled] { return CommandState{bEnabled, false}; };
    // The counters are local variables caught by reference, so these commands may run only within
    // this test. The next test gets a new table from init.
    m_pCommands->Register(
        ID_PREV_VERSE, [&nPreviousRan] { ++nPreviousRan; }, rule);
    m_pCommands->Register(
        ID_NEXT_VERSE, [&nNextRan] { ++nNextRan; }, rule);
    auto pWindow = MakeWindow();

    QTest::keyClick(pWindow.get(), static_cast<Qt::Key>(nKey));
    // Both counters are checked for every key, so a key that ran the wrong command or both would
    // be noticed.
    QCOMPARE(nPreviousRan, nPrevious);
    QCOMPARE(nNextRan, nNext);
}

void VerseWindowTest::dragMovesByTheMouseMovement()
{
    auto pWindow = MakeWindow();
    pWindow->SetVerseText("a", false);
    pWindow->show();
    // The place is read only after the window is really on the screen, because showing it may
    // still move it.
    QVERIFY(QTest::qWaitForWindowExposed(pWindow.get()));
    const QPoint ptStart = pWindow->pos();
    QCOMPARE(pWindow->cursor().shape(), Qt::OpenHandCursor);

    const QPoint ptPress = ptStart + QPoint(5, 5);
    SendMouse(*pWindow, QEvent::MouseButtonPress, ptPress, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(pWindow->cursor().shape(), Qt::ClosedHandCursor);
    SendMouse(*pWindow, QEvent::MouseMove, ptPress + QPoint(30, -7), Qt::NoButton, Qt::LeftButton);
    SendMouse(*pWindow, QEvent::MouseMove, ptPress + QPoint(41, 12), Qt::NoButton, Qt::LeftButton);
    // The movement counts from the press, not from the previous event: after moves to (30, -7) and
    // (41, 12) the window is off by (41, 12), not by their sum (71, 5).
    QCOMPARE(pWindow->pos(), ptStart + QPoint(41, 12));
    SendMouse(*pWindow, QEvent::MouseButtonRelease, ptPress + QPoint(41, 12), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(pWindow->cursor().shape(), Qt::OpenHandCursor);

    // With no button held the drag is over, so this move must leave the window where it is.
    SendMouse(*pWindow, QEvent::MouseMove, ptPress + QPoint(90, 90), Qt::NoButton, Qt::NoButton);
    QCOMPARE(pWindow->pos(), ptStart + QPoint(41, 12));
}

void VerseWindowTest::topmostKeepsThePlace()
{
    auto pWindow = MakeWindow();
    pWindow->move(150, 160);
    pWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(pWindow.get()));
    for (const bool bTopmost : {true, false}) {
        // Qt hides a widget when its window flags change, so the window has to be shown again and
        // put back in its place. The checks below would fail if either step were left out.
        pWindow->SetTopmost(bTopmost);
        QCOMPARE(pWindow->windowFlags().testFlag(Qt::WindowStaysOnTopHint), bTopmost);
        // The platform window has its own flags, and these are what the window manager acts on, so
        // they are compared as well.
        QCOMPARE(pWindow->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), bTopmost);
        QVERIFY(pWindow->isVisible());
        QCOMPARE(pWindow->pos(), QPoint(150, 160));
    }
}

void VerseWindowTest::doubleClickAsksForTheToolWindow()
{
    auto pWindow = MakeWindow();
    QSignalSpy requests(pWindow.get(), &ROrizUro::showToolWindowRequested);
    // The simulated double click includes the ordinary presses and releases. A count of 1 shows
    // that these do not ask for the tool window themselves.
    QTest::mouseDClick(pWindow.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(requests.count(), 1);
}

QTEST_MAIN(VerseWindowTest)
#include "verse_window_test.moc"
