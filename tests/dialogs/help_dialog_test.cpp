#include "dialogs/help_dialog.h"

#include <QTest>
#include <QTimer>

#include "platform/fakes/fake_help_opener.h"

class HelpDialogTest : public QObject {
    Q_OBJECT

private slots:
    void f1OpensTheDialogsPage_data();
    void f1OpensTheDialogsPage();
    void doModalAnswersOneForOkAndTwoOtherwise();
};

void HelpDialogTest::f1OpensTheDialogsPage_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<int>("expected");
    QTest::newRow("context") << 3 << 3;
    QTest::newRow("contents") << int{CHelpDialog::ContentsPage} << int{FakeHelpOpener::kContents};
}

void HelpDialogTest::f1OpensTheDialogsPage()
{
    QFETCH(int, context);
    QFETCH(int, expected);
    FakeHelpOpener help;
    CHelpDialog dialog(nullptr, &help, context);
    QTest::keyClick(&dialog, Qt::Key_F1);
    QTest::keyClick(&dialog, Qt::Key_A);
    QCOMPARE(help.Requests(), QList<int>{expected});
}

void HelpDialogTest::doModalAnswersOneForOkAndTwoOtherwise()
{
    CHelpDialog dialog(nullptr, nullptr, 3);
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    QCOMPARE(dialog.DoModal(), 1);
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    QCOMPARE(dialog.DoModal(), 2);
    QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    QCOMPARE(dialog.DoModal(), 2);
}

QTEST_MAIN(HelpDialogTest)
#include "help_dialog_test.moc"
