/*
 * Checks the appearance dialog against a real verse window whose look comes from a settings store
 * in a temporary folder. init stores a known font and two colours before it builds the window, so
 * each run starts from the same look. The dialog edits its own copy of that look: the buttons take
 * fonts and colours from answers queued in the fake choosers, and OK or Apply passes the copy to
 * the window. Tests therefore compare two states, the dialog's Edited values and what WindowLook
 * reads back from the window.
 */
#include "dialogs/appearance_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/settings_store.h"
#include "app/settings_table.h"
#include "focus_chain.h"
#include "platform/command_table.h"
#include "platform/fakes/fake_choosers.h"
#include "platform/fakes/fake_help_opener.h"
#include "verse_window/verse_window.h"
#include "verse_window/verse_window_look.h"

namespace {

// COLORREF order, 0x00BBGGRR: kBack has red 0x10, green 0x20 and blue 0x30. In all three colours
// red and blue differ, so swapping them by mistake would show.
constexpr std::uint32_t kBack = 0x00302010;
constexpr std::uint32_t kText = 0x00A0C0E0;
constexpr std::uint32_t kNewColour = 0x00336699;

// A stored look with the Western character set, which only a hand-over turns into 204.
const QString kStoredFont = QStringLiteral("-16,0,0,0,400,0,0,0,0,0,0,0,0,DejaVu Sans");

// A window's look as one value, so a test can keep the state before an action and compare it with
// the state after.
struct Look {
    LogFont lf;
    std::uint32_t crBack = 0;
    std::uint32_t crText = 0;
};

// Asks the window and not the dialog, so edits that were not handed over do not appear. The result
// is a snapshot and has to be read again after an action.
Look WindowLook(const ROrizUro& window)
{
    Look look;
    window.GetAppearance(look.lf, look.crBack, look.crText);
    return look;
}

// Gives null for an unknown name, so the calls made directly on its result rely on the dialog
// keeping these object names.
QPushButton* Button(const CAppearanceDlg& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Runs the dialog and closes it with the given button, or with Escape when null.
int RunAndClose(CAppearanceDlg& dialog, const char* button)
{
    // Queued before DoModal blocks, and run by the dialog's event loop. The lambda keeps only the
    // pointer to the name, so the caller's string must last until DoModal returns.
    QTimer::singleShot(0, &dialog, [&dialog, button] {
        if (button != nullptr) {
            Button(dialog, button)->click();
        } else {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        }
    });
    return dialog.DoModal();
}

// As a LogFont this is height -20 and weight 700, the values chosenFontIsCyrillic expects.
QFont Serif20()
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(20);
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace

// Qt Test calls init and cleanup around each data row, not just around each slot, so no row sees a
// look that another row has handed over.
class AppearanceDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openingShowsTheWindowsLook();
    void closingHandsOverOnlyOnOk_data();
    void closingHandsOverOnlyOnOk();
    void cancelKeepsWhatApplyHandedOver();
    void eachChoiceEnablesApply_data();
    void eachChoiceEnablesApply();
    void chosenFontIsCyrillic();
    void previewCentresTheFaceName_data();
    void previewCentresTheFaceName();
    void f1OpensContext4();

private:
    // Held by pointer so that init can rebuild them. Later ones depend on earlier ones: the store
    // lives in the folder, and the window is given the store and the commands by reference.
    std::unique_ptr<QTemporaryDir> m_pConfigDir;
    std::unique_ptr<SettingsStore> m_pSettings;
    std::unique_ptr<CommandTable> m_pCommands;
    std::unique_ptr<ROrizUro> m_pWindow;
    std::unique_ptr<FakeChoosers> m_pChoosers;
    FakeHelpOpener m_help;
};

// Code that asks QStandardPaths for a location now gets a test folder and not the user's own.
void AppearanceDialogTest::initTestCase() { QStandardPaths::setTestModeEnabled(true); }

void AppearanceDialogTest::init()
{
    m_pConfigDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pConfigDir->isValid());
    m_pSettings = std::make_unique<SettingsStore>(m_pConfigDir->path());
    // Must come before the window is built, since the tests expect it to open with these values.
    m_pSettings->WriteProfileString(settings::VerseWindowSection, settings::FontEntry, kStoredFont);
    m_pSettings->WriteProfileInt(settings::VerseWindowSection, settings::BackColorEntry, kBack);
    m_pSettings->WriteProfileInt(settings::VerseWindowSection, settings::TextColorEntry, kText);
    m_pCommands = std::make_unique<CommandTable>();
    m_pWindow = std::make_unique<ROrizUro>(*m_pSettings, *m_pCommands);
    // A look fresh from the store must still have character set 0. Otherwise finding 204 later
    // would not prove that anything was handed over.
    QCOMPARE(WindowLook(*m_pWindow).lf.lfCharSet, 0);
    m_pChoosers = std::make_unique<FakeChoosers>();
    m_help.Clear();
}

void AppearanceDialogTest::cleanup()
{
    // Reverse of the building order: the window goes before the store and commands it refers to,
    // and the folder goes last.
    m_pChoosers.reset();
    m_pWindow.reset();
    m_pCommands.reset();
    m_pSettings.reset();
    m_pConfigDir.reset();
}

void AppearanceDialogTest::openingShowsTheWindowsLook()
{
    CAppearanceDlg dialog(*m_pWindow, *m_pChoosers, &m_help);
    // The window is the dialog's parent, and a parent deletes its children. The dialog is a local
    // variable, so it must be gone before the window is; it is, because cleanup runs after the
    // slot has returned.
    QCOMPARE(dialog.parentWidget(), m_pWindow.get());
    QCOMPARE(dialog.EditedFont(), WindowLook(*m_pWindow).lf);
    QCOMPARE(dialog.EditedBackColour(), kBack);
    QCOMPARE(dialog.EditedTextColour(), kText);
    QCOMPARE(dialog.FontName(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("fontName"))->text(), QStringLiteral("DejaVu Sans"));

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Делайте ваши настройки"));
    QCOMPARE(Button(dialog, "font")->text(), QStringLiteral("Шрифт"));
    QCOMPARE(Button(dialog, "backColour")->text(), QStringLiteral("Цвет фона"));
    QCOMPARE(Button(dialog, "textColour")->text(), QStringLiteral("Цвет тектса"));
    QCOMPARE(Button(dialog, "ok")->text(), QStringLiteral("OK"));
    QCOMPARE(Button(dialog, "cancel")->text(), QStringLiteral("Отмена"));
    QCOMPARE(Button(dialog, "apply")->text(), QStringLiteral("Применить"));
    QVERIFY(Button(dialog, "ok")->isDefault());
    // Apply waits for a choice. OK does not: it hands the look over even when nothing was chosen,
    // as closingHandsOverOnlyOnOk shows.
    QVERIFY(!Button(dialog, "apply")->isEnabled());
    QCOMPARE(dialog.focusWidget(), Button(dialog, "ok"));
    // TabOrder looks at the focus policy and not at whether a widget is enabled, so the disabled
    // apply button is still listed.
    QCOMPARE(TabOrder(Button(dialog, "ok")),
        (QStringList{QStringLiteral("ok"), QStringLiteral("cancel"), QStringLiteral("font"),
            QStringLiteral("backColour"), QStringLiteral("textColour"), QStringLiteral("apply")}));
    // Opening asks nothing of the user.
    QVERIFY(m_pChoosers->FontsOpened().isEmpty());
    QVERIFY(m_pChoosers->ColoursOpened().isEmpty());
}

void AppearanceDialogTest::closingHandsOverOnlyOnOk_data()
{
    QTest::addColumn<QByteArray>("button"); // empty: Escape
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("handedOver");
    QTest::newRow("OK") << QByteArray("ok") << 1 << true;
    QTest::newRow("Cancel") << QByteArray("cancel") << 2 << false;
    QTest::newRow("Escape") << QByteArray() << 2 << false;
}

void AppearanceDialogTest::closingHandsOverOnlyOnOk()
{
    QFETCH(QByteArray, button);
    QFETCH(int, result);
    QFETCH(bool, handedOver);
    const Look before = WindowLook(*m_pWindow);
    CAppearanceDlg dialog(*m_pWindow, *m_pChoosers, &m_help);

    // constData never gives null, even for an empty array, so the Escape row has to be turned into
    // a null pointer here.
    QCOMPARE(RunAndClose(dialog, button.isEmpty() ? nullptr : button.constData()), result);
    const Look after = WindowLook(*m_pWindow);
    // Nothing was changed: only the verse window's forcing of the character set
    // shows that OK handed the look over.
    LogFont expected = before.lf;
    expected.lfCharSet = handedOver ? CyrillicCharSet : 0;
    QCOMPARE(after.lf, expected);
    QCOMPARE(after.crBack, kBack);
    QCOMPARE(after.crText, kText);
}

void AppearanceDialogTest::cancelKeepsWhatApplyHandedOver()
{
    CAppearanceDlg dialog(*m_pWindow, *m_pChoosers, &m_help);
    // The answer is queued before the click because the chooser is asked while the click is being
    // handled.
    m_pChoosers->QueueColor(ColorFromColorRef(kNewColour));
    Button(dialog, "backColour")->click();
    Button(dialog, "apply")->click();
    QCOMPARE(WindowLook(*m_pWindow).crBack, kNewColour);

    // This second edit comes after Apply, so only the dialog knows about it. Cancel must drop the
    // white text colour but leave the background already applied: it does not bring back the look
    // from the time of opening.
    m_pChoosers->QueueColor(QColor(Qt::white));
    Button(dialog, "textColour")->click();
    QCOMPARE(dialog.EditedTextColour(), 0x00FFFFFFu);
    QCOMPARE(RunAndClose(dialog, "cancel"), 2);
    const Look after = WindowLook(*m_pWindow);
    QCOMPARE(after.crBack, kNewColour);
    QCOMPARE(after.crText, kText);
}

void AppearanceDialogTest::eachChoiceEnablesApply_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::newRow("font") << QByteArray("font");
    QTest::newRow("background") << QByteArray("backColour");
    QTest::newRow("text") << QByteArray("textColour");
}

// Takes one button through four steps: a cancelled choice, a confirmed one, Apply, and the same
// choice again. That makes three chooser openings, which are checked at the end.
void AppearanceDialogTest::eachChoiceEnablesApply()
{
    QFETCH(QByteArray, button);
    const bool bFont = button == "font";
    const bool bBack = button == "backColour";
    CAppearanceDlg dialog(*m_pWindow, *m_pChoosers, &m_help);
    QPushButton* pChoose = Button(dialog, button.constData());
    QPushButton* pApply = Button(dialog, "apply");
    const Look before = WindowLook(*m_pWindow);
    // The one value that the tested button changes, turned into text so that a face name and a
    // colour number can go through the same comparisons.
    const auto edited = [&dialog, bFont, bBack] {
        return bFont ? QString::fromStdString(dialog.EditedFont().lfFaceName)
                     : QString::number(bBack ? dialog.EditedBackColour() : dialog.EditedTextColour());
    };
    // An empty optional plays the user cancelling the chooser.
    const auto queue = [this, bFont](bool bConfirm) {
        if (bFont) {
            m_pChoosers->QueueFont(bConfirm ? std::optional(Serif20()) : std::nullopt);
        } else {
            m_pChoosers->QueueColor(bConfirm ? std::optional(ColorFromColorRef(kNewColour)) : std::nullopt);
        }
    };
    const QString strOld = edited();
    const QString strNew = bFont ? QStringLiteral("DejaVu Serif") : QString::number(kNewColour);

    queue(false);
    pChoose->click();
    // A cancelled chooser must leave both the edited value and the Apply button as they were.
    QCOMPARE(edited(), strOld);
    QVERIFY(!pApply->isEnabled());

    queue(true);
    pChoose->click();
    QCOMPARE(edited(), strNew);
    QVERIFY(pApply->isEnabled());
    QCOMPARE(WindowLook(*m_pWindow).crBack, before.crBack); // nothing handed over yet
    QCOMPARE(WindowLook(*m_pWindow).lf.lfFaceName, before.lf.lfFaceName);

    pApply->click();
    QVERIFY(!pApply->isEnabled());
    const Look applied = WindowLook(*m_pWindow);
    LogFont expected = dialog.EditedFont();
    // Set here so the comparison holds for all rows: choosing a font already puts 204 into the
    // dialog's copy, while choosing a colour need not.
    expected.lfCharSet = CyrillicCharSet;
    QCOMPARE(applied.lf, expected);
    QCOMPARE(applied.crBack, dialog.EditedBackColour());
    QCOMPARE(applied.crText, dialog.EditedTextColour());

    // The same choice again still counts as a choice.
    queue(true);
    pChoose->click();
    QVERIFY(pApply->isEnabled());

    // Each chooser started from the value being edited at that moment.
    if (bFont) {
        // Index 0 is the cancelled opening, 1 the confirmed one and 2 the repeat. The first starts
        // from the stored height -16, so 16 pixels; the third starts from the 20 pixel font picked
        // in the second.
        QCOMPARE(m_pChoosers->FontsOpened().size(), 3);
        QCOMPARE(m_pChoosers->FontsOpened().at(0).family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(m_pChoosers->FontsOpened().at(0).pixelSize(), 16);
        QCOMPARE(m_pChoosers->FontsOpened().at(2).family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(m_pChoosers->FontsOpened().at(2).pixelSize(), 20);
        QVERIFY(m_pChoosers->ColoursOpened().isEmpty());
    } else {
        const QColor old = ColorFromColorRef(bBack ? kBack : kText);
        // The second opening still shows the old colour because the first was cancelled; only the
        // third starts from the new one.
        QCOMPARE(m_pChoosers->ColoursOpened(), (QList<QColor>{old, old, ColorFromColorRef(kNewColour)}));
        QVERIFY(m_pChoosers->FontsOpened().isEmpty());
    }
    QCOMPARE(m_pChoosers->LastOwner(), &dialog);
}

void AppearanceDialogTest::chosenFontIsCyrillic()
{
    CAppearanceDlg dialog(*m_pWindow, *m_pChoosers, &m_help);
    QCOMPARE(dialog.EditedFont().lfCharSet, 0);
    m_pChoosers->QueueFont(Serif20());
    Button(dialog, "font")->click();

    // A chosen font replaces height, weight, face and character set, and the remaining fields keep
    // the window's values. The height is negative because a LOGFONT gives character height that
    // way: 20 pixels become -20.
    LogFont expected = WindowLook(*m_pWindow).lf;
    expected.lfHeight = -20;
    expected.lfWeight = 700;
    expected.lfFaceName = "DejaVu Serif";
    expected.lfCharSet = CyrillicCharSet;
    QCOMPARE(dialog.EditedFont(), expected);
    QCOMPARE(dialog.FontName(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("fontName"))->text(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(RunAndClose(dialog, "ok"), 1);
    QCOMPARE(WindowLook(*m_pWindow).lf, expected);
}

void AppearanceDialogTest::previewCentresTheFaceName_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("cut");
    QTest::newRow("short name") << QStringLiteral("DejaVu Sans") << -18 << false;
    // Thirty letters at 40 pixels, to overflow the preview. The face need not be installed, as Qt
    // then draws with a substitute and only the width of the name matters here.
    QTest::newRow("wider than the preview") << QStringLiteral("DejaVuSansDejaVuSansDejaVuSans") << -40 << true;
}

void AppearanceDialogTest::previewCentresTheFaceName()
{
    QFETCH(QString, face);
    QFETCH(int, height);
    QFETCH(bool, cut);
    LogFont lf;
    lf.lfHeight = height;
    lf.lfFaceName = face.toStdString();
    m_pWindow->SetAppearance(lf, kBack, kText);
    CAppearanceDlg dialog(*m_pWindow, *m_pChoosers, &m_help);
    auto* pPreview = dialog.findChild<QFrame*>(QStringLiteral("preview"));
    // grab renders the widget into a pixmap, so the dialog need not be shown.
    const QImage image = pPreview->grab().toImage();
    const QRect area = pPreview->contentsRect();
    const QColor back = ColorFromColorRef(kBack);
    const QColor text = ColorFromColorRef(kText);

    // Starts as a null rectangle and is united with each pixel that differs from the background,
    // so it ends as the smallest box around the letters. Smoothed edge pixels count as ink, while
    // bTextColour needs a pixel of the exact text colour.
    QRect inked; // what is not background inside the area
    bool bTextColour = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel != back) {
                inked |= QRect(x, y, 1, 1);
                bTextColour = bTextColour || pixel == text;
            }
        }
    }
    QVERIFY(bTextColour);
    QCOMPARE(image.pixelColor(area.topLeft()), back);
    QCOMPARE(image.pixelColor(area.bottomRight()), back);
    // The box follows the letters that happen to be in the name, with or without parts below the
    // line, so its centre may be a few pixels off.
    QVERIFY(qAbs(inked.center().y() - area.center().y()) <= 3);
    if (cut) {
        // Letters run out of both sides (a gap between two may fall on an edge).
        QVERIFY(inked.left() <= area.left() + 2);
        QVERIFY(inked.right() >= area.right() - 2);
    } else {
        QVERIFY(inked.left() > area.left());
        QVERIFY(qAbs(inked.center().x() - area.center().x()) <= 2);
    }
    // The frame is not painted over.
    QVERIFY(image.pixelColor(0, area.center().y()) != back);
}

void AppearanceDialogTest::f1OpensContext4()
{
    CAppearanceDlg dialog(*m_pWindow, *m_pChoosers, &m_help);
    // The key goes to a child button, so the single request shows that F1 reaches the dialog from
    // there and is handled once.
    QTest::keyClick(Button(dialog, "font"), Qt::Key_F1);
    QCOMPARE(m_help.Requests(), QList<int>{4});
}

QTEST_MAIN(AppearanceDialogTest)
#include "appearance_dialog_test.moc"
