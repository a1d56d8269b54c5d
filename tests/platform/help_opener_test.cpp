/*
 * Checks which help page QtHelpOpener opens for a program folder, a context number and a wanted
 * page name. Each row lists the pages to create under a temporary root and the one expected to
 * open. The opener gets a callback that records URLs, so no browser starts. The rows cover a help
 * folder beside the program, one in the installed share folder, both together, and a wanted page
 * that is missing.
 */
#include "platform/help_opener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Not a context number: it makes the test call OpenContents and expect a URL without a fragment.
constexpr int kContents = -1;

// A program folder whose path needs escaping in a URL.
const QString kProgramDir = QStringLiteral("Strofiki 3 #1/bin");

bool WritePage(const QString& strPath)
{
    // The folders must exist first, as opening a file for writing does not create them.
    if (!QDir().mkpath(QFileInfo(strPath).path())) {
        return false;
    }
    QFile page(strPath);
    // A failed write gives -1, so the comparison rejects it along with an empty write.
    return page.open(QIODevice::WriteOnly) && page.write("<html></html>") > 0;
}

} // namespace

class HelpOpenerTest : public QObject {
    Q_OBJECT

private slots:
    void opensThePageAtTheContext_data();
    void opensThePageAtTheContext();
    void opensNothingWithoutPages();
};

void HelpOpenerTest::opensThePageAtTheContext_data()
{
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("strPage");
    QTest::addColumn<QString>("strOpened");
    QTest::addColumn<int>("nContext");

    const QString strIndex = QStringLiteral("index.html");
    const QString strEnglish = QStringLiteral("en.html");
    // The program folder ends in "bin". The build tree keeps its help inside that folder, while
    // the installed help lies in "share" next to it.
    const QString strBuild = kProgramDir + QStringLiteral("/help/");
    const QString strInstalled = QStringLiteral("Strofiki 3 #1/share/strofiki/help/");
    // Each context runs against both layouts. The number is not checked against a list: 999 is
    // expected to give the fragment "help-999" just as 2 gives "help-2".
    for (const int nContext : {2, 3, 4, 5, 6, 7, 999, kContents}) {
        const QString strName = nContext == kContents ? QStringLiteral("contents") : QString::number(nContext);
        QTest::newRow((QStringLiteral("build tree, ") + strName).toUtf8().constData())
            << QStringList{strBuild + strIndex} << strIndex << strBuild + strIndex << nContext;
        QTest::newRow((QStringLiteral("installed, ") + strName).toUtf8().constData())
            << QStringList{strInstalled + strIndex} << strIndex << strInstalled + strIndex << nContext;
    }
    QTest::newRow("both, build tree first")
        << QStringList{strBuild + strIndex, strInstalled + strIndex} << strIndex << strBuild + strIndex << 7;

    const QStringList buildBoth{strBuild + strIndex, strBuild + strEnglish};
    QTest::newRow("English, build tree") << buildBoth << strEnglish << strBuild + strEnglish << 2;
    QTest::newRow("English, build tree, contents") << buildBoth << strEnglish << strBuild + strEnglish << kContents;
    QTest::newRow("English, installed") << QStringList{strInstalled + strIndex, strInstalled + strEnglish} << strEnglish
                                        << strInstalled + strEnglish << 999;
    // Without en.html the opener falls back to index.html in the same folder and keeps the
    // fragment, here "help-5".
    QTest::newRow("English missing") << QStringList{strBuild + strIndex} << strEnglish << strBuild + strIndex << 5;
    QTest::newRow("English missing, contents")
        << QStringList{strInstalled + strIndex} << strEnglish << strInstalled + strIndex << kContents;
    // The folder found first is the help, even when only the other one has the page.
    QTest::newRow("English only in the installed tree")
        << QStringList{strBuild + strIndex, strInstalled + strIndex, strInstalled + strEnglish} << strEnglish
        << strBuild + strIndex << 3;
    // The build folder has en.html but no index.html, so it is passed over. The installed folder
    // is used instead, and as it lacks en.html, its index.html opens.
    QTest::newRow("English without contents page in the build tree")
        << QStringList{strBuild + strEnglish, strInstalled + strIndex} << strEnglish << strInstalled + strIndex << 4;
}

void HelpOpenerTest::opensThePageAtTheContext()
{
    QFETCH(QStringList, pages);
    QFETCH(QString, strPage);
    QFETCH(QString, strOpened);
    QFETCH(int, nContext);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (const QString& strWritten : pages) {
        QVERIFY(WritePage(root.filePath(strWritten)));
    }
    QList<QUrl> opened;
    const auto record = [&opened](const QUrl& url) {
        opened.append(url);
        return true;
    };
    // Made only after the pages are written, so the result does not depend on whether the folders
    // are searched now or on opening.
    QtHelpOpener help(root.filePath(kProgramDir), record, strPage);
    if (nContext == kContents) {
        help.OpenContents();
    } else {
        help.OpenContext(nContext);
    }

    // Built from a local path so that the "#" in "Strofiki 3 #1" is escaped as part of the path.
    // Parsed as plain URL text, it would start the fragment and cut off the rest of the path.
    QUrl expected = QUrl::fromLocalFile(root.filePath(strOpened));
    if (nContext != kContents) {
        expected.setFragment(QStringLiteral("help-%1").arg(nContext));
    }
    // Comparing whole lists also catches a second opening or none at all.
    QCOMPARE(opened, QList<QUrl>{expected});
}

void HelpOpenerTest::opensNothingWithoutPages()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // A help folder without its contents page is no help, even with the page asked for.
    QVERIFY(WritePage(root.filePath(kProgramDir + QStringLiteral("/help/en.html"))));
    int nOpened = 0;
    const auto count = [&nOpened](const QUrl&) {
        ++nOpened;
        return true;
    };
    QtHelpOpener help(root.filePath(kProgramDir), count, QStringLiteral("en.html"));
    // Both ways of asking are tried, and neither may call the callback, not even for the en.html
    // that exists.
    help.OpenContext(2);
    help.OpenContents();
    QCOMPARE(nOpened, 0);
}

QTEST_MAIN(HelpOpenerTest)
#include "help_opener_test.moc"
