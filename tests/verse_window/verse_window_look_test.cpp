/*
 * Checks the conversions between a LogFont record and a QFont, and between a packed colour number
 * and a QColor, in both directions. The functions are called directly, with no verse window.
 * LogFontFromFont also takes a base record, which supplies what the font cannot say, and several
 * tests fill that record with telling values. Sizes are checked against real metrics and the
 * screen's resolution, so DejaVu Sans must be installed.
 */
#include "verse_window/verse_window_look.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

class VerseWindowLookTest : public QObject {
    Q_OBJECT

private slots:
    void fontFollowsTheRecord_data();
    void fontFollowsTheRecord();
    void positiveHeightIsTheCell_data();
    void positiveHeightIsTheCell();
    void colourRefHasRedInTheLowByte();
    void recordSurvivesTheRoundTrip_data();
    void recordSurvivesTheRoundTrip();
    void chosenFontBecomesARecord_data();
    void chosenFontBecomesARecord();
};

namespace {

// Sets only the face; the other fields keep LogFont's defaults until a test changes them.
LogFont DejaVu()
{
    LogFont lf;
    lf.lfFaceName = "DejaVu Sans";
    return lf;
}

} // namespace

void VerseWindowLookTest::fontFollowsTheRecord_data()
{
    QTest::addColumn<int>("nHeight");
    QTest::addColumn<int>("nWeight");
    QTest::addColumn<bool>("bStyles");
    QTest::addColumn<int>("nPixelSize");
    QTest::addColumn<int>("nQtWeight");
    // A negative height is the pixel size with its sign turned: -13 gives 13.
    QTest::newRow("default") << -13 << 500 << false << 13 << 500;
    QTest::newRow("bold, styled") << -20 << 700 << true << 20 << 700;
    // Weight 0 leaves the choice open and becomes the normal 400. In the next row 5000 is cut to
    // 1000, the top of Qt's scale.
    QTest::newRow("weight don't-care") << -16 << 0 << false << 16 << 400;
    QTest::newRow("weight past the scale") << -16 << 5000 << false << 16 << 1000;
}

void VerseWindowLookTest::fontFollowsTheRecord()
{
    QFETCH(int, nHeight);
    QFETCH(int, nWeight);
    QFETCH(bool, bStyles);
    QFETCH(int, nPixelSize);
    QFETCH(int, nQtWeight);

    LogFont lf = DejaVu();
    lf.lfHeight = nHeight;
    lf.lfWeight = nWeight;
    lf.lfItalic = lf.lfUnderline = lf.lfStrikeOut = bStyles ? 1 : 0;
    const QFont font = FontFromLogFont(lf);
    QCOMPARE(font.family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(font.pixelSize(), nPixelSize);
    QCOMPARE(static_cast<int>(font.weight()), nQtWeight);
    QCOMPARE(font.italic(), bStyles);
    QCOMPARE(font.underline(), bStyles);
    QCOMPARE(font.strikeOut(), bStyles);
}

void VerseWindowLookTest::positiveHeightIsTheCell_data()
{
    QTest::addColumn<int>("nCell");
    QTest::newRow("13") << 13;
    QTest::newRow("20") << 20;
    QTest::newRow("47") << 47;
}

void VerseWindowLookTest::positiveHeightIsTheCell()
{
    QFETCH(int, nCell);
    LogFont lf = DejaVu();
    // A positive height means the whole line cell, not the letter size, so the pixel size has to
    // be searched for or worked out from the metrics.
    lf.lfHeight = nCell;
    QFont font = FontFromLogFont(lf);
    // The largest size whose cell still fits.
    QVERIFY(QFontMetrics(font).height() <= nCell);
    // One pixel more must overflow the cell; otherwise a font that is too small would pass as
    // well.
    font.setPixelSize(font.pixelSize() + 1);
    QVERIFY(QFontMetrics(font).height() > nCell);
}

void VerseWindowLookTest::colourRefHasRedInTheLowByte()
{
    // 9554120 is 0x91C8C8: the low byte 0xC8 is red 200, the middle one green 200, the high one
    // blue 145.
    QCOMPARE(ColorFromColorRef(9554120), QColor(200, 200, 145));
    QCOMPARE(ColorFromColorRef(0x00123456), QColor(0x56, 0x34, 0x12));
    QCOMPARE(ColorRefFromColor(QColor(200, 200, 145)), 9554120u);
    // The alpha 0x80 is dropped, and the top byte of the result stays 0.
    QCOMPARE(ColorRefFromColor(QColor(0x56, 0x34, 0x12, 0x80)), 0x00123456u);
    // A colour held as HSV has to be turned into RGB before its parts are packed.
    QCOMPARE(ColorRefFromColor(QColor::fromHsv(0, 255, 255)), 0x000000FFu);
}

void VerseWindowLookTest::recordSurvivesTheRoundTrip_data()
{
    QTest::addColumn<int>("nHeight");
    QTest::addColumn<int>("nWeight");
    QTest::addColumn<bool>("bItalic");
    QTest::newRow("default") << -13 << 500 << false;
    QTest::newRow("bold italic") << -27 << 700 << true;
    QTest::newRow("thin, one pixel") << -1 << 100 << false;
}

void VerseWindowLookTest::recordSurvivesTheRoundTrip()
{
    QFETCH(int, nHeight);
    QFETCH(int, nWeight);
    QFETCH(bool, bItalic);
    LogFont lf = DejaVu();
    lf.lfHeight = nHeight;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic ? 1 : 0;
    // Fields Qt does not describe come from the base record.
    lf.lfWidth = 3;
    lf.lfQuality = 2;
    lf.lfPitchAndFamily = 0x12;
    // The height and weight pass through the QFont, while width, quality and pitch are taken from
    // the base, so the whole record must come out equal.
    QCOMPARE(LogFontFromFont(FontFromLogFont(lf), lf), lf);
}

void VerseWindowLookTest::chosenFontBecomesARecord_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("nHeight");
    QTest::addColumn<QString>("strFace");

    // Read from the screen because it varies: at 96 dots per inch, 12 points are 12 * 96 / 72 = 16
    // pixels, stored as -16.
    const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    QFont points(QStringLiteral("DejaVu Serif"));
    points.setPointSize(12);
    QTest::newRow("point size") << points << -qRound(12 * dpi / 72) << QStringLiteral("DejaVu Serif");
    QFont huge(QStringLiteral("DejaVu Sans"));
    huge.setPointSize(100000);
    // The height is limited to 1000 pixels, whatever the point size.
    QTest::newRow("absurd size") << huge << -1000 << QStringLiteral("DejaVu Sans");
    QFont styled(QStringLiteral("DejaVu Sans"));
    styled.setPixelSize(18);
    styled.setUnderline(true);
    styled.setStrikeOut(true);
    QTest::newRow("effects dropped") << styled << -18 << QStringLiteral("DejaVu Sans");
    QFont longName(QStringLiteral("Шрифт с очень длинным именем длиннее тридцати одного"));
    longName.setPixelSize(15);
    // The face name is cut to 31 characters, counted as characters and not as UTF-8 bytes, so
    // Cyrillic keeps all 31.
    QTest::newRow("long face name") << longName << -15 << QStringLiteral("Шрифт с очень длинным именем дл");
    // With round brackets this line would declare a function, hence the braces.
    QFont unnamed{QString()};
    unnamed.setPixelSize(15);
    QTest::newRow("no face name") << unnamed << -15 << QStringLiteral("Base Face");
}

void VerseWindowLookTest::chosenFontBecomesARecord()
{
    QFETCH(QFont, font);
    QFETCH(int, nHeight);
    QFETCH(QString, strFace);
    LogFont base;
    base.lfFaceName = "Base Face";
    // The base has both effects on, so the zeros checked below show that they are cleared and not
    // carried over.
    base.lfUnderline = 1;
    base.lfStrikeOut = 1;
    base.lfCharSet = 0;
    const LogFont lf = LogFontFromFont(font, base);
    QCOMPARE(lf.lfHeight, nHeight);
    QCOMPARE(QString::fromStdString(lf.lfFaceName), strFace);
    QCOMPARE(lf.lfWeight, static_cast<int>(font.weight()));
    QCOMPARE(lf.lfUnderline, 0);
    QCOMPARE(lf.lfStrikeOut, 0);
    // The caller forces the character set.
    QCOMPARE(lf.lfCharSet, 0);
}

// The application object made here must exist before fonts are measured or the screen is asked for
// its resolution.
QTEST_MAIN(VerseWindowLookTest)
#include "verse_window_look_test.moc"
