/*
 * Checks that the search box turns one press of Enter into one search request and keeps its
 * history of words in order. A new word goes on top, a repeat of the top word is dropped, the
 * oldest word falls off at the limit, and the newest few come back from the settings. Search
 * stands in for a user who types a word and searches for it, and Words reads the whole list back
 * for comparison.
 */
#include "tool_window/search_combo.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/settings_store.h"

class SearchComboTest : public QObject {
    Q_OBJECT

private slots:
    void enterAsksOncePerPress();
    void historyKeepsOnlyANewTopWord_data();
    void historyKeepsOnlyANewTopWord();
    void historyHoldsFifteen();
    void fourWordsSurviveARestart();
};

namespace {

// sendEvent delivers at once, so the box has handled both events on return. A held key is imitated
// by setting the repeat flag on both.
void PressEnter(QWidget* target, bool autoRepeat)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(target, &release);
}

void Search(CSearchCombo& box, const QString& word)
{
    box.setEditText(word);
    box.AddToHistory();
}

QStringList Words(const CSearchCombo& box)
{
    QStringList words;
    for (int i = 0; i < box.count(); ++i) {
        words << box.itemText(i);
    }
    return words;
}

} // namespace

void SearchComboTest::enterAsksOncePerPress()
{
    CSearchCombo box;
    box.setEditText(QStringLiteral("люб"));
    QSignalSpy requests(&box, &CSearchCombo::searchRequested);
    PressEnter(box.lineEdit(), false);
    PressEnter(box.lineEdit(), true); // the key held down
    PressEnter(box.lineEdit(), true);
    QCOMPARE(requests.count(), 1);
    QCOMPARE(box.count(), 0); // the box itself never took Enter as "insert"
    QCOMPARE(box.currentText(), QStringLiteral("люб"));
}

void SearchComboTest::historyKeepsOnlyANewTopWord_data()
{
    QTest::addColumn<QStringList>("searches");
    QTest::addColumn<QStringList>("list");
    QTest::newRow("same word twice") << QStringList{u"a"_qs, u"a"_qs} << QStringList{u"a"_qs};
    // The second "a" is compared with the top word "b" alone, so it is added although "a" is
    // already further down.
    QTest::newRow("a, b, a") << QStringList{u"a"_qs, u"b"_qs, u"a"_qs} << QStringList{u"a"_qs, u"b"_qs, u"a"_qs};
    QTest::newRow("case counts") << QStringList{u"Люб"_qs, u"люб"_qs} << QStringList{u"люб"_qs, u"Люб"_qs};
}

void SearchComboTest::historyKeepsOnlyANewTopWord()
{
    QFETCH(QStringList, searches);
    QFETCH(QStringList, list);
    CSearchCombo box;
    for (const QString& word : searches) {
        Search(box, word);
    }
    QCOMPARE(Words(box), list);
    QCOMPARE(box.currentIndex(), 0);
}

void SearchComboTest::historyHoldsFifteen()
{
    CSearchCombo box;
    // One search more than the limit: "1" falls off the bottom, which leaves "16" at index 0 and
    // "2" at index 14.
    for (int i = 1; i <= 16; ++i) {
        Search(box, QString::number(i));
    }
    QCOMPARE(box.count(), CSearchCombo::HistoryLimit);
    QCOMPARE(box.itemText(0), QStringLiteral("16"));
    QCOMPARE(box.itemText(14), QStringLiteral("2"));
}

void SearchComboTest::fourWordsSurviveARestart()
{
    QTemporaryDir home;
    {
        SettingsStore store(home.path());
        CSearchCombo box;
        for (const char* word : {"пять", "четыре", "три", "два", "один"}) {
            Search(box, QString::fromUtf8(word));
        }
        box.SaveHistory(store, "Last find", CSearchCombo::StoredHistory);
    }
    SettingsStore store(home.path());
    CSearchCombo box;
    box.LoadHistory(store, "Last find", CSearchCombo::StoredHistory);
    // "пять" was searched first and is the oldest of five words, so the four stored ones leave it
    // out.
    QCOMPARE(Words(box), (QStringList{u"один"_qs, u"два"_qs, u"три"_qs, u"четыре"_qs}));

    // Reading stops at the first empty entry.
    store.WriteProfileString("Last find", "String1", QString());
    // String1 held the second word, "два". With it emptied, "три" and "четыре" behind it are not
    // read either.
    CSearchCombo again;
    again.LoadHistory(SettingsStore(home.path()), "Last find", CSearchCombo::StoredHistory);
    QCOMPARE(Words(again), QStringList{u"один"_qs});
}

QTEST_MAIN(SearchComboTest)
#include "search_combo_test.moc"
