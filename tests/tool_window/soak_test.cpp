// A long run of commands chosen at random from a fixed seed and issued through
// the command table, as buttons, keys and menus issue them: after each one the
// selection, the random set, the search, the shown verse and the toolbar must
// agree with each other. Run under AddressSanitizer it also shows that nothing
// leaks.
#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <memory>
#include <random>
#include <vector>

#include "app/command_ids.h"
#include "app/settings_store.h"
#include "core/cp1251.h"
#include "core/search.h"
#include "core/selection.h"
#include "platform/clipboard_writer.h"
#include "platform/command_table.h"
#include "platform/fakes/fake_help_opener.h"
#include "platform/fakes/fake_message_prompter.h"
#include "tests/support/program_state.h"
#include "tool_window/tool_window.h"
#include "verse_window/verse_dialogs.h"
#include "verse_window/verse_window.h"

namespace {

constexpr int kCommands = 100000;
// Fixed, so that a failure reported at some step comes up again at the same step in the next run.
constexpr std::uint32_t kSeed = 20240611;

using Kind = FakeMessagePrompter::Kind;

// The text is stored in code page 1251, hence the detour through UTF-8. The buffer starts as
// zeros, so it reads as an empty string until something is loaded into it.
QString Text(int id)
{
    std::array<char, 500> buffer{};
    LoadVerseText(id, buffer.data(), static_cast<int>(buffer.size()));
    return QString::fromStdString(cp1251::ToUtf8(buffer.data()));
}

// Stored verses end their lines with CR LF, the copied text with LF alone; both must look alike
// before Check compares them.
QString VerseLines(VerseId verse) { return Text(verse).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// The last verse is included, so span is one less than the number of verses: first 10 and span 4
// mean verses 10 to 14, five in all.
VerseId LastVerseOf(TopicIndex topic) { return TopicTable[topic].first + TopicTable[topic].span; }

QByteArray BitmapBytes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return data;
}

// Keeps only the last text, which the checks read.
class LastTextClipboard : public ClipboardWriter {
public:
    bool SetText(const QString& strText) override
    {
        m_strLast = strText;
        return true;
    }
    const QString& Last() const { return m_strLast; }

private:
    QString m_strLast;
};

// Every dialog answers at random: OK with a random choice, or Cancel.
class RandomDialogs : public ToolDialogs, public VerseDialogs {
public:
    // The generator is held by reference, so the dialogs draw from the same sequence as the test
    // and it must outlive them.
    RandomDialogs(std::mt19937& random, QStringList goodSkins, QStringList badSkins)
        : m_random(random), m_goodSkins(std::move(goodSkins)), m_badSkins(std::move(badSkins))
    {
    }

    std::optional<ShowSetupChoice> RunShowSetup(QWidget* /*pParent*/) override
    {
        // One answer in five is Cancel, given as an empty optional.
        if (Below(5) == 0) {
            return std::nullopt;
        }
        ShowSetupChoice choice;
        choice.nTopic = static_cast<int>(Below(TopicCount));
        choice.bRandom = static_cast<std::int32_t>(Below(2));
        choice.bAutoShow = static_cast<std::int32_t>(Below(2));
        // At least a minute: the windows stay hidden, so its ticks find nothing to do.
        choice.nMinutes = 1 + Below(1440);
        return choice;
    }

    void RunAbout(QWidget* /*pParent*/) override { }

    void RunSkins(QWidget* /*pParent*/, CSkinToolBar& toolBar) override
    {
        // Cleared at each opening, so that CheckMessages, which runs after the same command,
        // judges by the latest choice and not by an earlier one.
        m_bBadSkinChosen = false;
        switch (Below(3)) {
        case 0:
            toolBar.LoadDefaultSkin(IDB_TOOLBAR_SKIN, CSkinToolBar::PicturesPerRow);
            break;
        case 1:
            toolBar.LoadSkinFile(Pick(m_goodSkins), CSkinToolBar::PicturesPerRow);
            break;
        default:
            m_bBadSkinChosen = true;
            toolBar.LoadSkinFile(Pick(m_badSkins), CSkinToolBar::PicturesPerRow);
            break;
        }
    }

    void RunAppearance(ROrizUro& verseWindow) override
    {
        LogFont lf;
        std::uint32_t crBack = 0;
        std::uint32_t crText = 0;
        // Reads the present look first, so that the font fields not drawn below keep their values.
        verseWindow.GetAppearance(lf, crBack, crText);
        // The height runs from -8 to -37 and the colours are cut to their lower 24 bits.
        lf.lfHeight = -static_cast<std::int32_t>(8 + Below(30));
        lf.lfWeight = Below(2) == 0 ? 400 : 700;
        lf.lfItalic = static_cast<std::uint8_t>(Below(2));
        verseWindow.SetAppearance(
            lf, static_cast<std::uint32_t>(m_random()) & 0xFFFFFFu, static_cast<std::uint32_t>(m_random()) & 0xFFFFFFu);
    }

    bool RunAutostart(QWidget* /*pParent*/, std::int32_t& bAutostart, std::int32_t& bStartMinimized) override
    {
        // Both values are written even when the answer is Cancel, so a caller that took them over
        // regardless would get settings nobody confirmed.
        bAutostart = static_cast<std::int32_t>(Below(2));
        bStartMinimized = static_cast<std::int32_t>(Below(2));
        return Below(2) == 0;
    }

    bool BadSkinChosen() const { return m_bBadSkinChosen; }
    const QStringList& GoodSkins() const { return m_goodSkins; }

private:
    // The distribution includes both its ends, hence n - 1. For 0 this would wrap round to the
    // largest number, so n must be at least 1 and the lists given to Pick must not be empty.
    std::uint32_t Below(std::uint32_t n) { return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(m_random); }
    const QString& Pick(const QStringList& list) { return list.at(Below(static_cast<std::uint32_t>(list.size()))); }

    std::mt19937& m_random;
    QStringList m_goodSkins;
    QStringList m_badSkins;
    bool m_bBadSkinChosen = false;
};

// The stored "Main" values, compared by position, so whoever fills one by hand must keep the order
// of the names in StoredMain.
struct MainEntries {
    std::array<std::int32_t, 5> values{};
    bool operator==(const MainEntries&) const = default;
};

// An entry missing from the settings reads as -1.
MainEntries StoredMain(const SettingsStore& store)
{
    MainEntries entries;
    int i = 0;
    for (const char* entry : {"Cur Stih", "Random Set", "Current Topic", "Auto Show", "Minutes Show"}) {
        entries.values.at(static_cast<std::size_t>(i++)) = store.GetProfileInt("Main", entry, -1);
    }
    return entries;
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomCommandsKeepEverythingConsistent();

private:
    QString ConfigHome() const { return m_configDir.path(); }
    QString Check(int nCommand) const;
    QString CheckToolBar() const;
    QString CheckMessages(int nCommand) const;

    // The one source of chance in the run: it picks commands and words, feeds the dialogs and
    // seeds the random set. One more draw anywhere changes all that follows it.
    std::mt19937 m_random{kSeed};
    QTemporaryDir m_dir;
    // Every search start stores "Main", and each store waits for the disk: on a
    // file system in memory, where there is one, the waits do not make up most
    // of the run.
    QTemporaryDir m_configDir{QDir(QStringLiteral("/dev/shm")).exists()
            ? QStringLiteral("/dev/shm/soak-XXXXXX")
            : QDir::tempPath() + QStringLiteral("/soak-XXXXXX")};
    std::unique_ptr<SettingsStore> m_pSettings;
    std::unique_ptr<CommandTable> m_pCommands;
    FakeMessagePrompter m_messages;
    LastTextClipboard m_clipboard;
    FakeHelpOpener m_help;
    std::unique_ptr<RandomDialogs> m_pDialogs;
    std::unique_ptr<ROrizUro> m_pVerseWnd;
    CToolWnd* m_pToolWnd = nullptr; // owned by the verse window
    std::int32_t m_bAutostart = 0;
    std::int32_t m_bStartMinimized = 0;
    // The word of the search that runs, and "Main" as the search found it stored.
    QString m_strSearchWord;
    bool m_bWordTooLong = false;
    MainEntries m_mainAtSearchStart;
};

void SoakTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // The selection and search are process-wide, so the run starts from known values and
    // cleanupTestCase puts them back.
    ResetProgramState();
    QVERIFY(m_dir.isValid() && m_configDir.isValid());
    // Gives an empty path when the write fails; the check after the two lists looks for one and
    // stops the test there.
    const auto write = [this](const QString& strName, const QByteArray& data) {
        const QString strPath = m_dir.filePath(strName);
        QFile file(strPath);
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() ? strPath : QString();
    };
    const QByteArray good = BitmapBytes(QSize(90, 20));
    // The two good skins differ in size, so that changing between them also makes the tool window
    // change its size.
    const QStringList goodSkins
        = {write(QStringLiteral("small.bmp"), good), write(QStringLiteral("large.bmp"), BitmapBytes(QSize(900, 200)))};
    // Three ways to fail: a bitmap cut in half, a text, and a path where no file was written.
    const QStringList badSkins = {write(QStringLiteral("truncated.bmp"), good.left(good.size() / 2)),
        write(QStringLiteral("text.bmp"), QByteArrayLiteral("not a bitmap")), m_dir.filePath(QStringLiteral("none"))};
    QVERIFY(!goodSkins.contains(QString()) && !badSkins.contains(QString()));

    m_pSettings = std::make_unique<SettingsStore>(ConfigHome());
    m_pCommands = std::make_unique<CommandTable>();
    m_pDialogs = std::make_unique<RandomDialogs>(m_random, goodSkins, badSkins);
    m_pVerseWnd = std::make_unique<ROrizUro>(*m_pSettings, *m_pCommands);
    m_pVerseWnd->RegisterCopyCommand(m_clipboard, m_messages);
    m_pToolWnd = new CToolWnd(
        m_pVerseWnd.get(), {m_pSettings.get(), m_pCommands.get(), &m_messages, nullptr, &m_help, m_pDialogs.get()});
    QVERIFY(m_pToolWnd->CreateToolWindow());
    CToolWnd* pToolWnd = m_pToolWnd;
    // The two windows need each other. The tool window is built with the verse window as its
    // parent, so the verse window can be told of it only now.
    m_pVerseWnd->AttachCommands({m_pToolWnd, nullptr, &m_bAutostart, &m_bStartMinimized, m_pDialogs.get(), &m_help,
        [pToolWnd] { pToolWnd->OnSkins(); }});
}

void SoakTest::cleanupTestCase()
{
    // The verse window goes first and takes the tool window with it. Both were given the dialogs,
    // the commands and the settings, which therefore have to last longer.
    m_pVerseWnd.reset();
    m_pDialogs.reset();
    m_pCommands.reset();
    m_pSettings.reset();
    ResetProgramState();
}

void SoakTest::randomCommandsKeepEverythingConsistent()
{
    // Mostly words with many hits, which the next button walks through; one
    // without a hit and one too long, whose searches end at once.
    const QStringList words = {QStringLiteral("а"), QStringLiteral("о"), QStringLiteral("люб"), QStringLiteral("НОЧЬ"),
        QStringLiteral("сердц"), QStringLiteral("зщзщзщ"), QString(100, u'щ')};
    // Weighted: stepping most, the rest now and then.
    const std::vector<std::pair<int, int>> commands
        = {{ID_NEXT_VERSE, 25}, {ID_SEARCH_NEXT, 10}, {ID_PREV_VERSE, 25}, {ID_SEARCH, 8}, {ID_SETUP_SHOW, 10},
            {ID_COPY_VERSE, 8}, {ID_SKINS, 3}, {ID_TOPMOST, 4}, {ID_APPEARANCE, 2}, {ID_ABOUT, 2}, {ID_AUTOSTART, 2}};
    // The weights add up to 99, so next and previous each come up about every fourth step, and
    // even a weight of 2 gives some 2000 runs of its command.
    std::vector<int> weights;
    weights.reserve(commands.size());
    for (const auto& [nCommand, nWeight] : commands) {
        weights.push_back(nWeight);
    }
    std::discrete_distribution<std::size_t> nextCommand(weights.begin(), weights.end());

    for (int step = 0; step < kCommands; ++step) {
        const int nCommand = commands.at(nextCommand(m_random)).first;
        // ID_SEARCH starts a search when none runs and ends the one that does. Only a start takes
        // a new word, since Check compares each hit with the word that the running search began
        // with.
        if (nCommand == ID_SEARCH && g_searchState == SearchNone) {
            m_strSearchWord = words.at(static_cast<qsizetype>(m_random() % static_cast<std::uint32_t>(words.size())));
            // Only the word of a hundred letters reaches this; CheckMessages then allows the
            // message about its length.
            m_bWordTooLong = m_strSearchWord.size() >= 100;
            m_pToolWnd->ToolBar().findChild<CSearchCombo*>()->setEditText(m_strSearchWord);
        }
        // Whatever the prompter holds after this belongs to the command about to run.
        m_messages.Clear();
        // The result is not checked, as the command drawn may be disabled just now, as the
        // previous one is at the first verse of a topic.
        m_pCommands->Execute(nCommand);
        // The posted end of a search that found nothing, and the update pass.
        QCoreApplication::processEvents();
        // processEvents leaves objects given to deleteLater alone, because the test never returns
        // to an event loop between steps. Without this they would pile up over the whole run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_pCommands->UpdateNow();
        // A search still running after ID_SEARCH has just begun, and "Main" was stored as it
        // started. Check holds every later step of that search against this copy.
        if (nCommand == ID_SEARCH && g_searchState != SearchNone) {
            m_mainAtSearchStart = StoredMain(*m_pSettings);
        }
        const QString strProblem = Check(nCommand);
        QVERIFY2(strProblem.isEmpty(),
            qPrintable(QStringLiteral("step %1, command %2: %3").arg(step).arg(nCommand).arg(strProblem)));
        // The draws of the random set follow the seed, not the clock that Reset seeds from.
        SeedPickRandom(static_cast<std::uint32_t>(m_random()));
    }

    // The close stores what the run ends with.
    if (g_searchState != SearchNone) {
        // Check insists that "Main" stays unwritten while a search runs, so the search is ended
        // before the close is tested.
        QVERIFY(m_pCommands->Execute(ID_SEARCH));
    }
    // Taken before the close and in the order of the names in StoredMain.
    const MainEntries expected{{g_currentVerse, g_randomOrder, g_currentTopic, g_autoShow, g_autoShowMinutes}};
    QVERIFY(m_pToolWnd->close());
    // A new store on the same folder shows what was really written, not what the old one still
    // remembers.
    QCOMPARE(StoredMain(SettingsStore(ConfigHome())), expected);
}

// Returns the first disagreement as text, or an empty string when all is well; the caller adds the
// step and the command. The range of the topic is tested first, because the later checks use it as
// an index into TopicTable.
QString SoakTest::Check(int nCommand) const
{
    if (g_currentTopic < 0 || g_currentTopic >= TopicCount) {
        return QStringLiteral("topic %1").arg(g_currentTopic);
    }
    const TopicEntry& topic = TopicTable[g_currentTopic];
    if (g_randomOrder > 1 || g_randomOrder < 0 || g_autoShow > 1 || g_autoShow < 0 || g_autoShowMinutes < 1
        || g_autoShowMinutes > 1440) {
        return QStringLiteral("order %1, auto-show %2 every %3 minutes")
            .arg(g_randomOrder)
            .arg(g_autoShow)
            .arg(g_autoShowMinutes);
    }
    if (g_searchState == SearchNone) {
        if (g_currentVerse < topic.first || g_currentVerse > LastVerseOf(g_currentTopic)) {
            return QStringLiteral("verse %1 outside topic %2").arg(g_currentVerse).arg(g_currentTopic);
        }
        // One item for each verse of the topic, both ends included, hence span + 1. During a
        // search this is not asked, as a hit may lie in another topic than the one the set was
        // made for.
        if (g_randomSet.size != topic.span + 1) {
            return QStringLiteral("random set of %1 for topic %2").arg(g_randomSet.size).arg(g_currentTopic);
        }
    } else if (g_searchState == SearchFound || g_searchState == SearchFinished) {
        // A hit moves the selection: to the verse found, in its innermost topic.
        if (g_currentVerse != g_lastFound || !Text(g_currentVerse).toLower().contains(m_strSearchWord.toLower())) {
            return QStringLiteral("verse %1 is no hit of \"%2\"").arg(g_currentVerse).arg(m_strSearchWord);
        }
        if (g_currentVerse < topic.first || g_currentVerse > LastVerseOf(g_currentTopic)) {
            return QStringLiteral("hit %1 outside topic %2").arg(g_currentVerse).arg(g_currentTopic);
        }
        if (StoredMain(*m_pSettings) != m_mainAtSearchStart) {
            return QStringLiteral("settings written during a search");
        }
    } else {
        // By now the posted events have run, so a search without a hit must be back at SearchNone,
        // and any state but the three handled here is a mistake.
        return QStringLiteral("search state %1").arg(g_searchState);
    }

    // A set with nothing left is wrong too: at least one item has to remain after each step.
    if (g_randomSet.remaining < 1 || g_randomSet.remaining > g_randomSet.size) {
        return QStringLiteral("%1 of %2 left in the random set").arg(g_randomSet.remaining).arg(g_randomSet.size);
    }
    std::vector<bool> seen(static_cast<std::size_t>(g_randomSet.size));
    for (std::int32_t i = 0; i < g_randomSet.size; ++i) {
        const std::int32_t item = g_randomSet.items[static_cast<std::size_t>(i)];
        // As many items as there are values, each in range and none twice, must be a permutation.
        // With three items, 2, 0, 2 fails at index 2. The range is tested first, as at would throw
        // for an item outside it.
        if (item < 0 || item >= g_randomSet.size || seen.at(static_cast<std::size_t>(item))) {
            return QStringLiteral("the random set is no permutation at %1").arg(i);
        }
        seen.at(static_cast<std::size_t>(item)) = true;
    }

    LastTextClipboard shown;
    FakeMessagePrompter unused;
    // Copying is how the test reads the verse on show. A clipboard and prompter of its own keep
    // this from disturbing what the command itself copied or reported.
    m_pVerseWnd->CopyToClipboard(shown, unused);
    // The copy ends with one more line after the verse, so everything from the last line break on
    // is cut off before comparing.
    if (shown.Last().left(shown.Last().lastIndexOf(u'\n')) != VerseLines(g_currentVerse)) {
        return QStringLiteral("verse %1 is not the one shown").arg(g_currentVerse);
    }
    if (nCommand == ID_COPY_VERSE && m_clipboard.Last() != shown.Last()) {
        return QStringLiteral("the copy is not what is shown");
    }
    // An empty path means the built-in skin. A bad file must leave the former skin in place, so
    // its path may not turn up here.
    const QString strSkin = m_pToolWnd->ToolBar().GetSkinPath();
    if (!strSkin.isEmpty() && !m_pDialogs->GoodSkins().contains(strSkin)) {
        return QStringLiteral("skin %1").arg(strSkin);
    }
    // Equal least and greatest sizes fix the window at the size of its toolbar, and both must
    // follow each change of skin.
    if (m_pToolWnd->minimumSize() != m_pToolWnd->ToolBar().sizeHint()
        || m_pToolWnd->maximumSize() != m_pToolWnd->ToolBar().sizeHint()) {
        return QStringLiteral("the tool window is not as large as its toolbar");
    }
    if (QString strBar = CheckToolBar(); !strBar.isEmpty()) {
        return strBar;
    }
    return CheckMessages(nCommand);
}

// Each button as its update rule has it, worked out here from the state.
QString SoakTest::CheckToolBar() const
{
    const CSkinToolBar& bar = m_pToolWnd->ToolBar();
    const bool bSearching = g_searchState != SearchNone;
    const bool bInOrder = g_randomOrder == 0;
    // Going back takes a fixed order, no search, and a verse after the topic's first. In random
    // order there is no previous verse to return to.
    const bool bPrevious = !bSearching && bInOrder && g_currentVerse > TopicTable[g_currentTopic].first;
    // In order, next stops at the last verse of the topic, in a search as well; in random order it
    // has no end. A finished search disables it in either order.
    const bool bNext = !(bInOrder && g_currentVerse >= LastVerseOf(g_currentTopic)) && g_searchState != SearchFinished;
    const int nSlotOne = bar.SlotAction(CSkinToolBar::NextVerseSlot)->data().toInt();
    if (nSlotOne != (bSearching ? ID_SEARCH_NEXT : ID_NEXT_VERSE)) {
        return QStringLiteral("slot 1 carries %1").arg(nSlotOne);
    }
    // The bar also holds the hidden one of the two actions that share the next-verse slot, so only
    // visible actions count. A command without one reads as not pressed.
    const auto checked = [&bar](int nCommand) {
        for (const QAction* pAction : bar.actions()) {
            if (pAction->isVisible() && pAction->data().toInt() == nCommand) {
                return pAction->isChecked();
            }
        }
        return false;
    };
    if (bar.IsCommandEnabled(ID_PREV_VERSE) != bPrevious || bar.IsCommandEnabled(nSlotOne) != bNext) {
        return QStringLiteral("previous %1, next %2 at verse %3 of topic %4, order %5, search %6")
            .arg(bar.IsCommandEnabled(ID_PREV_VERSE))
            .arg(bar.IsCommandEnabled(nSlotOne))
            .arg(g_currentVerse)
            .arg(g_currentTopic)
            .arg(g_randomOrder)
            .arg(g_searchState);
    }
    // These must stay enabled in every state, a running search included; ID_SEARCH, for one, is
    // also the way to end it.
    for (const int nAlways : {ID_COPY_VERSE, ID_SEARCH, ID_TOPMOST, ID_SETUP_SHOW, ID_HIDE_TO_TRAY, ID_ABOUT}) {
        if (!bar.IsCommandEnabled(nAlways)) {
            return QStringLiteral("command %1 disabled").arg(nAlways);
        }
    }
    if (checked(ID_SEARCH) != bSearching || checked(ID_TOPMOST) != m_pToolWnd->IsTopmost()) {
        return QStringLiteral("search or keep-on-top shown wrongly pressed");
    }
    const CSearchCombo* pBox = bar.findChild<CSearchCombo*>();
    // The box must be enabled exactly when no search runs, so equal values are the mistake. A word
    // typed during a search would not be the one being looked for.
    if (pBox->isEnabled() == bSearching) {
        return QStringLiteral("the search box is %1 while searching is %2").arg(pBox->isEnabled()).arg(bSearching);
    }
    return {};
}

// Only a command that can raise a box raised one, and only that box.
QString SoakTest::CheckMessages(int nCommand) const
{
    for (const FakeMessagePrompter::Message& message : m_messages.Messages()) {
        // A search message may follow a search or a step forward. Another kind needs either a word
        // too long, with its exact text, or a bad skin file just chosen. The absence of a message
        // is not reported, so this catches stray messages but no missing ones.
        const bool bExpected = message.kind == Kind::Search
            ? (nCommand == ID_SEARCH || nCommand == ID_NEXT_VERSE || nCommand == ID_SEARCH_NEXT)
            : (nCommand == ID_SEARCH && m_bWordTooLong && message.strText == QStringLiteral("Слишком длинное слово"))
                || (nCommand == ID_SKINS && m_pDialogs->BadSkinChosen());
        if (!bExpected) {
            return QStringLiteral("unexpected message \"%1\"").arg(message.strText);
        }
    }
    return {};
}

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
