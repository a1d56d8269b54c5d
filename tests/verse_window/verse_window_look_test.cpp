#include "verse_window/verse_window_look.h"

#include <QFontMetrics>
#include <QTest>

class VerseWindowLookTest : public QObject {
    Q_OBJECT

private slots:
    void fontFollowsTheRecord_data();
    void fontFollowsTheRecord();
    void positiveHeightIsTheCell_data();
    void positiveHeightIsTheCell();
    void colourRefHasRedInTheLowByte();
};

namespace {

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
    QTest::newRow("default") << -13 << 500 << false << 13 << 500;
    QTest::newRow("bold, styled") << -20 << 700 << true << 20 << 700;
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
    lf.lfHeight = nCell;
    QFont font = FontFromLogFont(lf);
    // The largest size whose cell still fits.
    QVERIFY(QFontMetrics(font).height() <= nCell);
    font.setPixelSize(font.pixelSize() + 1);
    QVERIFY(QFontMetrics(font).height() > nCell);
}

void VerseWindowLookTest::colourRefHasRedInTheLowByte()
{
    QCOMPARE(ColorFromColorRef(9554120), QColor(200, 200, 145));
    QCOMPARE(ColorFromColorRef(0x00123456), QColor(0x56, 0x34, 0x12));
}

QTEST_MAIN(VerseWindowLookTest)
#include "verse_window_look_test.moc"
