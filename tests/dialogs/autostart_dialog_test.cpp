/*
 * Checks a dialog that edits two linked settings, starting automatically and starting minimized.
 * It receives both as integers, shows them in check boxes, and on OK writes the boxes back to
 * m_bAutostart and m_bStartMinimized, while Cancel leaves those members as they were given. The
 * second box can be used only while the first is ticked, yet keeps its own tick when disabled.
 * Modal tests queue their clicks before DoModal and read the members once it has returned.
 */
#include "dialogs/autostart_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

struct Autostart {
    Autostart(std::int32_t bAutostart, std::int32_t bStartMinimized)
        : dialog(nullptr, bAutostart, bStartMinimized, nullptr)
    {
    }

    // Has to stay first: the pointers below are initialised in declaration order by searching this
    // dialog, which also owns the widgets they point to.
    CAutostartDlg dialog;
    QCheckBox* pAutostart = dialog.findChild<QCheckBox*>(QStringLiteral("autostartCheck"));
    QCheckBox* pMinimized = dialog.findChild<QCheckBox*>(QStringLiteral("minimizedCheck"));
    QPushButton* pOk = dialog.findChild<QPushButton*>(QStringLiteral("okButton"));
    QPushButton* pCancel = dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"));
};

} // namespace

class AutostartDialogTest : public QObject {
    Q_OBJECT

private slots:
    void openingShowsTheCopies_data();
    void openingShowsTheCopies();
    void hiddenStartIsOfferedOnlyWithAutostart();
    void okTakesBothBoxes_data();
    void okTakesBothBoxes();
    void cancelAfterClicksKeepsTheCopies();
    void focusStartsOnOkAndTabsInOrder();
};

void AutostartDialogTest::openingShowsTheCopies_data()
{
    QTest::addColumn<std::int32_t>("autostart");
    QTest::addColumn<std::int32_t>("minimized");
    // The stored tick is shown although the box is disabled, so the user can see what would apply
    // once autostart is on.
    QTest::newRow("off, hidden stored") << 0 << 1;
    QTest::newRow("off") << 0 << 0;
    QTest::newRow("on") << 1 << 0;
    QTest::newRow("on, hidden") << 1 << 1;
}

void AutostartDialogTest::openingShowsTheCopies()
{
    QFETCH(std::int32_t, autostart);
    QFETCH(std::int32_t, minimized);
    Autostart a(autostart, minimized);
    QCOMPARE(a.pAutostart->isChecked(), autostart != 0);
    QCOMPARE(a.pMinimized->isChecked(), minimized != 0);
    QCOMPARE(a.pMinimized->isEnabled(), autostart != 0);
    QCOMPARE(a.dialog.windowTitle(), QStringLiteral("Настройка автозагрузки"));
}

void AutostartDialogTest::hiddenStartIsOfferedOnlyWithAutostart()
{
    Autostart a(1, 1);
    // Clearing autostart only disables the other box. Its tick is neither removed now nor reset
    // when autostart is ticked again.
    a.pAutostart->click();
    QVERIFY(!a.pMinimized->isEnabled());
    QVERIFY(a.pMinimized->isChecked());
    a.pAutostart->click();
    QVERIFY(a.pMinimized->isEnabled());
    QVERIFY(a.pMinimized->isChecked());
}

void AutostartDialogTest::okTakesBothBoxes_data()
{
    QTest::addColumn<std::int32_t>("autostart");
    QTest::addColumn<std::int32_t>("minimized");
    QTest::addColumn<bool>("clickAutostart");
    QTest::addColumn<bool>("clickMinimized"); // after the autostart box
    QTest::addColumn<std::int32_t>("autostartAfter");
    QTest::addColumn<std::int32_t>("minimizedAfter");
    // OK reads the disabled box too, so the minimized value stays 1 while autostart becomes 0.
    QTest::newRow("autostart cleared, hidden kept") << 1 << 1 << true << false << 0 << 1;
    // Works only in this order: click does nothing on a disabled box, and the first click is what
    // enables the second box.
    QTest::newRow("both ticked") << 0 << 0 << true << true << 1 << 1;
    QTest::newRow("hidden cleared") << 1 << 1 << false << true << 1 << 0;
    QTest::newRow("untouched") << 1 << 0 << false << false << 1 << 0;
}

void AutostartDialogTest::okTakesBothBoxes()
{
    QFETCH(std::int32_t, autostart);
    QFETCH(std::int32_t, minimized);
    QFETCH(bool, clickAutostart);
    QFETCH(bool, clickMinimized);
    QFETCH(std::int32_t, autostartAfter);
    QFETCH(std::int32_t, minimizedAfter);
    Autostart a(autostart, minimized);
    QTimer::singleShot(0, &a.dialog, [&a, clickAutostart, clickMinimized] {
        if (clickAutostart) {
            a.pAutostart->click();
        }
        if (clickMinimized) {
            a.pMinimized->click();
        }
        a.pOk->click();
    });
    QCOMPARE(a.dialog.DoModal(), 1);
    QCOMPARE(a.dialog.m_bAutostart, autostartAfter);
    QCOMPARE(a.dialog.m_bStartMinimized, minimizedAfter);
}

void AutostartDialogTest::cancelAfterClicksKeepsTheCopies()
{
    Autostart a(1, 0);
    QTimer::singleShot(0, &a.dialog, [&a] {
        // Minimized goes first, as clearing autostart would disable it and its click would be
        // lost. When Cancel is pressed the boxes show autostart 0 and minimized 1, the opposite of
        // the values given, so copying either one would be noticed.
        a.pMinimized->click();
        a.pAutostart->click();
        a.pCancel->click();
    });
    QCOMPARE(a.dialog.DoModal(), 2);
    QCOMPARE(a.dialog.m_bAutostart, 1);
    QCOMPARE(a.dialog.m_bStartMinimized, 0);
}

void AutostartDialogTest::focusStartsOnOkAndTabsInOrder()
{
    // Autostart is on to keep the minimized box enabled. Tab skips disabled widgets, and the cycle
    // would lose a stop.
    Autostart a(1, 0);
    a.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&a.dialog));
    QCOMPARE(QApplication::focusWidget(), a.pOk);
    const QList<QWidget*> expected{a.pCancel, a.pAutostart, a.pMinimized, a.pOk};
    QList<QWidget*> visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget());
    }
    QCOMPARE(visited, expected);
}

QTEST_MAIN(AutostartDialogTest)
#include "autostart_dialog_test.moc"
