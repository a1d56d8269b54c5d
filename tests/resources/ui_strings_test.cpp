// The UI string tables as the program reads them, and their separation from
// the verse collection.
#include <QLocale>
#include <QTest>
#include <array>

#include "app/command_ids.h"
#include "app/ui_strings.h"
#include "core/verse_store.h"

class UiStringsTest : public QObject {
    Q_OBJECT

private slots:
    void tooltips_data();
    void tooltips();
    void hideToTrayBeginsWithALatinC();
    void trayTipInBothTables();
    void missingIdsAreEmpty();
    void verse129StaysTheVerse();
    void languageFor_data();
    void languageFor();
};

void UiStringsTest::tooltips_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("russian");
    // Takes char16_t literals, so the Russian texts reach QString as UTF-16 without a conversion
    // from bytes.
    const auto row = [](const char* name, int command, const char16_t* english, const char16_t* russian) {
        QTest::newRow(name) << command << QString::fromUtf16(english) << QString::fromUtf16(russian);
    };
    row("prev verse", ID_PREV_VERSE, u"Previous", u"А чё там до этого было?");
    row("next verse", ID_NEXT_VERSE, u"I want more !", u"Ещё !");
    row("copy verse", ID_COPY_VERSE, u"Copy", u"В клипборд");
    row("search", ID_SEARCH, u"Search", u"Поиск по строфикам");
    row("about", ID_ABOUT, u"Who is who ?", u"Кто есть кто ?");
    row("setup show", ID_SETUP_SHOW, u"Setup show", u"Настройка просмотра");
    row("topmost", ID_TOPMOST, u"Topmost", u"Выше всех");
    row("hide to tray", ID_HIDE_TO_TRAY, u"Hide in tray", u"Cвернуть в трэй");
    row("search next", ID_SEARCH_NEXT, u"Next search", u"Искать дальше");
    row("search box", IDC_SEARCH_BOX, u"Russian word for search", u"Слово для поиска");
    // Commands without a string in either table: both lookups have to come back empty.
    row("close all", ID_CLOSE_ALL, u"", u"");
    row("appearance", ID_APPEARANCE, u"", u"");
    row("autostart", ID_AUTOSTART, u"", u"");
    row("skins", ID_SKINS, u"", u"");
    row("show windows", ID_SHOW_WINDOWS, u"", u"");
}

void UiStringsTest::tooltips()
{
    QFETCH(int, command);
    QFETCH(QString, english);
    QFETCH(QString, russian);
    // LoadTooltip gives the part after the line feed: for ID_COPY_VERSE the English string is
    // "\nCopy" and the tooltip "Copy".
    QCOMPARE(LoadTooltip(command, UiLanguage::English), english);
    QCOMPARE(LoadTooltip(command, UiLanguage::Russian), russian);
    // The whole string is the empty status-bar prompt, a line feed, the tooltip.
    QCOMPARE(LoadUiString(command, UiLanguage::English), english.isEmpty() ? QString() : u'\n' + english);
    QCOMPARE(LoadUiString(command, UiLanguage::Russian), russian.isEmpty() ? QString() : u'\n' + russian);
}

// The Latin C looks just like the Cyrillic letter expected in this word. Retyping the text on a
// Russian keyboard would change the character unseen, and this check would tell.
void UiStringsTest::hideToTrayBeginsWithALatinC()
{
    QCOMPARE(LoadTooltip(ID_HIDE_TO_TRAY, UiLanguage::Russian).front(), QChar(u'C'));
}

void UiStringsTest::trayTipInBothTables()
{
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::Russian}) {
        QCOMPARE(LoadUiString(IDS_TRAY_TIP, language), QStringLiteral("Strofiki RIZOVEVE !!!"));
        // This string has no line feed, so there is no tooltip part to return, although the string
        // itself is not empty.
        QCOMPARE(LoadTooltip(IDS_TRAY_TIP, language), QString());
    }
}

// Tries gaps between ids as well as values outside the unsigned 16-bit range, such as -1 and 1 <<
// 20 = 1048576. All have to give an empty text in both languages.
void UiStringsTest::missingIdsAreEmpty()
{
    for (const int id : {-1, 0, 128, 130, 10774, 32777, 39998, 40001, 65535, 1 << 20}) {
        QVERIFY2(LoadUiString(id, UiLanguage::English).isEmpty(), QByteArray::number(id).constData());
        QVERIFY2(LoadUiString(id, UiLanguage::Russian).isEmpty(), QByteArray::number(id).constData());
    }
}

// Uses the id of the tray tip as a verse number. Verses and UI strings are numbered separately, so
// the same number must still bring up the verse and not the program's tip.
void UiStringsTest::verse129StaysTheVerse()
{
    std::array<char, 256> buffer{};
    LoadVerseText(IDS_TRAY_TIP, buffer.data(), static_cast<int>(buffer.size()));
    // Takes the bytes up to the first zero, so the length below is that of the text, not of the
    // buffer.
    const QByteArray verse(buffer.data());
    // QCOMPARE wants the same type on both sides, hence qsizetype for the number.
    QCOMPARE(verse.size(), qsizetype(121));
    QVERIFY(!verse.contains("RIZOVEVE"));
}

// The language decides, not the country: Russian in Ukraine gets the Russian table, Ukrainian in
// Ukraine the English one. English is also the answer for the C locale, which names no language.
void UiStringsTest::languageFor_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("russian");
    QTest::newRow("ru_RU") << QLocale(QLocale::Russian, QLocale::Russia) << true;
    QTest::newRow("ru_UA") << QLocale(QLocale::Russian, QLocale::Ukraine) << true;
    QTest::newRow("ru_KZ") << QLocale(QLocale::Russian, QLocale::Kazakhstan) << true;
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << false;
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << false;
    QTest::newRow("uk_UA") << QLocale(QLocale::Ukrainian, QLocale::Ukraine) << false;
    QTest::newRow("be_BY") << QLocale(QLocale::Belarusian, QLocale::Belarus) << false;
    QTest::newRow("C") << QLocale::c() << false;
}

void UiStringsTest::languageFor()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, russian);
    QCOMPARE(UiLanguageFor(locale), russian ? UiLanguage::Russian : UiLanguage::English);
}

// These tests read strings and open no window, so a main without a GUI application is enough and
// they run without a display.
QTEST_GUILESS_MAIN(UiStringsTest)
#include "ui_strings_test.moc"
