/*
 * Tests how a command table runs handlers, works out command states and passes them on to bound
 * actions. An update rule gives a command's state; a pass evaluates the rules, stores the results
 * for State and emits stateChanged for those that differ. Passes run from the event loop after a
 * request, or at once through UpdateNow. The tests therefore change a flag that the rule reads,
 * let a pass happen or hold it back, and compare the stored state with what Execute does.
 */
#include "platform/command_table.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace {

constexpr int kCommand = 32779;
constexpr int kOther = 32778;

// Lets the event loop run until it is idle, so that a requested pass has happened.
void RunPendingPass()
{
    // More than one round, because work done in one round may post events for the next.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

} // namespace

class CommandTableTest : public QObject {
    Q_OBJECT

private slots:
    void executeRunsOnlyWhatTheRuleEnablesNow_data();
    void executeRunsOnlyWhatTheRuleEnablesNow();
    void requestsShareOnePass_data();
    void requestsShareOnePass();
    void passReportsOnlyChangedStates();
    void boundActionsFollowTheCommand();
    void checkableActionShowsOnlyWhatTheRuleSays();
    void userInputRequestsAPass_data();
    void userInputRequestsAPass();
};

void CommandTableTest::executeRunsOnlyWhatTheRuleEnablesNow_data()
{
    QTest::addColumn<bool>("bRegistered");
    QTest::addColumn<bool>("bHasRule");
    QTest::addColumn<bool>("bEnabledAtPass");
    QTest::addColumn<bool>("bEnabledNow");
    QTest::addColumn<bool>("bRuns");

    QTest::newRow("no rule") << true << false << true << true << true;
    QTest::newRow("enabled") << true << true << true << true << true;
    QTest::newRow("disabled") << true << true << false << false << false;
    QTest::newRow("disabled since the last pass") << true << true << true << false << false;
    QTest::newRow("enabled since the last pass") << true << true << false << true << true;
    QTest::newRow("unknown command") << false << false << false << false << false;
}

void CommandTableTest::executeRunsOnlyWhatTheRuleEnablesNow()
{
    QFETCH(bool, bRegistered);
    QFETCH(bool, bHasRule);
    QFETCH(bool, bEnabledAtPass);
    QFETCH(bool, bEnabledNow);
    QFETCH(bool, bRuns);

    CommandTable table;
    int nRuns = 0;
    bool bEnabled = bEnabledAtPass;
    // Stays empty in the "no rule" row and is registered that way; such a command counts as
    // enabled.
    CommandTable::UpdateRule rule;
    if (bHasRule) {
        rule = [&bEnabled] { return CommandState{bEnabled, false}; };
    }
    if (bRegistered) {
        table.Register(
            kCommand, [&nRuns] { ++nRuns; }, rule);
    }
    // Runs the pass without the event loop, so the stored state reflects bEnabledAtPass. An
    // unregistered command reports itself as disabled.
    table.UpdateNow();
    QCOMPARE(table.State(kCommand).enabled, bEnabledAtPass);

    // No pass follows this change, so the stored state is now out of date and Execute has to ask
    // the rule itself. In the row "disabled since the last pass" State said true, yet Execute
    // returns false and nRuns stays 0.
    bEnabled = bEnabledNow;
    QCOMPARE(table.Execute(kCommand), bRuns);
    QCOMPARE(table.Execute(kCommand), bRuns);
    QCOMPARE(nRuns, bRuns ? 2 : 0);
}

void CommandTableTest::requestsShareOnePass_data()
{
    QTest::addColumn<int>("nRequests");
    QTest::newRow("one") << 1;
    QTest::newRow("many") << 50;
}

void CommandTableTest::requestsShareOnePass()
{
    QFETCH(int, nRequests);

    CommandTable table;
    int nEvaluations = 0;
    table.Register(
        kCommand, [] {},
        [&nEvaluations] {
            ++nEvaluations;
            return CommandState{};
        });
    // Runs off any pass left over from registering, so that the count below starts from an idle
    // table.
    RunPendingPass();
    nEvaluations = 0;

    for (int i = 0; i < nRequests; ++i) {
        table.RequestUpdate();
    }
    // Requests only queue work: after 50 of them the rule has not run yet, and the pass that
    // follows runs it once.
    QCOMPARE(nEvaluations, 0);
    RunPendingPass();
    QCOMPARE(nEvaluations, 1);

    // Idle: nothing evaluates again until someone asks.
    QTest::qWait(50);
    QCOMPARE(nEvaluations, 1);
    table.RequestUpdate();
    RunPendingPass();
    QCOMPARE(nEvaluations, 2);
}

void CommandTableTest::passReportsOnlyChangedStates()
{
    CommandTable table;
    bool bChecked = false;
    table.Register(
        kCommand, [&bChecked] { bChecked = !bChecked; },
        [&bChecked] {
            return CommandState{true, bChecked};
        });
    // A second command whose state stays the same; a signal for it would raise the count above 1.
    table.Register(kOther, [] {});
    RunPendingPass();

    QSignalSpy spy(&table, &CommandTable::stateChanged);
    QVERIFY(table.Execute(kCommand));
    // The handler has already flipped bChecked, but State keeps the old value until the pass.
    QVERIFY(!table.State(kCommand).checked);
    RunPendingPass();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), kCommand);
    QVERIFY(table.State(kCommand).checked);
    QVERIFY(table.State(kCommand).enabled);

    // This pass evaluates the rule again and gets the same state, so the signal count stays at 1.
    table.RequestUpdate();
    RunPendingPass();
    QCOMPARE(spy.count(), 1);
}

void CommandTableTest::boundActionsFollowTheCommand()
{
    CommandTable table;
    int nRuns = 0;
    // Both values are the opposite of a new QAction's, which is enabled and unchecked, so the
    // checks below fail if binding leaves an action untouched.
    CommandState state{false, true};
    table.Register(
        kCommand, [&nRuns] { ++nRuns; }, [&state] { return state; });
    QAction button;
    QAction menuItem;
    button.setCheckable(true);
    menuItem.setCheckable(true);
    table.Bind(kCommand, &button);
    RunPendingPass();
    // Bound after the pass, with none to follow before the checks, so Bind itself has to apply the
    // current state. The button, bound earlier, may get its state from the pass.
    table.Bind(kCommand, &menuItem);
    for (const QAction* pAction : {&button, &menuItem}) {
        QVERIFY(!pAction->isEnabled());
        QVERIFY(pAction->isChecked());
    }

    state = {true, false};
    table.RequestUpdate();
    RunPendingPass();
    for (const QAction* pAction : {&button, &menuItem}) {
        QVERIFY(pAction->isEnabled());
        QVERIFY(!pAction->isChecked());
    }

    button.trigger();
    menuItem.trigger();
    QCOMPARE(nRuns, 2);

    // The action still looks enabled, but the rule has changed its mind.
    state = {false, false};
    button.trigger();
    QCOMPARE(nRuns, 2);
    // The test requests no update here; the refused trigger alone must have led to the pass that
    // disables the button.
    RunPendingPass();
    QVERIFY(!button.isEnabled());
}

void CommandTableTest::checkableActionShowsOnlyWhatTheRuleSays()
{
    CommandTable table;
    bool bPressed = false;
    bool bHandlerToggles = false;
    // While bHandlerToggles is false the handler leaves bPressed alone, like a command that was
    // run but changed nothing.
    table.Register(
        kCommand, [&] { bPressed = bHandlerToggles ? !bPressed : bPressed; },
        [&bPressed] {
            return CommandState{true, bPressed};
        });
    QAction action;
    action.setCheckable(true);
    table.Bind(kCommand, &action);
    RunPendingPass();

    // Qt flips the check mark of a checkable action before the handler runs. The rule still says
    // unchecked, the same as before, so the mark has to be put back even though the command's
    // state did not change.
    action.trigger();
    RunPendingPass();
    QVERIFY(!action.isChecked());

    bHandlerToggles = true;
    action.trigger();
    RunPendingPass();
    QVERIFY(action.isChecked());
}

void CommandTableTest::userInputRequestsAPass_data()
{
    QTest::addColumn<bool>("bKey");
    QTest::newRow("key") << true;
    QTest::newRow("mouse button") << false;
}

void CommandTableTest::userInputRequestsAPass()
{
    QFETCH(bool, bKey);

    CommandTable table;
    table.UpdateOnUserInput();
    int nEvaluations = 0;
    table.Register(
        kCommand, [] {},
        [&nEvaluations] {
            ++nEvaluations;
            return CommandState{};
        });
    QWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    RunPendingPass();
    // Lets events from showing the widget settle, so that the passes they cause are not taken for
    // the result of the input.
    QTest::qWait(20);
    nEvaluations = 0;

    if (bKey) {
        QTest::keyClick(&widget, Qt::Key_Right);
    } else {
        QTest::mouseClick(&widget, Qt::LeftButton);
    }
    RunPendingPass();
    // No exact count, since a click is a press and a release, and each may bring a pass of its
    // own.
    QVERIFY(nEvaluations >= 1);
}

QTEST_MAIN(CommandTableTest)
#include "command_table_test.moc"
