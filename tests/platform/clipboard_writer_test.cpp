/*
 * Writes each text through QtClipboardWriter and reads it back from the application's clipboard.
 */
#include "platform/clipboard_writer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

class ClipboardWriterTest : public QObject {
    Q_OBJECT

private slots:
    void putsTheTextOnTheClipboard_data();
    void putsTheTextOnTheClipboard();
};

void ClipboardWriterTest::putsTheTextOnTheClipboard_data()
{
    QTest::addColumn<QString>("strText");
    QTest::newRow("verse with attribution") << QStringLiteral("Ты скажи мне, ветер,\nгде моя весна?\n\n(c) Строфики");
    QTest::newRow("empty") << QString();
}

void ClipboardWriterTest::putsTheTextOnTheClipboard()
{
    QFETCH(QString, strText);

    // With other text already there, the empty row cannot pass unless the writer really replaces
    // it.
    QGuiApplication::clipboard()->setText(QStringLiteral("left over"));
    QtClipboardWriter writer;
    QVERIFY(writer.SetText(strText));
    QCOMPARE(QGuiApplication::clipboard()->text(), strText);
    // Tells an empty text from a cleared clipboard: both read back as "", but only the first has a
    // text format.
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasText());
}

QTEST_MAIN(ClipboardWriterTest)
#include "clipboard_writer_test.moc"
