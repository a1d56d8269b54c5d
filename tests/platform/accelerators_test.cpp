/*
 * Sends key presses to windows that have accelerators installed and counts how often the copy
 * handler in the command table runs. The Window fixture builds a widget with a line edit, ties it
 * to the test's table and shows it. Each test registers its command first, then waits for the
 * window to become active before sending keys, as focus and shortcuts depend on the active window.
 */
#include "platform/accelerators.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "app/command_ids.h"
#include "platform/command_table.h"

class AcceleratorsTest : public QObject {
    Q_OBJECT

private slots:
    void ctrlCIssuesCopyWhereverTheFocusIs();
    void aDisabledCopyIsDropped();
    void aToolWindowOfTheWindowCopiesOnce();
};

namespace {

struct Window {
    Window(CommandTable& commands)
    {
        auto* layout = new QVBoxLayout(&widget);
        edit = new QLineEdit(&widget);
        layout->addWidget(edit);
        InstallAccelerators(&widget, commands);
        widget.show();
        widget.activateWindow();
    }
    QWidget widget;
    // Owned by widget as its child, so it must not be deleted separately.
    QLineEdit* edit;
};

} // namespace

void AcceleratorsTest::ctrlCIssuesCopyWhereverTheFocusIs()
{
    CommandTable commands;
    int copies = 0;
    commands.Register(ID_COPY_VERSE, [&copies] { ++copies; });
    Window window(commands);
    QVERIFY(QTest::qWaitForWindowActive(&window.widget));

    QTest::keyClick(&window.widget, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(copies, 1);
    window.edit->setFocus();
    // A line edit has a Ctrl+C of its own, so the count reaches 2 only if the accelerator gets the
    // key ahead of it.
    QTest::keyClick(window.edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(copies, 2);
    QTest::keyClick(&window.widget, Qt::Key_C);
    QCOMPARE(copies, 2);
}

void AcceleratorsTest::aDisabledCopyIsDropped()
{
    CommandTable commands;
    int copies = 0;
    commands.Register(
        ID_COPY_VERSE, [&copies] { ++copies; },
        [] {
            return CommandState{false, false};
        });
    Window window(commands);
    QVERIFY(QTest::qWaitForWindowActive(&window.widget));
    QTest::keyClick(&window.widget, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(copies, 0);
}

void AcceleratorsTest::aToolWindowOfTheWindowCopiesOnce()
{
    CommandTable commands;
    int copies = 0;
    commands.Register(ID_COPY_VERSE, [&copies] { ++copies; });
    Window owner(commands);
    // Declared after its parent and so destroyed before it; in the other order the owner would
    // delete a child that lives on the stack.
    QWidget tool(&owner.widget, Qt::Tool);
    auto* edit = new QLineEdit(&tool);
    // Both windows now have accelerators on the same table; a count of 2 would mean one key press
    // had been handled for each.
    InstallAccelerators(&tool, commands);
    tool.show();
    tool.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&tool));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(copies, 1);
}

QTEST_MAIN(AcceleratorsTest)
#include "accelerators_test.moc"
