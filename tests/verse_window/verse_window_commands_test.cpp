/*
 * Tests the verse window's context menu and the commands it puts into a CommandTable. Before each
 * test init builds a new store, table and pair of windows and joins them through AttachCommands,
 * with scripted dialogs and a fake help opener in place of real ones. A test then builds a menu or
 * executes a command id and reads the counters and values kept in the fixture. The global
 * g_dialogOpen is shared by all of this, so it is cleared both before and after each test.
 */
#include <QMenu>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/command_ids.h"
#include "app/dialog_state.h"
#include "app/settings_store.h"
#include "platform/command_table.h"
#include "platform/fakes/fake_help_opener.h"
#include "verse_window/verse_dialogs.h"
#include "verse_window/verse_window.h"

// Answers the autostart dialog from a script and records the dialogs run.
class ScriptedVerseDialogs : public VerseDialogs {
public:
    void RunAppearance(ROrizUro& /*verseWindow*/) override
    {
        ++nAppearanceRuns;
        // Taken while the dialog is running, because the flag is down again by the time Execute
        // returns.
        nDialogOpenSeen = g_dialogOpen;
    }
    bool RunAutostart(QWidget* /*pParent*/, std::int32_t& bAutostart, std::int32_t& bStartMinimized) override
    {
        ++nAutostartRuns;
        nDialogOpenSeen = g_dialogOpen;
        // The dialog edits its copies whatever the answer; only OK may reach the application.
        bAutostart = 1;
        bStartMinimized = 1;
        return bAnswerOk;
    }

    bool bAnswerOk = true;
    int nAppearanceRuns = 0;
    int nAutostartRuns = 0;
    // -1 means that no dialog has run yet, since the flag itself is 0 or 1 in these tests.
    std::int32_t nDialogOpenSeen = -1;
};

class VerseWindowCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuItemsInEachCase_data();
    void menuItemsInEachCase();
    void autostartItemIsCheckedWhenOn();
    void autostartTakesTheChoiceOnlyOnOk_data();
    void autostartTakesTheChoiceOnlyOnOk();
    void dialogCommandsWaitForAnOpenDialog();
    void showWindowsBringsBothBack();
    void closeAllClosesTheToolWindowLater();
    void helpKeyOpensContext2();

private:
    std::unique_ptr<QTemporaryDir> m_pConfigDir;
    std::unique_ptr<SettingsStore> m_pSettings;
    std::unique_ptr<CommandTable> m_pCommands;
    std::unique_ptr<ROrizUro> m_pVerseWnd;
    std::unique_ptr<QWidget> m_pToolWnd;
    ScriptedVerseDialogs m_dialogs;
    FakeHelpOpener m_help;
    // The window gets the addresses of these two, so an accepted autostart choice is written
    // straight into the fixture.
    std::int32_t m_bAutostart = 0;
    std::int32_t m_bStartMinimized = 0;
    int m_nSkinRuns = 0;
    std::int32_t m_nSkinDialogOpenSeen = -1;
};

namespace {

// One line per item: "-" a separator, "~" a greyed item, "*" the default
// item, "[x]" a checked one; a submenu's items follow it indented.
QStringList Describe(const QMenu& menu, const QString& strIndent = {})
{
    QStringList lines;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            lines << strIndent + QStringLiteral("-");
            continue;
        }
        QString line = strIndent;
        line += action->isEnabled() ? QString() : QStringLiteral("~");
        // The default item is looked up in the menu being described, so a submenu is judged by its
        // own default.
        line += action == menu.defaultAction() ? QStringLiteral("*") : QString();
        line += action->isChecked() ? QStringLiteral("[x]") : QString();
        lines << line + action->text();
        if (action->menu() != nullptr) {
            lines << Describe(*action->menu(), strIndent + QStringLiteral("  "));
        }
    }
    return lines;
}

// Splits at every '|', so no item text may contain that character.
QStringList Lines(const char* utf8) { return QString::fromUtf8(utf8).split(u'|'); }

} // namespace

void VerseWindowCommandsTest::initTestCase() { QStandardPaths::setTestModeEnabled(true); }

void VerseWindowCommandsTest::init()
{
    g_dialogOpen = 0;
    m_pConfigDir = std::make_unique<QTemporaryDir>();
    m_pSettings = std::make_unique<SettingsStore>(m_pConfigDir->path());
    m_pCommands = std::make_unique<CommandTable>();
    m_pVerseWnd = std::make_unique<ROrizUro>(*m_pSettings, *m_pCommands);
    m_pToolWnd = std::make_unique<QWidget>();
    // Assigning a new object resets the script and its counters but keeps the address that
    // AttachCommands receives below.
    m_dialogs = ScriptedVerseDialogs();
    m_help.Clear();
    m_bAutostart = 0;
    m_bStartMinimized = 0;
    m_nSkinRuns = 0;
    // The last entry stands for the skins command: it counts its runs and notes whether the dialog
    // flag was up meanwhile.
    m_pVerseWnd->AttachCommands(
        {m_pToolWnd.get(), nullptr, &m_bAutostart, &m_bStartMinimized, &m_dialogs, &m_help, [this] {
             ++m_nSkinRuns;
             m_nSkinDialogOpenSeen = g_dialogOpen;
         }});
}

void VerseWindowCommandsTest::cleanup()
{
    // The verse window goes before the tool window, table and settings it was given. The directory
    // goes last, after the store that works in it.
    m_pVerseWnd.reset();
    m_pToolWnd.reset();
    m_pCommands.reset();
    m_pSettings.reset();
    m_pConfigDir.reset();
    g_dialogOpen = 0;
}

void VerseWindowCommandsTest::menuItemsInEachCase_data()
{
    QTest::addColumn<bool>("fromTray");
    QTest::addColumn<bool>("dialogOpen");
    QTest::addColumn<bool>("toolVisible");
    QTest::addColumn<bool>("verseVisible");
    QTest::addColumn<QStringList>("expected");

    // Ends with '|' so that the next item can be joined on directly. The indented names are the
    // entries of the submenu.
    const char* settings = "Настройки|  Просмотр|  Вид|  Автозагрузка|  Скины|";
    QTest::newRow("right click on the window")
        << false << false << true << true
        << Lines((std::string(settings) + "В клипборд|Кто есть кто ?|-|Свернуть в трэй|-|Закрыть").c_str());
    // With both windows hidden, hiding is greyed and an item to show them appears as the default.
    // The clipboard item belongs to the window's menu and is absent from the tray's.
    QTest::newRow("tray, both windows hidden")
        << true << false << false << false
        << Lines((std::string(settings) + "Кто есть кто ?|-|~Свернуть в трэй|*Показать строфики !|-|Закрыть").c_str());
    // The submenu is greyed as a whole: its title gets the mark, while its entries stay enabled in
    // themselves.
    QTest::newRow("tray, both hidden, a dialog open")
        << true << true << false << false
        << Lines("~Настройки|  Просмотр|  Вид|  Автозагрузка|  Скины|~Кто есть кто ?|-|~Свернуть в трэй|"
                 "*Показать строфики !|-|Закрыть");
    QTest::newRow("tray, windows visible")
        << true << false << true << true
        << Lines((std::string(settings) + "Кто есть кто ?|-|Свернуть в трэй|-|Закрыть").c_str());
    // Keep-on-top leaves the verse window up when hiding to the tray.
    QTest::newRow("tray, only the verse window visible")
        << true << false << false << true
        << Lines((std::string(settings) + "Кто есть кто ?|-|~Свернуть в трэй|-|Закрыть").c_str());
    // On the window, unlike in the tray menu, an open dialog leaves the settings submenu enabled
    // and greys only the item after the clipboard one.
    QTest::newRow("window, a dialog open")
        << false << true << true << true
        << Lines((std::string(settings) + "В клипборд|~Кто есть кто ?|-|Свернуть в трэй|-|Закрыть").c_str());
}

void VerseWindowCommandsTest::menuItemsInEachCase()
{
    QFETCH(bool, fromTray);
    QFETCH(bool, dialogOpen);
    QFETCH(bool, toolVisible);
    QFETCH(bool, verseVisible);
    QFETCH(QStringList, expected);
    // The flag and both visibilities are set first, because the menu's items and their state
    // depend on them when it is built.
    g_dialogOpen = dialogOpen ? 1 : 0;
    m_pToolWnd->setVisible(toolVisible);
    m_pVerseWnd->setVisible(verseVisible);

    const std::unique_ptr<QMenu> menu = m_pVerseWnd->BuildContextMenu(fromTray);
    QCOMPARE(Describe(*menu), expected);
}

void VerseWindowCommandsTest::autostartItemIsCheckedWhenOn()
{
    // On first, then off, so a check mark left over from the earlier menu would be noticed.
    for (const std::int32_t bAutostart : {1, 0}) {
        m_bAutostart = bAutostart;
        const std::unique_ptr<QMenu> menu = m_pVerseWnd->BuildContextMenu(false);
        const QStringList lines = Describe(*menu);
        QVERIFY(
            lines.contains(bAutostart != 0 ? QStringLiteral("  [x]Автозагрузка") : QStringLiteral("  Автозагрузка")));
    }
}

void VerseWindowCommandsTest::autostartTakesTheChoiceOnlyOnOk_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void VerseWindowCommandsTest::autostartTakesTheChoiceOnlyOnOk()
{
    QFETCH(bool, ok);
    m_dialogs.bAnswerOk = ok;
    // Execute tells whether the command ran, not how the dialog was answered, so it is true for
    // Cancel as well.
    QVERIFY(m_pCommands->Execute(ID_AUTOSTART));
    QCOMPARE(m_dialogs.nAutostartRuns, 1);
    QCOMPARE(m_dialogs.nDialogOpenSeen, 1);
    QCOMPARE(g_dialogOpen, 0);
    // The scripted dialog sets both copies to 1 in either case. With OK the values go from 0 to 1;
    // with Cancel they stay 0.
    QCOMPARE(m_bAutostart, ok ? 1 : 0);
    QCOMPARE(m_bStartMinimized, ok ? 1 : 0);
}

void VerseWindowCommandsTest::dialogCommandsWaitForAnOpenDialog()
{
    g_dialogOpen = 1;
    for (const int nCommand : {ID_APPEARANCE, ID_AUTOSTART, ID_SKINS}) {
        m_pCommands->Execute(nCommand);
    }
    // Counts cannot be negative, so a sum of 0 means that none of the three ran.
    QCOMPARE(m_dialogs.nAppearanceRuns + m_dialogs.nAutostartRuns + m_nSkinRuns, 0);
    // A refused command must leave the flag alone: it belongs to the dialog that is still open.
    QCOMPARE(g_dialogOpen, 1);

    g_dialogOpen = 0;
    // The autostart command is left out because autostartTakesTheChoiceOnlyOnOk runs it with the
    // flag down.
    for (const int nCommand : {ID_APPEARANCE, ID_SKINS}) {
        QVERIFY(m_pCommands->Execute(nCommand));
    }
    QCOMPARE(m_dialogs.nAppearanceRuns, 1);
    QCOMPARE(m_dialogs.nDialogOpenSeen, 1);
    QCOMPARE(m_nSkinRuns, 1);
    QCOMPARE(m_nSkinDialogOpenSeen, 1);
    QCOMPARE(g_dialogOpen, 0);
}

void VerseWindowCommandsTest::showWindowsBringsBothBack()
{
    // Neither window has been shown since init, so the command has to bring up both.
    QVERIFY(m_pCommands->Execute(ID_SHOW_WINDOWS));
    QVERIFY(m_pToolWnd->isVisible());
    QVERIFY(m_pVerseWnd->isVisible());
    QVERIFY(!m_pVerseWnd->isMinimized());
}

void VerseWindowCommandsTest::closeAllClosesTheToolWindowLater()
{
    m_pToolWnd->show();
    QVERIFY(m_pCommands->Execute(ID_CLOSE_ALL));
    // The command only asks for the close. The window is still there when Execute returns and goes
    // once the event loop runs, which QTRY_VERIFY does.
    QVERIFY(m_pToolWnd->isVisible());
    QTRY_VERIFY(!m_pToolWnd->isVisible());
}

void VerseWindowCommandsTest::helpKeyOpensContext2()
{
    QTest::keyClick(m_pVerseWnd.get(), Qt::Key_F1);
    // Comparing the whole list also shows that one key press makes one request.
    QCOMPARE(m_help.Requests(), QList<int>{ROrizUro::HelpContext});
}

QTEST_MAIN(VerseWindowCommandsTest)
#include "verse_window_commands_test.moc"
