/*
 * Drives a real tool window, verse window and command table through Qt Test, with fakes for
 * messages, help and dialogs, and compares globals, stored settings and shown text with expected
 * values. init() prepares an empty settings directory and fresh fakes, but CreateWindows() builds
 * the windows, so a test can first store settings or set globals that start-up is to pick up. A
 * typical test then sets the selection, runs a command by its id and checks the outcome.
 * Selection, search state and auto-show live in program-wide g_ variables, so ResetProgramState()
 * runs before and after each test.
 */
#include "tool_window/tool_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <memory>

#include "app/command_ids.h"
#include "app/dialog_state.h"
#include "app/settings_store.h"
#include "core/cp1251.h"
#include "core/search.h"
#include "core/selection.h"
#include "platform/command_table.h"
#include "platform/fakes/fake_clipboard_writer.h"
#include "platform/fakes/fake_help_opener.h"
#include "platform/fakes/fake_message_prompter.h"
#include "tests/support/program_state.h"
#include "verse_window/verse_window.h"

using Kind = FakeMessagePrompter::Kind;

// Answers the show setup dialog from a script and records what each dialog saw.
class ScriptedToolDialogs : public ToolDialogs {
public:
    // Returns setupAnswer as the user's choice. It reads the timer through pToolWnd, so
    // CreateWindows() must have run before a command opens this dialog.
    std::optional<ShowSetupChoice> RunShowSetup(QWidget* /*pParent*/) override
    {
        ++nShowSetupRuns;
        // Has to be sampled here: by the time Execute() returns to the test, the timer may be
        // running again.
        bTimerRanDuringDialog = pToolWnd->IsAutoShowTimerRunning();
        nDialogOpenSeen = g_dialogOpen;
        return setupAnswer;
    }
    // Keeps the globals as they are while the dialog is up, because the command puts them back
    // before the test can look.
    void RunAbout(QWidget* /*pParent*/) override
    {
        ++nAboutRuns;
        nAutoShowSeen = g_autoShow;
        nDialogOpenSeen = g_dialogOpen;
    }
    void RunSkins(QWidget* /*pParent*/, CSkinToolBar& /*toolBar*/) override { ++nSkinRuns; }

    // Set by CreateWindows(); null again after init() assigns a fresh object.
    CToolWnd* pToolWnd = nullptr;
    // Left empty, it plays a cancelled dialog.
    std::optional<ShowSetupChoice> setupAnswer;
    int nShowSetupRuns = 0;
    int nAboutRuns = 0;
    int nSkinRuns = 0;
    bool bTimerRanDuringDialog = false;
    // Starts at -1, which is neither 0 nor 1, so a dialog that never ran cannot pass a check of
    // the value seen.
    std::int32_t nAutoShowSeen = -1;
    std::int32_t nDialogOpenSeen = -1;
};

// A slot with a _data partner runs once per row, and init() and cleanup() surround each row, so
// rows share no windows or settings.
class ToolWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstStartShowsTopic0AtVerse0();
    void loadSettingsReplacesBadEntries_data();
    void loadSettingsReplacesBadEntries();
    void updateRulesOfPreviousAndNext_data();
    void updateRulesOfPreviousAndNext();
    void stepsShowTheVerseButKeepTheTitle_data();
    void stepsShowTheVerseButKeepTheTitle();
    void topmostIsShownPressedAfterToggling();
    void autoShowInterval_data();
    void autoShowInterval();
    void searchWithHitsAndItsEnd();
    void searchWithoutHitEndsByItself();
    void wordLengthLimit_data();
    void wordLengthLimit();
    void emptyBoxStartsNoSearch();
    void pastedTextOutsideTheCodePageFindsNothing_data();
    void pastedTextOutsideTheCodePageFindsNothing();
    void closingDuringASearchKeepsTheEarlierSelection();
    void helpKeyOpensThePageOfWhereTheFocusIs();
    void activationFocusesTheWindowNotTheSearchBox();
    void showSetupAppliesTheChoice_data();
    void showSetupAppliesTheChoice();
    void showSetupCancelledOrDuringASearchKeepsTheSelection_data();
    void showSetupCancelledOrDuringASearchKeepsTheSelection();
    void aboutHoldsAutoShowOffWhileOpen();
    void dialogCommandsWaitForAnOpenDialog();

private:
    // Returns a bool for the caller to wrap in QVERIFY, since a QVERIFY in a helper would leave
    // only the helper and let the test go on.
    bool CreateWindows();
    // Searches the tool bar's children on each call and gives null if there is no combo.
    // CreateWindows() fails in that case, so tests use the result unchecked.
    CSearchCombo* SearchBox() const { return m_pToolWnd->ToolBar().findChild<CSearchCombo*>(); }
    // Reads the command id kept as data on the slot's action. The slot carries ID_NEXT_VERSE
    // normally and ID_SEARCH_NEXT while a search has a hit.
    int SlotOneCommand() const { return m_pToolWnd->ToolBar().SlotAction(CSkinToolBar::NextVerseSlot)->data().toInt(); }
    QString ShownText() const;
    void SetSelection(TopicIndex topic, VerseId verse, std::int32_t randomOrder);

    // The windows are given references or pointers to the objects declared here, so these must
    // outlive m_pVerseWnd.
    std::unique_ptr<QTemporaryDir> m_pConfigDir;
    std::unique_ptr<SettingsStore> m_pSettings;
    std::unique_ptr<CommandTable> m_pCommands;
    std::unique_ptr<FakeMessagePrompter> m_pMessages;
    // Lives as long as the test class and is not renewed by init(), so a test that counts requests
    // has to clear it first.
    FakeHelpOpener m_help;
    ScriptedToolDialogs m_dialogs;
    std::unique_ptr<ROrizUro> m_pVerseWnd;
    CToolWnd* m_pToolWnd = nullptr; // owned by the verse window
};

namespace {

// The topic of four verses near the end of the collection.
constexpr TopicIndex kSmallTopic = 40;
// Verses 2534 to 2537. Tests mostly start at kSmallTopicFirst + 1, 2535, which has a neighbour on
// both sides within the topic.
constexpr VerseId kSmallTopicFirst = 2534;
constexpr VerseId kSmallTopicLast = 2537;

// Loads a verse or a title by id into a zeroed buffer and converts it from the program's code
// page, so results can be compared with Qt strings.
QString Text(int id)
{
    std::array<char, 500> buffer{};
    LoadVerseText(id, buffer.data(), static_cast<int>(buffer.size()));
    return QString::fromStdString(cp1251::ToUtf8(buffer.data()));
}

// Turns CR LF into a bare line feed, the form in which ShownText() returns the lines.
QString VerseLines(VerseId verse) { return Text(verse).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// Titles share the id space of the verses, shifted by TopicTitleBase: topic 40 has its title at
// TopicTitleBase + 40.
QString Title(TopicIndex topic) { return Text(TopicTitleBase + topic); }

// Worked out here from the texts, independently of the program's own search.
VerseId FirstVerseHolding(const QString& word)
{
    // Begins at SearchFirstVerse, not at 0, so that the expected hit covers the same range as a
    // search.
    for (VerseId verse = SearchFirstVerse; verse < VerseCount; ++verse) {
        // Both sides are lowered, so the capital in kWordWithHits does not hide a match inside a
        // sentence.
        if (Text(verse).toLower().contains(word.toLower())) {
            return verse;
        }
    }
    // No verse has a negative id, so -1 can only mean that the word was not found.
    return -1;
}

// The first word needs a hit before the small topic, the second must occur nowhere. The two search
// tests check this against the texts before relying on it, so a change of the texts shows up
// there.
const QString kWordWithHits = QStringLiteral("Любовь");
const QString kWordWithoutHit = QStringLiteral("зщзщзщ");

} // namespace

// Points QStandardPaths at Qt's test locations, so a run does not touch the user's own files
// there.
void ToolWindowTest::initTestCase() { QStandardPaths::setTestModeEnabled(true); }

void ToolWindowTest::init()
{
    ResetProgramState();
    // A new directory for each test: whatever a test reads back from the settings was written by
    // that same test.
    m_pConfigDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pConfigDir->isValid());
    m_pSettings = std::make_unique<SettingsStore>(m_pConfigDir->path());
    m_pCommands = std::make_unique<CommandTable>();
    m_pMessages = std::make_unique<FakeMessagePrompter>();
    // Drops the run counts, the scripted answer and the window pointer of the test before.
    m_dialogs = ScriptedToolDialogs();
    // dialogCommandsWaitForAnOpenDialog() ends with 1 here, which would hold back the dialog
    // commands of a later test if it were carried over.
    g_dialogOpen = 0;
}

// Takes things down in the reverse order of their use: windows first, then the prompter, commands
// and settings they work with, and the directory last, after the store that writes into it.
void ToolWindowTest::cleanup()
{
    m_pVerseWnd.reset(); // takes the tool window with it
    m_pToolWnd = nullptr;
    m_pMessages.reset();
    m_pCommands.reset();
    m_pSettings.reset();
    m_pConfigDir.reset();
    ResetProgramState();
}

bool ToolWindowTest::CreateWindows()
{
    // The verse window comes first because it is the parent, and so the owner, of the tool window.
    m_pVerseWnd = std::make_unique<ROrizUro>(*m_pSettings, *m_pCommands);
    m_pToolWnd = new CToolWnd(
        m_pVerseWnd.get(), {m_pSettings.get(), m_pCommands.get(), m_pMessages.get(), nullptr, &m_help, &m_dialogs});
    // Must be in place before any command can open the setup dialog, which reads the timer through
    // this pointer.
    m_dialogs.pToolWnd = m_pToolWnd;
    return m_pToolWnd->CreateToolWindow() && SearchBox() != nullptr;
}

// The verse window's text without the attribution line a copy adds.
QString ToolWindowTest::ShownText() const
{
    // Asks the verse window for a copy through local fakes, so that neither the system clipboard
    // nor the messages counted in m_pMessages are touched.
    FakeClipboardWriter clipboard;
    FakeMessagePrompter messages;
    if (!m_pVerseWnd->CopyToClipboard(clipboard, messages)) {
        // An empty result makes the caller's comparison with a verse text fail, so a failed copy
        // does not go unnoticed.
        return {};
    }
    const QString copy = clipboard.Texts().constLast();
    // Cuts at the last line feed: "a\nb\nsource" becomes "a\nb". Inner line breaks of the verse
    // stay.
    return copy.left(copy.lastIndexOf(u'\n'));
}

// Writes the globals directly and tells no window, so the shown text and the tip stay as they were
// until a command or ShowVerse() changes them.
void ToolWindowTest::SetSelection(TopicIndex topic, VerseId verse, std::int32_t randomOrder)
{
    g_currentTopic = topic;
    g_currentVerse = verse;
    g_randomOrder = randomOrder;
    // The span is the last verse minus the first, hence the + 1: topic 40 has a span of 3 and
    // needs a set of 4.
    g_randomSet.Reset(TopicTable[topic].span + 1);
}

// With nothing stored, this pins the defaults. The period is one minute even though auto-show is
// off.
void ToolWindowTest::firstStartShowsTopic0AtVerse0()
{
    QVERIFY(CreateWindows());
    QCOMPARE(g_currentTopic, 0);
    QCOMPARE(g_currentVerse, 0);
    QCOMPARE(g_randomOrder, 0);
    QCOMPARE(g_autoShow, 0);
    QCOMPARE(g_autoShowMinutes, 1);
    QCOMPARE(ShownText(), VerseLines(0));
    QCOMPARE(m_pVerseWnd->toolTip(), Title(0));
    QVERIFY(!m_pToolWnd->IsTopmost());
    QCOMPARE(m_pToolWnd->ToolBar().GetSkinPath(), QString());
}

void ToolWindowTest::loadSettingsReplacesBadEntries_data()
{
    QTest::addColumn<int>("storedTopic");
    QTest::addColumn<int>("storedVerse");
    QTest::addColumn<int>("storedFlag"); // "Random Set" and "Auto Show"
    QTest::addColumn<int>("storedMinutes");
    QTest::addColumn<int>("topic");
    QTest::addColumn<int>("verse");
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("minutes");

    // The topic is settled first and the verse is checked against the result. With 42 refused,
    // 1138 is still inside topic 0 and stays; in the next row 1139 is one past its end and becomes
    // its first verse, 0.
    QTest::newRow("topic 42 stays 0, verse checked against topic 0") << 42 << 1138 << 0 << 5 << 0 << 1138 << 0 << 5;
    QTest::newRow("topic -1 stays 0, verse past topic 0") << -1 << 1139 << 0 << 5 << 0 << 0 << 0 << 5;
    // 2533 and, in the next row, 2538 lie just outside the topic. Both become its first verse,
    // 2534, not the nearer end.
    QTest::newRow("verse below the topic")
        << kSmallTopic << kSmallTopicFirst - 1 << 0 << 5 << kSmallTopic << kSmallTopicFirst << 0 << 5;
    QTest::newRow("verse above the topic")
        << kSmallTopic << kSmallTopicLast + 1 << 0 << 5 << kSmallTopic << kSmallTopicFirst << 0 << 5;
    QTest::newRow("last verse of the topic")
        << kSmallTopic << kSmallTopicLast << 0 << 5 << kSmallTopic << kSmallTopicLast << 0 << 5;
    // Minutes from 0 to 1440 are accepted. Values outside fall back to 1 and are not clamped to
    // the nearer limit.
    QTest::newRow("1441 minutes become 1") << 3 << 50 << 0 << 1441 << 3 << 50 << 0 << 1;
    QTest::newRow("-1 minutes become 1") << 3 << 50 << 0 << -1 << 3 << 50 << 0 << 1;
    QTest::newRow("1440 minutes kept") << 3 << 50 << 0 << 1440 << 3 << 50 << 0 << 1440;
    QTest::newRow("0 minutes kept") << 3 << 50 << 0 << 0 << 3 << 50 << 0 << 0;
    QTest::newRow("any non-zero flag is 1, auto-show puts on top") << 3 << 50 << 7 << 2 << 3 << 50 << 1 << 2;
}

void ToolWindowTest::loadSettingsReplacesBadEntries()
{
    QFETCH(int, storedTopic);
    QFETCH(int, storedVerse);
    QFETCH(int, storedFlag);
    QFETCH(int, storedMinutes);
    QFETCH(int, topic);
    QFETCH(int, verse);
    QFETCH(int, flag);
    QFETCH(int, minutes);
    // The entries have to be stored before CreateWindows(), which is when they are read.
    QVERIFY(m_pSettings->WriteProfileInt("Main", "Current Topic", storedTopic));
    QVERIFY(m_pSettings->WriteProfileInt("Main", "Cur Stih", storedVerse));
    QVERIFY(m_pSettings->WriteProfileInt("Main", "Random Set", storedFlag));
    QVERIFY(m_pSettings->WriteProfileInt("Main", "Auto Show", storedFlag));
    QVERIFY(m_pSettings->WriteProfileInt("Main", "Minutes Show", storedMinutes));

    QVERIFY(CreateWindows());
    QCOMPARE(g_currentTopic, topic);
    QCOMPARE(g_currentVerse, verse);
    QCOMPARE(g_randomOrder, flag);
    QCOMPARE(g_autoShow, flag);
    QCOMPARE(g_autoShowMinutes, minutes);
    // Topmost is not stored here at all; it follows from the auto-show flag.
    QCOMPARE(m_pToolWnd->IsTopmost(), flag == 1);
    QCOMPARE(ShownText(), VerseLines(verse));
    QCOMPARE(m_pVerseWnd->toolTip(), Title(topic));
}

void ToolWindowTest::updateRulesOfPreviousAndNext_data()
{
    QTest::addColumn<int>("verse");
    QTest::addColumn<int>("randomOrder");
    QTest::addColumn<int>("searchState");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");

    QTest::newRow("first verse, in order") << kSmallTopicFirst << 0 << int{SearchNone} << false << true;
    QTest::newRow("inside, in order") << kSmallTopicFirst + 1 << 0 << int{SearchNone} << true << true;
    QTest::newRow("last verse, in order") << kSmallTopicLast << 0 << int{SearchNone} << true << false;
    // In random order there is no way back, even from the middle of the topic, and the end of the
    // topic does not stop the next step, as the row after this one shows.
    QTest::newRow("inside, at random") << kSmallTopicFirst + 1 << 1 << int{SearchNone} << false << true;
    QTest::newRow("last verse, at random") << kSmallTopicLast << 1 << int{SearchNone} << false << true;
    // During a search the position in the topic no longer counts: next stays on as long as there
    // was a hit, and both go off once the search has finished.
    QTest::newRow("search found") << kSmallTopicFirst + 1 << 0 << int{SearchFound} << false << true;
    QTest::newRow("search finished") << kSmallTopicFirst + 1 << 0 << int{SearchFinished} << false << false;
}

void ToolWindowTest::updateRulesOfPreviousAndNext()
{
    QFETCH(int, verse);
    QFETCH(int, randomOrder);
    QFETCH(int, searchState);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    QVERIFY(CreateWindows());
    SetSelection(kSmallTopic, verse, randomOrder);
    // Set by hand, because a real search leaves the finished state on its own and could not be
    // held there for the check.
    g_searchState = static_cast<SearchState>(searchState);

    // Brings the command states in line with the globals just changed; State() is read only after
    // this.
    m_pCommands->UpdateNow();
    QCOMPARE(m_pCommands->State(ID_PREV_VERSE).enabled, previous);
    QCOMPARE(m_pCommands->State(ID_NEXT_VERSE).enabled, next);
    QCOMPARE(m_pCommands->State(ID_SEARCH_NEXT).enabled, next);
    // The search command stays enabled in each state, since the same command also ends a search;
    // only its check mark follows the state.
    QCOMPARE(m_pCommands->State(ID_SEARCH), (CommandState{true, searchState != SearchNone}));
}

void ToolWindowTest::stepsShowTheVerseButKeepTheTitle_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("verse");
    // Both rows start from 2535, so previous gives 2534 and next gives 2536.
    QTest::newRow("previous") << ID_PREV_VERSE << kSmallTopicFirst;
    QTest::newRow("next") << ID_NEXT_VERSE << kSmallTopicFirst + 2;
}

void ToolWindowTest::stepsShowTheVerseButKeepTheTitle()
{
    QFETCH(int, command);
    QFETCH(int, verse);
    QVERIFY(CreateWindows());
    SetSelection(kSmallTopic, kSmallTopicFirst + 1, 0); // behind the window's back: the tip stays topic 0's
    // The window opened at verse 0, where previous is off. The update lets the commands see the
    // new selection before one of them is run.
    m_pCommands->UpdateNow();

    QVERIFY(m_pCommands->Execute(command));
    QCOMPARE(g_currentVerse, verse);
    QCOMPARE(ShownText(), VerseLines(verse));
    QCOMPARE(m_pVerseWnd->toolTip(), Title(0));
}

void ToolWindowTest::topmostIsShownPressedAfterToggling()
{
    QVERIFY(CreateWindows());
    // The window starts out not topmost, so the first toggle must give true and the second false.
    for (const bool bTopmost : {true, false}) {
        QVERIFY(m_pCommands->Execute(ID_TOPMOST));
        m_pCommands->UpdateNow();
        QCOMPARE(m_pToolWnd->IsTopmost(), bTopmost);
        QCOMPARE(m_pCommands->State(ID_TOPMOST), (CommandState{true, bTopmost}));
    }
}

void ToolWindowTest::autoShowInterval_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("ms");
    // Zero minutes must not give a timer interval of 0, which in Qt fires on each pass of the
    // event loop.
    QTest::newRow("0: the shortest period") << 0 << 10;
    QTest::newRow("1 minute") << 1 << 60000;
    // 1440 * 60000 = 86400000, which still fits in a 32-bit int.
    QTest::newRow("a day") << 1440 << 86400000;
}

void ToolWindowTest::autoShowInterval()
{
    QFETCH(int, minutes);
    QFETCH(int, ms);
    QCOMPARE(CToolWnd::AutoShowIntervalMs(minutes), ms);
}

void ToolWindowTest::searchWithHitsAndItsEnd()
{
    const VerseId hit = FirstVerseHolding(kWordWithHits);
    // The hit has to lie outside the small topic. Otherwise the jump to it, and the return
    // afterwards, could not be told from standing still.
    QVERIFY(hit > 0);
    QVERIFY(hit < kSmallTopicFirst);
    QVERIFY(CreateWindows());
    // Random order is on, unlike the default, so that the checks after the search show that it
    // survives together with topic and verse.
    SetSelection(kSmallTopic, kSmallTopicFirst + 1, 1);
    CSearchCombo* pBox = SearchBox();
    pBox->setEditText(kWordWithHits);

    QVERIFY(m_pCommands->Execute(ID_SEARCH));
    QCOMPARE(g_searchState, SearchFound);
    QCOMPARE(g_currentVerse, hit);
    // The topic must follow the hit: the verse has to lie between the first and the last verse of
    // the current topic, both included.
    QVERIFY(TopicTable[g_currentTopic].first <= hit
        && hit <= TopicTable[g_currentTopic].first + TopicTable[g_currentTopic].span);
    QCOMPARE(ShownText(), VerseLines(hit));
    QCOMPARE(m_pVerseWnd->toolTip(), Title(g_currentTopic));
    // The box is locked while the search is on, and the word has joined its list as typed, with
    // the capital letter.
    QVERIFY(!pBox->isEnabled());
    QCOMPARE(pBox->count(), 1);
    QCOMPARE(pBox->itemText(0), kWordWithHits);
    QCOMPARE(pBox->currentIndex(), 0);
    QCOMPARE(SlotOneCommand(), ID_SEARCH_NEXT);
    m_pCommands->UpdateNow();
    QVERIFY(m_pCommands->State(ID_SEARCH).checked);
    QVERIFY(m_pMessages->Messages().isEmpty());

    // Running the same command again ends the search and brings back the selection from before it.
    // The word stays in the list.
    QVERIFY(m_pCommands->Execute(ID_SEARCH));
    QCOMPARE(g_searchState, SearchNone);
    QCOMPARE(g_currentTopic, kSmallTopic);
    QCOMPARE(g_currentVerse, kSmallTopicFirst + 1);
    QCOMPARE(g_randomOrder, 1);
    QCOMPARE(ShownText(), VerseLines(kSmallTopicFirst + 1));
    QCOMPARE(m_pVerseWnd->toolTip(), Title(kSmallTopic));
    QVERIFY(pBox->isEnabled());
    QCOMPARE(pBox->count(), 1);
    QCOMPARE(SlotOneCommand(), ID_NEXT_VERSE);
    m_pCommands->UpdateNow();
    QVERIFY(!m_pCommands->State(ID_SEARCH).checked);
}

void ToolWindowTest::searchWithoutHitEndsByItself()
{
    QCOMPARE(FirstVerseHolding(kWordWithoutHit), -1);
    QVERIFY(CreateWindows());
    SetSelection(kSmallTopic, kSmallTopicFirst + 1, 1);
    CSearchCombo* pBox = SearchBox();
    pBox->setEditText(kWordWithoutHit);

    QVERIFY(m_pCommands->Execute(ID_SEARCH));
    // The end may come after Execute() has returned, so this keeps processing events until the
    // state changes or the wait times out.
    QTRY_COMPARE(g_searchState, SearchNone);
    QCOMPARE(m_pMessages->Messages().size(), 1);
    const FakeMessagePrompter::Message& message = m_pMessages->Messages().constFirst();
    QCOMPARE(message.kind, Kind::Search);
    QCOMPARE(message.strCaption, QStringLiteral("Конец поиску !"));
    QVERIFY2(message.strText.contains(kWordWithoutHit.toLower()), qPrintable(message.strText));
    QCOMPARE(g_currentTopic, kSmallTopic);
    QCOMPARE(g_currentVerse, kSmallTopicFirst + 1);
    QCOMPARE(g_randomOrder, 1);
    QCOMPARE(ShownText(), VerseLines(kSmallTopicFirst + 1));
    QCOMPARE(m_pVerseWnd->toolTip(), Title(kSmallTopic));
    QVERIFY(pBox->isEnabled());
    // A word without a hit is not added to the list, unlike one that was found.
    QCOMPARE(pBox->count(), 0);
    QCOMPARE(SlotOneCommand(), ID_NEXT_VERSE);
}

void ToolWindowTest::wordLengthLimit_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("searched");
    QTest::newRow("99 characters are searched") << 99 << true;
    QTest::newRow("100 characters are too long") << 100 << false;
}

void ToolWindowTest::wordLengthLimit()
{
    QFETCH(int, length);
    QFETCH(bool, searched);
    QVERIFY(CreateWindows());
    SetSelection(kSmallTopic, kSmallTopicFirst + 1, 0);
    // This letter takes one byte in the code page but two in UTF-8, so 99 of them make 198 UTF-8
    // bytes. The row passes only if the limit counts characters.
    SearchBox()->setEditText(QString(length, u'щ'));

    QVERIFY(m_pCommands->Execute(ID_SEARCH));
    QTRY_COMPARE(g_searchState, SearchNone);
    QCOMPARE(m_pMessages->Messages().size(), 1);
    const FakeMessagePrompter::Message& message = m_pMessages->Messages().constFirst();
    // A search that ran reports its end with a Search message; a word refused beforehand gives a
    // Program message instead.
    QCOMPARE(message.kind, searched ? Kind::Search : Kind::Program);
    if (searched) {
        // All 99 characters must have reached the pattern, with none cut off at the end.
        QCOMPARE(QString::fromStdString(cp1251::ToUtf8(g_searchPattern)), QString(length, u'щ'));
    } else {
        QCOMPARE(message.strText, QStringLiteral("Слишком длинное слово"));
        QCOMPARE(g_searchPattern[0], '\0');
        // -1 is the fallback for an entry that does not exist: a refused word must not even store
        // the selection.
        QCOMPARE(m_pSettings->GetProfileInt("Main", "Cur Stih", -1), -1);
    }
    QCOMPARE(g_currentTopic, kSmallTopic);
    QCOMPARE(g_currentVerse, kSmallTopicFirst + 1);
    QVERIFY(SearchBox()->isEnabled());
}

void ToolWindowTest::emptyBoxStartsNoSearch()
{
    QVERIFY(CreateWindows());
    SetSelection(kSmallTopic, kSmallTopicFirst + 1, 0);
    SearchBox()->setEditText(QString());

    // The command itself counts as run although no search begins, and the user gets no message.
    QVERIFY(m_pCommands->Execute(ID_SEARCH));
    QCOMPARE(g_searchState, SearchNone);
    m_pCommands->UpdateNow();
    QVERIFY(!m_pCommands->State(ID_SEARCH).checked);
    QCOMPARE(g_currentVerse, kSmallTopicFirst + 1);
    QCOMPARE(SlotOneCommand(), ID_NEXT_VERSE);
    QVERIFY(SearchBox()->isEnabled());
    QVERIFY(m_pMessages->Messages().isEmpty());
}

void ToolWindowTest::pastedTextOutsideTheCodePageFindsNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tooLong");
    const QString emoji = QStringLiteral("😀");
    QTest::newRow("10,000 characters") << QString(10000, u'щ') << true;
    QTest::newRow("emoji") << emoji << false;
    // An emoji is two UTF-16 units, so this string has a length of 198 but only 99 characters and
    // passes. The next row, with 100, does not.
    QTest::newRow("99 emoji: one character each") << emoji.repeated(99) << false;
    QTest::newRow("100 emoji") << emoji.repeated(100) << true;
    QTest::newRow("CJK") << QStringLiteral("漢字") << false;
    QTest::newRow("lone combining mark") << QStringLiteral("\u0301") << false;
    // Dropping the emoji would leave a word that has hits, so the character has to survive as
    // something that matches nothing.
    QTest::newRow("letters with hits and an emoji") << kWordWithHits + emoji << false;
    // Neither may turn into a pattern that matches: a "?" or a cut-off end.
    QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) << false;
    QTest::newRow("NUL before letters with hits") << QString(QChar(0)) + kWordWithHits << false;
}

void ToolWindowTest::pastedTextOutsideTheCodePageFindsNothing()
{
    QFETCH(QString, text);
    QFETCH(bool, tooLong);
    QVERIFY(CreateWindows());
    SetSelection(kSmallTopic, kSmallTopicFirst + 1, 1);
    // A refused word leaves the window as it is, so the selected verse has to be on show already
    // for the later comparison of the text.
    m_pToolWnd->ShowVerse(g_currentVerse, g_currentTopic, false);
    QGuiApplication::clipboard()->setText(text);
    // Pastes with the keyboard shortcut, as a user would, so the text passes through the line
    // edit's own input handling.
    QTest::keyClick(SearchBox()->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    // Makes sure the line edit neither shortened nor altered the text; otherwise the rest would
    // test a different string.
    QCOMPARE(SearchBox()->currentText(), text);

    QVERIFY(m_pCommands->Execute(ID_SEARCH));
    QTRY_COMPARE(g_searchState, SearchNone);
    QCOMPARE(m_pMessages->Messages().size(), 1);
    const FakeMessagePrompter::Message& message = m_pMessages->Messages().constFirst();
    QCOMPARE(message.kind, tooLong ? Kind::Program : Kind::Search);
    if (tooLong) {
        QCOMPARE(message.strText, QStringLiteral("Слишком длинное слово"));
    }
    QCOMPARE(g_currentTopic, kSmallTopic);
    QCOMPARE(g_currentVerse, kSmallTopicFirst + 1);
    QCOMPARE(ShownText(), VerseLines(kSmallTopicFirst + 1));
    QVERIFY(SearchBox()->isEnabled());
    QCOMPARE(SearchBox()->count(), 0);
    // Only a search that ran stored the selection it began from, and nothing else.
    const SettingsStore reread(m_pConfigDir->path());
    // The second store reads what is on disk. A search that ran leaves 2535 there; a refused word
    // leaves no entry, so the fallback -1 comes back.
    QCOMPARE(reread.GetProfileInt("Main", "Cur Stih", -1), tooLong ? -1 : kSmallTopicFirst + 1);
    QCOMPARE(reread.GetProfileInt("Main", "Current Topic", -1), tooLong ? -1 : kSmallTopic);
    QCOMPARE(reread.GetProfileString("Last find", "String0"), QString());
}

void ToolWindowTest::closingDuringASearchKeepsTheEarlierSelection()
{
    QVERIFY(CreateWindows());
    SetSelection(kSmallTopic, kSmallTopicFirst + 1, 1);
    SearchBox()->setEditText(kWordWithHits);
    QVERIFY(m_pCommands->Execute(ID_SEARCH));
    QCOMPARE(g_searchState, SearchFound);
    // The current verse must have moved to the hit, or the stored verse checked below would prove
    // nothing.
    QVERIFY(g_currentVerse != kSmallTopicFirst + 1);

    // Closing with a search still on must store the selection the search began from, 2535 in topic
    // 40, and not the hit.
    QVERIFY(m_pToolWnd->close());
    const SettingsStore reread(m_pConfigDir->path());
    QCOMPARE(reread.GetProfileInt("Main", "Current Topic", -1), kSmallTopic);
    QCOMPARE(reread.GetProfileInt("Main", "Cur Stih", -1), kSmallTopicFirst + 1);
    QCOMPARE(reread.GetProfileInt("Main", "Random Set", -1), 1);
    QCOMPARE(reread.GetProfileInt("Main", "Auto Show", -1), 0);
    QCOMPARE(reread.GetProfileInt("Main", "Minutes Show", -1), 1);
}

void ToolWindowTest::helpKeyOpensThePageOfWhereTheFocusIs()
{
    QVERIFY(CreateWindows());
    // Leaves only the requests of this test, as the list at the end is compared as a whole and in
    // order.
    m_help.Clear();
    m_pToolWnd->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pToolWnd));
    m_pToolWnd->ToolBar().setFocus();
    QTest::keyClick(&m_pToolWnd->ToolBar(), Qt::Key_F1);
    SearchBox()->setFocus();
    // The key goes to the line edit inside the combo, the widget that receives typing there.
    QTest::keyClick(SearchBox()->lineEdit(), Qt::Key_F1);
    QCOMPARE(m_help.Requests(), (QList<int>{CToolWnd::HelpContext, CToolWnd::SearchBoxHelpContext}));
}

void ToolWindowTest::activationFocusesTheWindowNotTheSearchBox()
{
    QVERIFY(CreateWindows());
    m_pToolWnd->show();
    m_pToolWnd->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_pToolWnd));
    QCOMPARE(QApplication::focusWidget(), m_pToolWnd);
    QTest::keyClick(m_pToolWnd, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), SearchBox());
    // A button of the bar leaves the focus where it was.
    CSkinToolBar& bar = m_pToolWnd->ToolBar();
    // Clicks the button that belongs to the slot's action. If it took the focus, a user typing in
    // the search box would lose their place.
    QTest::mouseClick(bar.widgetForAction(bar.SlotAction(CSkinToolBar::NextVerseSlot)), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), SearchBox());
}

void ToolWindowTest::showSetupAppliesTheChoice_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<int>("autoShow");
    QTest::addColumn<int>("verse");
    QTest::addColumn<bool>("titleChanged");
    // Choosing another topic moves to its first verse, 2534.
    QTest::newRow("another topic, auto-show on") << kSmallTopic << 1 << kSmallTopicFirst << true;
    // The same topic keeps the verse even though the order changed.
    QTest::newRow("same topic, auto-show off") << 3 << 0 << 52 << false;
}

void ToolWindowTest::showSetupAppliesTheChoice()
{
    QFETCH(int, topic);
    QFETCH(int, autoShow);
    QFETCH(int, verse);
    QFETCH(bool, titleChanged);
    QVERIFY(CreateWindows());
    // Only the globals change, so the tip still shows the title of topic 0 when the dialog opens.
    SetSelection(3, 52, 0);
    ShowSetupChoice choice;
    choice.bAutoShow = autoShow;
    choice.nMinutes = 17;
    choice.bRandom = 1;
    choice.nTopic = topic;
    m_dialogs.setupAnswer = choice;

    QVERIFY(m_pCommands->Execute(ID_SETUP_SHOW));
    QCOMPARE(m_dialogs.nShowSetupRuns, 1);
    QCOMPARE(m_dialogs.nDialogOpenSeen, 1);
    QCOMPARE(g_dialogOpen, 0);
    QCOMPARE(g_autoShowMinutes, 17);
    QCOMPARE(g_randomOrder, 1);
    QCOMPARE(g_currentTopic, topic);
    QCOMPARE(g_currentVerse, verse);
    // When the topic is unchanged the window is not given a new title, so its tip still differs
    // from that of topic 3. This shows that nothing was redrawn.
    QCOMPARE(m_pVerseWnd->toolTip() == Title(topic), titleChanged);
    if (titleChanged) {
        QCOMPARE(ShownText(), VerseLines(verse));
        // The random set must fit the new topic: span 3 gives 4 entries for topic 40.
        QCOMPARE(g_randomSet.size, TopicTable[topic].span + 1);
    }
    QCOMPARE(g_autoShow, autoShow);
    // Auto-show governs both the topmost state and the timer, so the two go on or off together.
    QCOMPARE(m_pToolWnd->IsTopmost(), autoShow == 1);
    QCOMPARE(m_pToolWnd->IsAutoShowTimerRunning(), autoShow == 1);
}

void ToolWindowTest::showSetupCancelledOrDuringASearchKeepsTheSelection_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("cancel") << true;
    QTest::newRow("OK while a search runs") << false;
}

void ToolWindowTest::showSetupCancelledOrDuringASearchKeepsTheSelection()
{
    QFETCH(bool, cancelled);
    // Set before the windows exist: nothing is stored to override these values, and start-up has
    // to begin the timer from them.
    g_autoShow = 1;
    g_autoShowMinutes = 5;
    QVERIFY(CreateWindows());
    QVERIFY(m_pToolWnd->IsAutoShowTimerRunning());
    // The cancel row leaves setupAnswer empty. The other row confirms 9 minutes and topic 40 while
    // a search is on, and all of it has to be dropped.
    if (!cancelled) {
        ShowSetupChoice choice;
        choice.nMinutes = 9;
        choice.nTopic = kSmallTopic;
        m_dialogs.setupAnswer = choice;
        SearchBox()->setEditText(kWordWithHits);
        QVERIFY(m_pCommands->Execute(ID_SEARCH));
        QCOMPARE(g_searchState, SearchFound);
    }
    // Taken after the search has begun, so in that row the hit is what must stay selected.
    const VerseId verse = g_currentVerse;
    const TopicIndex topic = g_currentTopic;

    QVERIFY(m_pCommands->Execute(ID_SETUP_SHOW));
    // The timer is stopped for as long as the dialog is up and, as the last check shows, starts
    // again even when no choice is applied.
    QVERIFY(!m_dialogs.bTimerRanDuringDialog);
    QCOMPARE(g_currentVerse, verse);
    QCOMPARE(g_currentTopic, topic);
    QCOMPARE(g_autoShowMinutes, 5);
    QCOMPARE(g_autoShow, 1);
    QVERIFY(m_pToolWnd->IsAutoShowTimerRunning());
}

void ToolWindowTest::aboutHoldsAutoShowOffWhileOpen()
{
    g_autoShow = 1;
    QVERIFY(CreateWindows());
    QVERIFY(m_pCommands->Execute(ID_ABOUT));
    QCOMPARE(m_dialogs.nAboutRuns, 1);
    // The dialog sees auto-show as off although it was on before; the old value has to be back
    // once the command returns.
    QCOMPARE(m_dialogs.nAutoShowSeen, 0);
    QCOMPARE(m_dialogs.nDialogOpenSeen, 1);
    QCOMPARE(g_autoShow, 1);
    QCOMPARE(g_dialogOpen, 0);
    QVERIFY(m_pToolWnd->IsAutoShowTimerRunning());
}

void ToolWindowTest::dialogCommandsWaitForAnOpenDialog()
{
    QVERIFY(CreateWindows());
    m_dialogs.setupAnswer = ShowSetupChoice{};
    // Plays a dialog that is already up. The commands must neither open a second one nor reset the
    // flag.
    g_dialogOpen = 1;
    m_pCommands->Execute(ID_SETUP_SHOW);
    m_pCommands->Execute(ID_ABOUT);
    QCOMPARE(m_dialogs.nShowSetupRuns + m_dialogs.nAboutRuns, 0);
    QCOMPARE(g_dialogOpen, 1); // the dialog that is up still holds it
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in a .cpp.
QTEST_MAIN(ToolWindowTest)
#include "tool_window_test.moc"
