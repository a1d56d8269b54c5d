/*
 * Steps, searches and times the verse selection, which lives in globals such as g_currentVerse,
 * g_autoShow and g_searchState, and passes the resulting text to the verse window. Buttons and
 * accelerators run commands from the shared table, whose handlers change the selection and then
 * call ShowVerse; the timer does the same through OnAutoShowTick. CreateToolWindow has to succeed
 * before the methods that use the search box may run. A search borrows the selection: StartSearch
 * saves it to the settings, and EndSearch loads it back.
 */
#include "tool_window/tool_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QList>
#include <QLocale>
#include <QScreen>
#include <array>
#include <string>

#include "app/command_ids.h"
#include "app/dialog_state.h"
#include "app/settings_store.h"
#include "app/settings_table.h"
#include "app/ui_strings.h"
#include "app/window_pos.h"
#include "core/cp1251.h"
#include "core/search.h"
#include "core/selection.h"
#include "core/selection_rules.h"
#include "core/selection_settings.h"
#include "platform/accelerators.h"
#include "platform/command_table.h"
#include "platform/help_opener.h"
#include "platform/message_boxes.h"
#include "verse_window/tray_animation.h"
#include "verse_window/tray_icon.h"
#include "verse_window/verse_window.h"

namespace {

constexpr int kTextCapacity = 500;
constexpr int kSkinPictures = 9;
constexpr int kMillisecondsPerMinute = 60000;
constexpr int kShortestPeriodMs = 10;

// Where the search's end messages go: the verse window owns their boxes.
MessagePrompter* g_pSearchMessages = nullptr;
QWidget* g_mainWnd = nullptr;

// A plain function carries no window of its own, so the prompter and the parent come from the two
// globals above. The text arrives as Windows-1251 and goes through UTF-8 to become a QString.
void ShowSearchEndMessage(SearchEndMessage /*kind*/, const char* cp1251Text)
{
    if (g_pSearchMessages != nullptr) {
        g_pSearchMessages->ShowSearchMessage(g_mainWnd, QString::fromStdString(cp1251::ToUtf8(cp1251Text)));
    }
}

// The box's text as Windows-1251, one byte per character. A character the code
// page lacks becomes the undefined byte, which no verse holds. So does a NUL,
// which would end the pattern early and let it match text never typed, and so
// does a lone surrogate, which QString::toUtf8 would turn into a "?" that
// matches verses.
std::string SearchPatternOf(const QString& word)
{
    std::string pattern;
    // A surrogate pair comes out of toUcs4 as one code point, so it adds one byte to the pattern
    // and counts once against the length limit.
    for (const char32_t codePoint : word.toUcs4()) {
        char byte = 0;
        pattern += codePoint != 0 && cp1251::FromUnicode(codePoint, byte) ? byte : cp1251::kUndefinedByte;
    }
    return pattern;
}

PlacementRect PrimaryScreenRect()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Right and bottom are exclusive edges. QRect::right() would be one less: a screen 1920 wide
    // at left 0 gives 1920 here, not 1919. StoreSettings builds its rectangle the same way.
    return {screen.left(), screen.top(), screen.left() + screen.width(), screen.top() + screen.height()};
}

} // namespace

// The toolbar is built from *services.commands and *services.messages, so both must be valid
// already at construction. CustomizeWindowHint drops the default title bar buttons, leaving just
// the title and the close button asked for.
CToolWnd::CToolWnd(ROrizUro* verseWindow, Services services)
    : QWidget(verseWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_pVerseWnd(verseWindow), m_services(services),
      m_wndToolBar(*services.commands, *services.messages, UiLanguageFor(QLocale()))
{
    // A coarse timer may be about 5% off, some three seconds in a minute, which lets the system
    // group wake-ups.
    m_autoShowTimer.setTimerType(Qt::CoarseTimer);
    connect(&m_autoShowTimer, &QTimer::timeout, this, &CToolWnd::OnAutoShowTick);
}

CToolWnd::~CToolWnd()
{
    // The sink is cleared only while it still points at this window's prompter; a window created
    // later with another prompter keeps its own.
    if (g_pSearchMessages == m_services.messages) {
        SetSearchMessageSink(nullptr);
        g_pSearchMessages = nullptr;
        g_mainWnd = nullptr;
    }
}

int CToolWnd::AutoShowIntervalMs(int minutes)
{
    // 5 minutes give 300000 ms, and the dialog's limit of 1440 gives 86400000, well inside an int.
    // Zero and negative values give 10 ms.
    return minutes > 0 ? minutes * kMillisecondsPerMinute : kShortestPeriodMs;
}

bool CToolWnd::CreateToolWindow()
{
    g_pSearchMessages = m_services.messages;
    g_mainWnd = m_pVerseWnd;
    SetSearchMessageSink(ShowSearchEndMessage);
    // The bar's buttons take their states when they are bound: commands first.
    RegisterCommands();
    // On failure the commands and the message sink are already set up, but the search box does not
    // exist yet.
    if (!m_wndToolBar.CreateBar(this)) {
        return false;
    }
    m_pSearchBox = new CSearchCombo(&m_wndToolBar);
    m_pSearchBox->LoadHistory(*m_services.settings, settings::LastFindSection, CSearchCombo::StoredHistory);
    connect(m_pSearchBox, &CSearchCombo::searchRequested, this, [this] { m_services.commands->Execute(ID_SEARCH); });
    m_wndToolBar.PlaceSearchBox(m_pSearchBox);
    setWindowTitle(m_wndToolBar.windowTitle());
    setFixedSize(m_wndToolBar.sizeHint());
    // Connected before LoadSettings runs below, since the skin loaded there can change the bar's
    // size and the window has to follow.
    connect(&m_wndToolBar, &CSkinToolBar::sizeChanged, this, [this](QSize size) { setFixedSize(size); });

    if (const auto placement = ReadWindowPos(*m_services.settings, settings::ToolWindowSection, PrimaryScreenRect())) {
        // Only the corner is taken from the stored rectangle; the size comes from the toolbar.
        const PlacementRect& rect = placement->normalPosition;
        move(rect.left, rect.top);
    }
    LoadSettings(settings::MainSection);
    ShowVerse(g_currentVerse, g_currentTopic, false);
    if (g_autoShow == 1) {
        // OnTopmost toggles, so calling it without this test would take a topmost window off the
        // top.
        if (!m_bTopmost) {
            OnTopmost();
        }
        StartAutoShowTimer();
    }
    InstallAccelerators(this, *m_services.commands);
    // Activating the window focuses the window itself, as a frame is focused,
    // not the search box: its caret would blink, and wake the program, for as
    // long as the window stays active. A click or Tab still takes it to the box;
    // without a focus policy of its own the window never takes it back from a click.
    setFocus();
    return true;
}

// The handlers capture this window, so the commands may run only while it exists. ID_NEXT_VERSE
// and ID_SEARCH_NEXT share one handler and one state function.
void CToolWnd::RegisterCommands()
{
    CommandTable& commands = *m_services.commands;
    const auto stepForward = [] { return CommandState{CanStepForward(), false}; };
    commands.Register(
        ID_PREV_VERSE, [this] { OnPrevious(); },
        [] {
            return CommandState{CanStepBack(), false};
        });
    commands.Register(
        ID_NEXT_VERSE, [this] { OnNext(); }, stepForward);
    commands.Register(
        ID_SEARCH_NEXT, [this] { OnNext(); }, stepForward);
    commands.Register(
        ID_SEARCH, [this] { OnSearch(); },
        [] {
            return CommandState{true, g_searchState != SearchNone};
        });
    commands.Register(
        ID_TOPMOST, [this] { OnTopmost(); },
        [this] {
            return CommandState{true, m_bTopmost};
        });
    commands.Register(ID_HIDE_TO_TRAY, [this] { OnHideToTray(); });
    commands.Register(ID_SETUP_SHOW, [this] { OnSetupShow(); });
    commands.Register(ID_ABOUT, [this] { OnAbout(); });
    commands.RequestUpdate();
}

// The verse argument only tells whether to refresh: the text comes from g_currentVerse, so the
// selection must be changed before the call. The topic argument is used as a number itself, added
// to TopicTitleBase to find the title.
void CToolWnd::ShowVerse(int verse, int topic, bool bFlash)
{
    std::array<char, kTextCapacity> text{};
    if (verse != -1) {
        LoadVerseText(g_currentVerse, text.data(), kTextCapacity);
        m_pVerseWnd->SetVerseText(text.data(), bFlash);
    }
    if (topic != -1) {
        LoadVerseText(TopicTitleBase + topic, text.data(), kTextCapacity);
        m_pVerseWnd->SetTopicTip(text.data());
    }
}

// The section applies to the skin path alone; the selection is loaded without it. An empty path
// keeps the skin now in use.
void CToolWnd::LoadSettings(std::string_view section)
{
    LoadSelectionState(*m_services.settings);
    const QString skinPath = m_services.settings->GetProfileString(section, settings::SkinPathEntry);
    if (!skinPath.isEmpty()) {
        m_wndToolBar.LoadSkinFile(skinPath, kSkinPictures);
    }
}

void CToolWnd::SaveSettings(std::string_view section)
{
    // During a search the globals hold the search's position. Writing them would overwrite the
    // selection that EndSearch loads back.
    if (g_searchState != SearchNone) {
        return;
    }
    SettingsWriteGroup group(*m_services.settings);
    StoreSelectionState(*m_services.settings);
    m_services.settings->WriteProfileString(section, settings::SkinPathEntry, m_wndToolBar.GetSkinPath());
}

void CToolWnd::StoreSettings()
{
    SettingsWriteGroup group(*m_services.settings);
    // Writes nothing while a search runs, so the settings keep the selection saved at its start;
    // the placement and the history below are stored regardless.
    SaveSettings(settings::MainSection);
    WindowPlacement placement;
    placement.showCmd = isVisible() ? 1 : 0;
    // x() and y() include the window frame, as move() does, so the window comes back to the same
    // spot.
    placement.normalPosition = {x(), y(), x() + width(), y() + height()};
    WriteWindowPos(*m_services.settings, settings::ToolWindowSection, placement);
    m_pSearchBox->SaveHistory(*m_services.settings, settings::LastFindSection, CSearchCombo::StoredHistory);
}

void CToolWnd::StartAutoShowTimer() { m_autoShowTimer.start(AutoShowIntervalMs(g_autoShowMinutes)); }

void CToolWnd::OnPrevious()
{
    PreviousVerse();
    ShowVerse(g_currentVerse, -1, false);
    // Starting a running timer begins its period anew, so a verse reached by hand stays for a full
    // interval.
    if (g_autoShow == 1) {
        StartAutoShowTimer();
    }
}

void CToolWnd::OnNext()
{
    NextVerse();
    ShowVerse(g_currentVerse, -1, false);
    if (g_autoShow == 1) {
        StartAutoShowTimer();
    }
}

// One command both starts and ends a search, so any state other than SearchNone, SearchFinished
// included, leads to EndSearch.
void CToolWnd::OnSearch()
{
    if (g_searchState == SearchNone) {
        StartSearch();
    } else {
        EndSearch();
    }
}

void CToolWnd::StartSearch()
{
    const QString word = m_pSearchBox->currentText();
    if (word.isEmpty()) {
        return;
    }
    const std::string pattern = SearchPatternOf(word);
    // The pattern has one byte per character, so this limits characters. A pattern of exactly the
    // maximum passes, and its terminator below then needs one more place in g_searchPattern.
    if (pattern.size() > static_cast<std::size_t>(SearchMaxPatternLength)) {
        m_services.messages->ShowProgramMessage(m_pVerseWnd, QStringLiteral("Слишком длинное слово"));
        return;
    }
    std::copy(pattern.begin(), pattern.end(), g_searchPattern);
    g_searchPattern[pattern.size()] = '\0';
    FoldCyrillicCase(g_searchPattern);
    // Must come before g_searchState changes, because SaveSettings does nothing during a search.
    // This is the copy EndSearch restores.
    SaveSettings(settings::MainSection);
    g_searchState = SearchStarted;
    SearchNextVerse();
    // SearchNextVerse reports through g_searchState that nothing was found. The box has not been
    // disabled yet and the word stays out of the history; the queued command then sees a state
    // other than SearchNone and runs EndSearch.
    if (g_searchState == SearchFinished) {
        // Ends once the nothing-found message is gone, as a posted command would.
        QMetaObject::invokeMethod(
            this, [this] { m_services.commands->Execute(ID_SEARCH); }, Qt::QueuedConnection);
        return;
    }
    // Locked until EndSearch, so the word shown stays the one being searched for.
    m_pSearchBox->setEnabled(false);
    ShowVerse(g_currentVerse, g_currentTopic, false);
    m_wndToolBar.SetSearchRunning(true);
    m_pSearchBox->AddToHistory();
}

void CToolWnd::EndSearch()
{
    // Brings back the selection from before the search, so the ShowVerse below returns to that
    // verse rather than the last one found.
    LoadSettings(settings::MainSection);
    m_pSearchBox->setEnabled(true);
    g_searchState = SearchNone;
    ShowVerse(g_currentVerse, g_currentTopic, false);
    m_wndToolBar.SetSearchRunning(false);
}

void CToolWnd::OnTopmost()
{
    m_bTopmost = !m_bTopmost;
    m_pVerseWnd->SetTopmost(m_bTopmost);
}

void CToolWnd::OnHideToTray()
{
    // The zoom runs while the window is still visible, before hide().
    if (m_services.tray != nullptr) {
        AnimateTray(this, m_services.tray->Geometry(), TrayZoom::ToTray);
    }
    hide();
    // A topmost verse window stays on screen when the tool window goes to the tray; otherwise both
    // disappear.
    if (!m_bTopmost) {
        m_pVerseWnd->hide();
    }
}

void CToolWnd::OnSetupShow()
{
    // A modal dialog keeps events flowing, so the command can arrive again while one is open; it
    // is then ignored.
    if (g_dialogOpen == 1) {
        return;
    }
    const DialogOpenScope dialogOpen;
    // No verse may change under the dialog; the timer starts a full period afterwards.
    m_autoShowTimer.stop();
    const std::optional<ShowSetupChoice> choice = m_services.dialogs->RunShowSetup(m_pVerseWnd);
    // A choice made during a search is dropped, as applying it would change the selection under
    // the search. After that, or after Cancel, the old settings stay and the timer resumes if
    // auto-show is on.
    if (choice && g_searchState == SearchNone) {
        ApplyShowSetup(*choice);
    } else if (g_autoShow == 1) {
        StartAutoShowTimer();
    }
}

void CToolWnd::ApplyShowSetup(const ShowSetupChoice& choice)
{
    g_autoShowMinutes = static_cast<std::int32_t>(choice.nMinutes);
    g_randomOrder = choice.bRandom;
    // The topic has to be selected first, since the random set is then sized from the new
    // g_currentTopic: a span of 9 gives 10.
    if (SelectTopic(choice.nTopic) != 0) {
        ShowVerse(g_currentVerse, g_currentTopic, false);
        g_randomSet.Reset(TopicTable[g_currentTopic].span + 1);
    }
    // With auto-show off nothing restarts the timer OnSetupShow stopped, and the topmost state
    // stays as it is. The minutes were set above because StartAutoShowTimer reads them.
    g_autoShow = choice.bAutoShow;
    if (g_autoShow == 1) {
        if (!m_bTopmost) {
            OnTopmost();
        }
        StartAutoShowTimer();
    }
}

void CToolWnd::OnAbout()
{
    if (g_dialogOpen == 1) {
        return;
    }
    const DialogOpenScope dialogOpen;
    // The timer keeps running; its ticks find auto-show off and leave the verse.
    const std::int32_t autoShow = g_autoShow;
    // Put back by hand below, so an early return added in between would leave auto-show off.
    g_autoShow = 0;
    m_services.dialogs->RunAbout(this);
    g_autoShow = autoShow;
}

void CToolWnd::OnSkins() { m_services.dialogs->RunSkins(this, m_wndToolBar); }

void CToolWnd::OnAutoShowTick()
{
    // The timer goes on running, but the selection does not advance during a search or while
    // nobody can see the verse.
    if (g_searchState != SearchNone || !m_pVerseWnd->isVisible()) {
        return;
    }
    AutoShowTick();
    if (g_screenSaverSeen == 0) {
        // The one call here that asks for a flash; changes made by hand appear without it.
        ShowVerse(g_currentVerse, -1, true);
    }
}

void CToolWnd::keyPressEvent(QKeyEvent* event)
{
    // F1 reaches here from any widget of the window, since none of them takes it.
    if (event->key() != Qt::Key_F1 || m_services.help == nullptr) {
        QWidget::keyPressEvent(event);
        return;
    }
    const QWidget* focus = focusWidget();
    // The focus may sit on a child of the search box, such as its edit field, so descendants count
    // as the box too.
    const bool inSearchBox = focus != nullptr && (focus == m_pSearchBox || m_pSearchBox->isAncestorOf(focus));
    m_services.help->OpenContext(inSearchBox ? SearchBoxHelpContext : HelpContext);
}

void CToolWnd::closeEvent(QCloseEvent* event)
{
    m_pVerseWnd->hide();
    // Comes before closeRequested, whose receiver ends the program. When the user closes a visible
    // window it still counts as visible here, so showCmd is stored as 1.
    StoreSettings();
    event->accept();
    emit closeRequested();
}
