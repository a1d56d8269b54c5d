#include "platform/help_opener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kContents = -1;

// A program folder whose path needs escaping in a URL.
const QString kProgramDir = QStringLiteral("Strofiki 3 #1/bin");

bool WritePage(const QString& strPath)
{
    if (!QDir().mkpath(QFileInfo(strPath).path())) {
        return false;
    }
    QFile page(strPath);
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
    QTest::addColumn<QString>("strOpened");
    QTest::addColumn<int>("nContext");

    const QString strBuild = kProgramDir + QStringLiteral("/help/index.html");
    const QString strInstalled = QStringLiteral("Strofiki 3 #1/share/strofiki/help/index.html");
    for (const int nContext : {2, 3, 4, 5, 6, 7, 999, kContents}) {
        const QString strName = nContext == kContents ? QStringLiteral("contents") : QString::number(nContext);
        QTest::newRow((QStringLiteral("build tree, ") + strName).toUtf8().constData())
            << QStringList{strBuild} << strBuild << nContext;
        QTest::newRow((QStringLiteral("installed, ") + strName).toUtf8().constData())
            << QStringList{strInstalled} << strInstalled << nContext;
    }
    QTest::newRow("both, build tree first") << QStringList{strBuild, strInstalled} << strBuild << 7;
}

void HelpOpenerTest::opensThePageAtTheContext()
{
    QFETCH(QStringList, pages);
    QFETCH(QString, strOpened);
    QFETCH(int, nContext);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (const QString& strPage : pages) {
        QVERIFY(WritePage(root.filePath(strPage)));
    }
    QList<QUrl> opened;
    QtHelpOpener help(root.filePath(kProgramDir), [&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    if (nContext == kContents) {
        help.OpenContents();
    } else {
        help.OpenContext(nContext);
    }

    QUrl expected = QUrl::fromLocalFile(root.filePath(strOpened));
    if (nContext != kContents) {
        expected.setFragment(QStringLiteral("help-%1").arg(nContext));
    }
    QCOMPARE(opened, QList<QUrl>{expected});
}

void HelpOpenerTest::opensNothingWithoutPages()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // A help folder without its contents page is no help.
    QVERIFY(QDir().mkpath(root.filePath(kProgramDir + QStringLiteral("/help"))));
    int nOpened = 0;
    QtHelpOpener help(root.filePath(kProgramDir), [&nOpened](const QUrl&) {
        ++nOpened;
        return true;
    });
    help.OpenContext(2);
    help.OpenContents();
    QCOMPARE(nOpened, 0);
}

QTEST_MAIN(HelpOpenerTest)
#include "help_opener_test.moc"
