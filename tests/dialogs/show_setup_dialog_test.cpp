/*
 * Checks the dialog in which a topic is picked from a tree and automatic showing is set up by a
 * check box, a minutes field and two order buttons. The dialog fills its controls from the
 * process-wide g_ values while it is being built, so a test sets those first and creates a Setup
 * afterwards. The user's choices end up in the dialog's m_ members, and the g_ values stay
 * untouched. Tests that need DoModal queue their clicks beforehand, and the others work on the
 * controls directly and then read the members and the fakes.
 */
#include "dialogs/show_setup_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <array>

#include "core/cp1251.h"
#include "core/selection.h"
#include "dialogs/up_down_control.h"
#include "platform/fakes/fake_help_opener.h"
#include "platform/fakes/fake_message_prompter.h"
#include "tests/support/program_state.h"

namespace {

// The first answers text that is not a plain unsigned number, the second a number outside the
// range, however large.
const QString kPositive = QStringLiteral("Please enter a positive integer.");
const QString kRange = QStringLiteral("Please enter an integer between 1 and 1440.");

// The dialog as the caller makes it, with its controls found by name.
struct Setup {
    // The fakes precede the dialog because it is given both of them, and the control pointers
    // follow it because they are found by searching it.
    FakeMessagePrompter messages;
    FakeHelpOpener help;
    CShowSetupDlg dialog{nullptr, messages, &help};
    QTreeWidget* pTree = dialog.findChild<QTreeWidget*>(QStringLiteral("topicTree"));
    QCheckBox* pAutoShow = dialog.findChild<QCheckBox*>(QStringLiteral("autoShowCheck"));
    QLineEdit* pMinutes = dialog.findChild<QLineEdit*>(QStringLiteral("minutesEdit"));
    CUpDownControl* pUpDown = dialog.findChild<CUpDownControl*>(QStringLiteral("minutesUpDown"));
    QRadioButton* pSequential = dialog.findChild<QRadioButton*>(QStringLiteral("sequentialRadio"));
    QRadioButton* pRandom = dialog.findChild<QRadioButton*>(QStringLiteral("randomRadio"));
    QPushButton* pOk = dialog.findChild<QPushButton*>(QStringLiteral("okButton"));
    QPushButton* pCancel = dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"));

    QTreeWidgetItem* Item(TopicIndex nTopic) const
    {
        // Visits the whole tree, as a topic may sit on any of its levels. A number that is not
        // there gives null.
        for (QTreeWidgetItemIterator it(pTree); *it != nullptr; ++it) {
            if (Topic(*it) == nTopic) {
                return *it;
            }
        }
        return nullptr;
    }

    // The topic number in the item's user data identifies it, so tests depend neither on titles
    // nor on row positions.
    static TopicIndex Topic(const QTreeWidgetItem* pItem) { return pItem->data(0, Qt::UserRole).toInt(); }

    // Direct children only. An absent topic gives an empty list, just like one without children.
    QList<TopicIndex> Children(TopicIndex nTopic) const
    {
        QList<TopicIndex> children;
        const QTreeWidgetItem* pItem = Item(nTopic);
        for (int i = 0; pItem != nullptr && i < pItem->childCount(); ++i) {
            children.append(Topic(pItem->child(i)));
        }
        return children;
    }

    // Listed in tree order, parents before their children. An item left expanded inside a
    // collapsed parent is included.
    QList<TopicIndex> Expanded() const
    {
        QList<TopicIndex> expanded;
        for (QTreeWidgetItemIterator it(pTree); *it != nullptr; ++it) {
            if ((*it)->isExpanded()) {
                expanded.append(Topic(*it));
            }
        }
        return expanded;
    }

    QList<QString> MessageTexts() const
    {
        QList<QString> texts;
        for (const FakeMessagePrompter::Message& message : messages.Messages()) {
            texts.append(message.strText);
        }
        return texts;
    }
};

// Both ends are included: Range(2, 11) gives ten topics. It is empty when the first is above the
// last.
QList<TopicIndex> Range(TopicIndex nFirst, TopicIndex nLast)
{
    QList<TopicIndex> topics;
    for (TopicIndex n = nFirst; n <= nLast; ++n) {
        topics.append(n);
    }
    return topics;
}

// Which picture of the strip the row shows: the strip's pixels with its mask
// colour transparent. -1 when it shows none of them.
int ShownPicture(const QTreeWidgetItem* pItem)
{
    // RGB32 turns the strip into plain colours, while ARGB32 keeps the icon's transparency, which
    // is needed to check the masked pixels.
    const QImage strip = QImage(QStringLiteral(":/pictures/tree_pictures.bmp")).convertToFormat(QImage::Format_RGB32);
    const QImage shown = pItem->icon(0).pixmap(17, 17).toImage().convertToFormat(QImage::Format_ARGB32);
    // The strip is three 17 by 17 pictures side by side. A missing resource or icon has another
    // size and ends here, before any pixel is read outside an image.
    if (strip.size() != QSize(51, 17) || shown.size() != QSize(17, 17)) {
        return -1;
    }
    for (int nPicture = 0; nPicture < 3; ++nPicture) {
        bool bSame = true;
        for (int y = 0; y < 17 && bSame; ++y) {
            for (int x = 0; x < 17 && bSame; ++x) {
                // Picture 2, for example, begins at column 34. The top byte is cut off because
                // RGB32 reports it as 0xFF, which would spoil the comparison with the mask colour.
                const QRgb drawn = strip.pixel(nPicture * 17 + x, y) & 0xFFFFFFu;
                const QRgb pixel = shown.pixel(x, y);
                // A mask-coloured pixel only has to be fully transparent in the icon. Any other
                // must have the same colour and be fully opaque. The first difference ends both
                // inner loops.
                bSame = drawn == 0x000080u ? qAlpha(pixel) == 0 : pixel == (drawn | 0xFF000000u);
            }
        }
        if (bSame) {
            return nPicture;
        }
    }
    return -1;
}

} // namespace

class ShowSetupDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void treeHoldsTheTopicsByDepth();
    void openingSelectsTheCurrentTopic_data();
    void openingSelectsTheCurrentTopic();
    void picturesFollowExpansion();
    void collapsingTheSelectedBranchSelectsIt();
    void openingShowsTheSettings_data();
    void openingShowsTheSettings();
    void focusStartsOnOkAndTabsInOrder();
    void minutesAreValidatedOnOk_data();
    void minutesAreValidatedOnOk();
    void checkBoxClickValidatesAndKeepsItsState();
    void minutesTakeOnlyDigits();
    void upDownStepsWithinTheRange_data();
    void upDownStepsWithinTheRange();
    void orderIsReadWhenTheDialogCloses_data();
    void orderIsReadWhenTheDialogCloses();
    void processWideValuesStayAsTheyWere_data();
    void processWideValuesStayAsTheyWere();
};

// Runs before each data row as well, so process-wide values set by one row do not reach the next.
void ShowSetupDialogTest::init() { ResetProgramState(); }

void ShowSetupDialogTest::treeHoldsTheTopicsByDepth()
{
    Setup s;
    QList<TopicIndex> top;
    for (int i = 0; i < s.pTree->topLevelItemCount(); ++i) {
        top.append(Setup::Topic(s.pTree->topLevelItem(i)));
    }
    // Topics are numbered from top to bottom through the tree. Together the lists below place each
    // number from 0 to 41 exactly once: 0 holds 1 and 12, these hold 2 to 11 and 13 to 22, and 24
    // holds 25 to 40.
    QCOMPARE(top, (QList<TopicIndex>{0, 23, 24, 41}));
    QCOMPARE(s.Children(0), (QList<TopicIndex>{1, 12}));
    QCOMPARE(s.Children(1), Range(2, 11));
    QCOMPARE(s.Children(12), Range(13, 22));
    QCOMPARE(s.Children(24), Range(25, 40));
    QVERIFY(s.Children(23).isEmpty());
    QVERIFY(s.Children(41).isEmpty());

    for (TopicIndex nTopic = 0; nTopic < TopicCount; ++nTopic) {
        // Zero-filled, so that the text is terminated for the conversion, which receives no
        // length.
        std::array<char, 255> title{};
        LoadVerseText(TopicTitleBase + nTopic, title.data(), 255);
        QCOMPARE(s.Item(nTopic)->text(0), QString::fromStdString(cp1251::ToUtf8(title.data())));
    }
}

void ShowSetupDialogTest::openingSelectsTheCurrentTopic_data()
{
    QTest::addColumn<TopicIndex>("current");
    QTest::addColumn<QList<TopicIndex>>("expanded");
    // Topic 5 lies under 1, which lies under 0, so exactly these two have to be open for it to be
    // visible. The top-level topics need nothing opened.
    QTest::newRow("third level") << 5 << QList<TopicIndex>{0, 1};
    QTest::newRow("childless top 23") << 23 << QList<TopicIndex>{};
    QTest::newRow("childless top 41") << 41 << QList<TopicIndex>{};
}

void ShowSetupDialogTest::openingSelectsTheCurrentTopic()
{
    QFETCH(TopicIndex, current);
    QFETCH(QList<TopicIndex>, expanded);
    g_currentTopic = current;
    Setup s;
    QCOMPARE(s.Expanded(), expanded);
    // Qt keeps the current item and the selection apart, so both are checked, along with the
    // member that a caller reads.
    QCOMPARE(s.pTree->currentItem(), s.Item(current));
    QCOMPARE(s.pTree->selectedItems(), QList<QTreeWidgetItem*>{s.Item(current)});
    QCOMPARE(s.dialog.m_nTopic, current);
}

void ShowSetupDialogTest::picturesFollowExpansion()
{
    g_currentTopic = 5;
    Setup s;
    // Picture 0 marks an expanded top-level topic and 1 a top-level topic that is not expanded,
    // with or without children. Below the top level it is 2 in either state.
    QCOMPARE(ShownPicture(s.Item(0)), 0);
    QCOMPARE(ShownPicture(s.Item(23)), 1);
    QCOMPARE(ShownPicture(s.Item(24)), 1);
    QCOMPARE(ShownPicture(s.Item(41)), 1);
    QCOMPARE(ShownPicture(s.Item(1)), 2); // expanded, but not a top-level topic
    QCOMPARE(ShownPicture(s.Item(12)), 2);
    QCOMPARE(ShownPicture(s.Item(5)), 2);

    // Topics 0 and 24 trade states and so trade pictures, while 12 is expanded too and must keep
    // picture 2.
    s.pTree->collapseItem(s.Item(0));
    s.pTree->expandItem(s.Item(24));
    s.pTree->expandItem(s.Item(12));
    QCOMPARE(ShownPicture(s.Item(0)), 1);
    QCOMPARE(ShownPicture(s.Item(24)), 0);
    QCOMPARE(ShownPicture(s.Item(12)), 2);
}

void ShowSetupDialogTest::collapsingTheSelectedBranchSelectsIt()
{
    g_currentTopic = 5;
    g_autoShow = 1;
    Setup s;
    // A branch that does not hold the selection leaves it alone.
    s.pTree->expandItem(s.Item(24));
    s.pTree->collapseItem(s.Item(24));
    QCOMPARE(s.dialog.m_nTopic, 5);

    QTimer::singleShot(0, &s.dialog, [&s] {
        // Topic 5 is two levels below 0 and disappears with this collapse, so the selection has to
        // move up to 0 and the dialog's topic with it.
        s.pTree->collapseItem(s.Item(0));
        s.pOk->click();
    });
    QCOMPARE(s.dialog.DoModal(), 1);
    QCOMPARE(s.pTree->selectedItems(), QList<QTreeWidgetItem*>{s.Item(0)});
    QCOMPARE(s.dialog.m_nTopic, 0);
}

void ShowSetupDialogTest::openingShowsTheSettings_data()
{
    QTest::addColumn<std::int32_t>("autoShow");
    QTest::addColumn<std::int32_t>("random");
    QTest::newRow("auto-show off, in order") << 0 << 0;
    QTest::newRow("auto-show on, at random") << 1 << 1;
}

void ShowSetupDialogTest::openingShowsTheSettings()
{
    QFETCH(std::int32_t, autoShow);
    QFETCH(std::int32_t, random);
    g_autoShow = autoShow;
    g_randomOrder = random;
    g_autoShowMinutes = 25;
    Setup s;
    QCOMPARE(s.pAutoShow->isChecked(), autoShow != 0);
    QCOMPARE(s.pMinutes->isEnabled(), autoShow != 0);
    QCOMPARE(s.pMinutes->text(), QStringLiteral("25"));
    // The arrows are enabled in both rows, even while the edit field they belong to is not.
    QVERIFY(s.pUpDown->isEnabled());
    QCOMPARE(s.pRandom->isChecked(), random != 0);
    QCOMPARE(s.pSequential->isChecked(), random == 0);
    QCOMPARE(s.dialog.windowTitle(), QStringLiteral("Делайте Ваш выбор"));
}

void ShowSetupDialogTest::focusStartsOnOkAndTabsInOrder()
{
    // Turned on to enable the minutes field, which Tab would otherwise skip.
    g_autoShow = 1;
    Setup s;
    s.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&s.dialog));
    QCOMPARE(QApplication::focusWidget(), s.pOk);
    // Five Tab presses lead from OK back to OK. Neither the order buttons nor the arrows are stops
    // on the way.
    const QList<QWidget*> expected{s.pCancel, s.pTree, s.pAutoShow, s.pMinutes, s.pOk};
    QList<QWidget*> visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget());
    }
    QCOMPARE(visited, expected);
}

void ShowSetupDialogTest::minutesAreValidatedOnOk_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<std::uint32_t>("minutes");
    QTest::newRow("0") << QStringLiteral("0") << kRange << 0u;
    QTest::newRow("1441") << QStringLiteral("1441") << kRange << 0u;
    QTest::newRow("2^32") << QStringLiteral("4294967296") << kRange << 0u;
    // Cut to 32 bits this would be 1, a valid number of minutes, so checking the range after such
    // a conversion would let it through. The row above would become 0 and be refused either way.
    QTest::newRow("2^32 + 1, 1 if wrapped") << QStringLiteral("4294967297") << kRange << 0u;
    QTest::newRow("empty") << QString() << kPositive << 0u;
    QTest::newRow("letters") << QStringLiteral("abc") << kPositive << 0u;
    // A sign makes the text something other than a plain number, so it gets the first message and
    // not the one about the range.
    QTest::newRow("sign") << QStringLiteral("-5") << kPositive << 0u;
    QTest::newRow("blanks around") << QStringLiteral(" 7 ") << QString() << 7u;
    QTest::newRow("1440") << QStringLiteral("1440") << QString() << 1440u;
}

void ShowSetupDialogTest::minutesAreValidatedOnOk()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(std::uint32_t, minutes);
    g_autoShow = 1;
    Setup s;
    s.dialog.show();
    // setText puts in text that typing could not produce, since the field takes only digits from
    // the keyboard, as minutesTakeOnlyDigits shows.
    s.pMinutes->setText(text);
    s.pOk->click();
    if (message.isEmpty()) {
        QVERIFY(s.messages.Messages().isEmpty());
        QVERIFY(!s.dialog.isVisible());
        QCOMPARE(s.dialog.result(), int{QDialog::Accepted});
        QCOMPARE(s.dialog.m_nMinutes, minutes);
        QCOMPARE(s.dialog.m_bAutoShow, 1);
        return;
    }
    QCOMPARE(s.MessageTexts(), QList<QString>{message});
    QCOMPARE(s.messages.Messages().front().pOwner, &s.dialog);
    QVERIFY(s.dialog.isVisible());
    // After a refusal the field has the focus and its whole text is selected, so the next key
    // replaces the wrong value. In the empty row the selection is empty as well.
    QCOMPARE(s.dialog.focusWidget(), s.pMinutes);
    QCOMPARE(s.pMinutes->selectedText(), text);
}

void ShowSetupDialogTest::checkBoxClickValidatesAndKeepsItsState()
{
    g_autoShow = 1;
    g_autoShowMinutes = 5;
    Setup s;
    s.dialog.show();
    s.pMinutes->selectAll();
    // Typing over the selection replaces the 5 by 0, just below the range.
    QTest::keyClicks(s.pMinutes, QStringLiteral("0"));

    // The click checks the minutes and brings up the message, but the box still changes: it is now
    // cleared, and the field is disabled with 0 left in it.
    s.pAutoShow->click();
    QCOMPARE(s.MessageTexts(), QList<QString>{kRange});
    QVERIFY(!s.pAutoShow->isChecked());
    QVERIFY(!s.pMinutes->isEnabled());
    QCOMPARE(s.dialog.m_bAutoShow, 0);

    // OK checks the minutes even while automatic showing is off, so the 0 keeps the dialog open
    // with a second message.
    s.pOk->click();
    QCOMPARE(s.MessageTexts().size(), 2);
    QVERIFY(s.dialog.isVisible());

    // This click warns a third time and enables the field again, so the value can be corrected.
    // The count then stays at 3, because 3 minutes are accepted.
    s.pAutoShow->click();
    QCOMPARE(s.MessageTexts().size(), 3);
    QVERIFY(s.pMinutes->isEnabled());
    s.pMinutes->setText(QStringLiteral("3"));
    s.pOk->click();
    QCOMPARE(s.MessageTexts().size(), 3);
    QCOMPARE(s.dialog.result(), int{QDialog::Accepted});
    QCOMPARE(s.dialog.m_bAutoShow, 1);
    QCOMPARE(s.dialog.m_nMinutes, 3u);
}

void ShowSetupDialogTest::minutesTakeOnlyDigits()
{
    g_autoShow = 1;
    Setup s;
    s.pMinutes->clear();
    // Keys are sent one by one; the letter, blank, minus and point are dropped, and the digits
    // around them join up.
    QTest::keyClicks(s.pMinutes, QStringLiteral("1a -2.3"));
    QCOMPARE(s.pMinutes->text(), QStringLiteral("123"));
}

void ShowSetupDialogTest::upDownStepsWithinTheRange_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("step"); // the arrow button's name, or "Up"/"Down" for a key in the edit
    QTest::addColumn<QString>("result");
    QTest::newRow("up to the top") << QStringLiteral("1439") << QStringLiteral("upArrow") << QStringLiteral("1440");
    QTest::newRow("up at the top") << QStringLiteral("1440") << QStringLiteral("upArrow") << QStringLiteral("1440");
    QTest::newRow("down to 1") << QStringLiteral("2") << QStringLiteral("downArrow") << QStringLiteral("1");
    QTest::newRow("down at 1") << QStringLiteral("1") << QStringLiteral("downArrow") << QStringLiteral("1");
    // One step down from 5000 gives 1440 and not 4999: the result is brought back into the range.
    QTest::newRow("down from past the top")
        << QStringLiteral("5000") << QStringLiteral("downArrow") << QStringLiteral("1440");
    QTest::newRow("Up key at the top") << QStringLiteral("1440") << QStringLiteral("Up") << QStringLiteral("1440");
    QTest::newRow("Down key") << QStringLiteral("1000") << QStringLiteral("Down") << QStringLiteral("999");
}

void ShowSetupDialogTest::upDownStepsWithinTheRange()
{
    QFETCH(QString, start);
    QFETCH(QString, step);
    QFETCH(QString, result);
    g_autoShow = 1;
    Setup s;
    s.pMinutes->setText(start);
    // The step column names either a key, sent to the edit field, or an arrow button, looked up by
    // object name.
    if (step == QStringLiteral("Up") || step == QStringLiteral("Down")) {
        QTest::keyClick(s.pMinutes, step == QStringLiteral("Up") ? Qt::Key_Up : Qt::Key_Down);
    } else {
        auto* pArrow = s.pUpDown->findChild<QToolButton*>(step);
        QVERIFY(pArrow != nullptr);
        // An arrow that took the focus would draw it away from the edit field at each click.
        QVERIFY(pArrow->focusPolicy() == Qt::NoFocus);
        pArrow->click();
    }
    QCOMPARE(s.pMinutes->text(), result);
}

void ShowSetupDialogTest::orderIsReadWhenTheDialogCloses_data()
{
    QTest::addColumn<std::int32_t>("randomAtOpening");
    QTest::addColumn<QString>("clicked"); // a radio button's name, or empty
    QTest::addColumn<bool>("ok");
    QTest::addColumn<std::int32_t>("random");
    QTest::newRow("random clicked after the exchange, OK") << 0 << QStringLiteral("randomRadio") << true << 1;
    QTest::newRow("in order clicked, OK") << 1 << QStringLiteral("sequentialRadio") << true << 0;
    QTest::newRow("untouched, OK") << 1 << QString() << true << 1;
    // The order is read on Cancel too, so the member alone does not say whether the user
    // confirmed; that is what the answer of DoModal is for.
    QTest::newRow("random clicked, Cancel") << 0 << QStringLiteral("randomRadio") << false << 1;
}

void ShowSetupDialogTest::orderIsReadWhenTheDialogCloses()
{
    QFETCH(std::int32_t, randomAtOpening);
    QFETCH(QString, clicked);
    QFETCH(bool, ok);
    QFETCH(std::int32_t, random);
    g_randomOrder = randomAtOpening;
    g_autoShow = 1;
    Setup s;
    // Still 0 here even in the rows that open with random order, so a 1 found later was read from
    // the buttons at closing.
    QCOMPARE(s.dialog.m_bRandom, 0);
    QTimer::singleShot(0, &s.dialog, [&s, clicked, ok] {
        // Two clicks leave the box as it was, but each makes the dialog take over its values while
        // the order button is not yet clicked. If the order were read only then, the later click
        // would be missed.
        s.pAutoShow->click();
        s.pAutoShow->click();
        if (!clicked.isEmpty()) {
            s.dialog.findChild<QRadioButton*>(clicked)->click();
        }
        (ok ? s.pOk : s.pCancel)->click();
    });
    QCOMPARE(s.dialog.DoModal(), ok ? 1 : 2);
    QCOMPARE(s.dialog.m_bRandom, random);
}

void ShowSetupDialogTest::processWideValuesStayAsTheyWere_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void ShowSetupDialogTest::processWideValuesStayAsTheyWere()
{
    QFETCH(bool, ok);
    g_currentTopic = 5;
    // The verse comes from the table entry of topic 5, so the two values agree at the start and a
    // change to either is noticed.
    g_currentVerse = TopicTable[5].first;
    g_randomOrder = 0;
    g_autoShow = 1;
    g_autoShowMinutes = 30;
    Setup s;
    QTimer::singleShot(0, &s.dialog, [&s, ok] {
        // Each edit differs from the value at opening: topic 24 for 5, random for in order, 99
        // minutes for 30, and automatic showing off for on. Writing any of them back to the g_
        // values would therefore fail below.
        s.pTree->setCurrentItem(s.Item(24));
        s.pRandom->click();
        s.pMinutes->setText(QStringLiteral("99"));
        s.pAutoShow->click();
        (ok ? s.pOk : s.pCancel)->click();
    });
    QCOMPARE(s.dialog.DoModal(), ok ? 1 : 2);
    QCOMPARE(g_currentTopic, 5);
    QCOMPARE(g_currentVerse, TopicTable[5].first);
    QCOMPARE(g_randomOrder, 0);
    QCOMPARE(g_autoShow, 1);
    QCOMPARE(g_autoShowMinutes, 30);
    // Shows that the edits did reach the dialog's members, so the unchanged g_ values above are
    // not just the result of clicks that had no effect.
    if (ok) {
        QCOMPARE(s.dialog.m_nTopic, 24);
        QCOMPARE(s.dialog.m_bRandom, 1);
        QCOMPARE(s.dialog.m_bAutoShow, 0);
        QCOMPARE(s.dialog.m_nMinutes, 99u);
    }
}

QTEST_MAIN(ShowSetupDialogTest)
#include "show_setup_dialog_test.moc"
