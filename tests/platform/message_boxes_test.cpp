/*
 * Opens the real message boxes through QtMessagePrompter, reads them while they are on screen, and
 * compares what was read with a table row. A modal box blocks its caller, so Capture starts a
 * timer beforehand and lets it read and close the box from inside the box's own event loop. The
 * same request then goes to FakeMessagePrompter, whose record must agree with the same row.
 */
#include "platform/fakes/fake_message_prompter.h"
#include "platform/message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

struct ShownBox {
    // Stays false if show() returns before a box was read. The test checks it first, so the
    // defaults below are not compared as if they came from a box.
    bool bSeen = false;
    QString strCaption;
    QString strText;
    Qt::TextFormat textFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget* pParent = nullptr;
    bool bModal = false;
};

// Reads the box that `show` opens, then closes it with OK.
ShownBox Capture(const std::function<void()>& show)
{
    ShownBox shown;
    QTimer watcher;
    watcher.setInterval(0);
    // A zero interval fires whenever the event loop has nothing else to do. Ticks that come before
    // the box is the active modal widget return and leave the timer running for another try.
    QObject::connect(&watcher, &QTimer::timeout, &watcher, [&] {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (pBox == nullptr) {
            return;
        }
        watcher.stop();
        shown = {true, pBox->windowTitle(), pBox->text(), pBox->textFormat(), pBox->icon(), pBox->standardButtons(),
            pBox->parentWidget(), pBox->isModal()};
        // Ends the box's modal loop, and with it the blocking call to show(). Everything needed is
        // copied before this, as the box may be gone afterwards.
        QTest::mouseClick(pBox->button(QMessageBox::Ok), Qt::LeftButton);
    });
    watcher.start();
    show();
    return shown;
}

} // namespace

class MessageBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void boxesLookAsTheProgramShowsThem_data();
    void boxesLookAsTheProgramShowsThem();
};

void MessageBoxesTest::boxesLookAsTheProgramShowsThem_data()
{
    QTest::addColumn<bool>("bSearch");
    QTest::addColumn<bool>("bOwned");
    QTest::addColumn<QString>("strCaption");
    QTest::addColumn<QString>("strText");

    // The test program's file is message_boxes_tests.
    QTest::newRow("program") << false << false << QStringLiteral("message_boxes_tests")
                             << QStringLiteral("Failed copy to clipboard!");
    // Under Qt::AutoText the <b> in the path could be taken for rich text, so the text must arrive
    // with its tags and the format must be PlainText.
    QTest::newRow("program, owned, markup-like path")
        << false << true << QStringLiteral("message_boxes_tests") << QStringLiteral("/home/<b>me</b>/skin.bmp");
    QTest::newRow("search") << true << true << QStringLiteral("Конец поиску !")
                            << QStringLiteral("Строфиков с \"люб\" больше нет.");
}

void MessageBoxesTest::boxesLookAsTheProgramShowsThem()
{
    QFETCH(bool, bSearch);
    QFETCH(bool, bOwned);
    QFETCH(QString, strCaption);
    QFETCH(QString, strText);

    QWidget owner;
    QWidget* pOwner = bOwned ? &owner : nullptr;
    QtMessagePrompter prompter;
    const ShownBox shown = Capture([&] {
        if (bSearch) {
            prompter.ShowSearchMessage(pOwner, strText);
        } else {
            prompter.ShowProgramMessage(pOwner, strText);
        }
    });
    QVERIFY(shown.bSeen);
    QCOMPARE(shown.strCaption, strCaption);
    QCOMPARE(shown.strText, strText);
    QCOMPARE(shown.textFormat, Qt::PlainText);
    QCOMPARE(shown.icon, QMessageBox::Warning);
    QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(shown.pParent, pOwner);
    QVERIFY(shown.bModal);

    // Window tests rely on the recorder telling the same story.
    FakeMessagePrompter fake;
    if (bSearch) {
        fake.ShowSearchMessage(pOwner, strText);
    } else {
        fake.ShowProgramMessage(pOwner, strText);
    }
    // A mismatch leaves the test here, so first() below has an element to return.
    QCOMPARE(fake.Messages().size(), 1);
    const FakeMessagePrompter::Message& recorded = fake.Messages().first();
    QCOMPARE(recorded.kind, bSearch ? FakeMessagePrompter::Kind::Search : FakeMessagePrompter::Kind::Program);
    QCOMPARE(recorded.strCaption, strCaption);
    QCOMPARE(recorded.strText, strText);
    QCOMPARE(recorded.pOwner, pOwner);
}

// Widgets need a QApplication, which this main creates.
QTEST_MAIN(MessageBoxesTest)
#include "message_boxes_test.moc"
