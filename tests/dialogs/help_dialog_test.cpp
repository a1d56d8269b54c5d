/*
 * Checks what the dialogs share through their base class: F1 asks the help opener for the dialog's
 * page, and DoModal answers 1 when accepted and 2 otherwise. Two tests use the base class alone,
 * and the last builds derived dialogs through factory functions and presses F1 inside one of their
 * controls.
 */
#include "dialogs/help_dialog.h"

#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "dialogs/autostart_dialog.h"
#include "dialogs/show_setup_dialog.h"
#include "platform/fakes/fake_help_opener.h"
#include "platform/fakes/fake_message_prompter.h"

using DialogMaker = std::function<std::unique_ptr<CHelpDialog>(MessagePrompter&, HelpOpener&)>;
// Lets the factory type be stored as a value in a test data column.
Q_DECLARE_METATYPE(DialogMaker)

class HelpDialogTest : public QObject {
    Q_OBJECT

private slots:
    void f1OpensTheDialogsPage_data();
    void f1OpensTheDialogsPage();
    void doModalAnswersOneForOkAndTwoOtherwise();
    void f1InEachDialogOpensItsPage_data();
    void f1InEachDialogOpensItsPage();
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
    // A key other than F1 must add nothing, so the list still has one entry.
    QTest::keyClick(&dialog, Qt::Key_A);
    QCOMPARE(help.Requests(), QList<int>{expected});
}

void HelpDialogTest::doModalAnswersOneForOkAndTwoOtherwise()
{
    CHelpDialog dialog(nullptr, nullptr, 3);
    // One dialog runs three times, with a new closing action queued before each run. The answer
    // must come from the latest run and not be left from the one before.
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    QCOMPARE(dialog.DoModal(), 1);
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    QCOMPARE(dialog.DoModal(), 2);
    QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    QCOMPARE(dialog.DoModal(), 2);
}

void HelpDialogTest::f1InEachDialogOpensItsPage_data()
{
    QTest::addColumn<DialogMaker>("make");
    QTest::addColumn<QString>("focus"); // the control F1 is pressed in
    QTest::addColumn<int>("context");
    // The two constructors take different arguments, so the factories give them one signature; the
    // autostart one ignores the prompter.
    const DialogMaker showSetup = [](MessagePrompter& messages, HelpOpener& help) {
        return std::make_unique<CShowSetupDlg>(nullptr, messages, &help);
    };
    const DialogMaker autostart
        = [](MessagePrompter&, HelpOpener& help) { return std::make_unique<CAutostartDlg>(nullptr, 1, 0, &help); };
    // The tree and the edit field handle many keys themselves, so these rows show that F1 still
    // gets through to the dialog.
    QTest::newRow("show setup, tree") << showSetup << QStringLiteral("topicTree") << 3;
    QTest::newRow("show setup, minutes") << showSetup << QStringLiteral("minutesEdit") << 3;
    QTest::newRow("autostart") << autostart << QStringLiteral("autostartCheck") << 5;
}

void HelpDialogTest::f1InEachDialogOpensItsPage()
{
    QFETCH(DialogMaker, make);
    QFETCH(QString, focus);
    QFETCH(int, context);
    FakeMessagePrompter messages;
    FakeHelpOpener help;
    // Built after the fakes it is given, and so destroyed before them.
    const std::unique_ptr<CHelpDialog> pDialog = make(messages, help);
    auto* pControl = pDialog->findChild<QWidget*>(focus);
    QVERIFY(pControl != nullptr);
    QTest::keyClick(pControl, Qt::Key_F1);
    QCOMPARE(help.Requests(), QList<int>{context});
}

QTEST_MAIN(HelpDialogTest)
#include "help_dialog_test.moc"
