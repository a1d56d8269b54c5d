/*
 * Drives the about dialog through its real widgets and checks layout, preface, links, help, tab
 * order and the value it closes with. Each test builds a Fixture, which gives the dialog a fake
 * help opener and two callbacks that record URLs and beeps in a Desktop, so no browser or mail
 * program starts. The test then finds widgets by object name, sends them mouse or key events and
 * compares what the fakes recorded. The modal test has to queue its closing action before it calls
 * DoModal, which blocks.
 */
#include "dialogs/about_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTimer>

#include <array>

#include "core/cp1251.h"
#include "core/verse_store.h"
#include "platform/fakes/fake_help_opener.h"

namespace {

// Stands in for the desktop: records what would be opened and answers as told.
struct Desktop {
    QList<QUrl> opened;
    // Handed back to the dialog as the outcome of an open request; false provokes the beep.
    bool bSucceeds = true;
    int nBeeps = 0;
};

// One dialog over a fake help and a fake desktop.
struct Fixture {
    Fixture()
        : dialog(
            nullptr, &help,
            [this](const QUrl& url) {
                desktop.opened.append(url);
                return desktop.bSucceeds;
            },
            [this] { ++desktop.nBeeps; })
    {
    }

    // findChild matches type and object name together and gives null when either differs, so
    // renaming a widget in the dialog breaks the tests that look it up here.
    QTextEdit* Preface() const { return dialog.findChild<QTextEdit*>(QStringLiteral("preface")); }
    QPushButton* Button(const char* name) const { return dialog.findChild<QPushButton*>(QString::fromLatin1(name)); }

    // Members are built in this order and destroyed in reverse. The dialog is given a pointer to
    // help and callbacks that write to desktop, so both must be declared before it to outlive it.
    FakeHelpOpener help;
    Desktop desktop;
    CAboutDlg dialog;
};

// Reads the preface straight from the verse store, so the dialog is compared with the source of
// its text and not with a second copy kept in the test.
QString CollectionPreface()
{
    // Zero-filled because the conversion below gets only a pointer and needs a terminator to find
    // the end of the text.
    std::array<char, 800> buffer{};
    LoadVerseText(PrefaceStringId, buffer.data(), static_cast<int>(buffer.size()));
    return QString::fromStdString(cp1251::ToUtf8(buffer.data()));
}

} // namespace

// Qt Test runs each private slot as a test. A slot with the same name plus _data runs first and
// supplies the rows, and the test is then repeated for each row.
class AboutDialogTest : public QObject {
    Q_OBJECT

private slots:
    void laidOutWholeAtAFixedSizeInTheScreensMiddle();
    void prefaceIsTheCollectionsAndReadOnly();
    void linksOpenTheirTargets_data();
    void linksOpenTheirTargets();
    void helpOpensTheContentsPage_data();
    void helpOpensTheContentsPage();
    void focusStartsOnOkAndTabsThroughThePreface();
    void everyCloseAnswersTwo_data();
    void everyCloseAnswersTwo();
};

void AboutDialogTest::laidOutWholeAtAFixedSizeInTheScreensMiddle()
{
    Fixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    QCOMPARE(f.dialog.windowTitle(), QStringLiteral("Кто есть кто ?"));
    // Equal minimum and maximum sizes leave nothing to resize.
    QCOMPARE(f.dialog.minimumSize(), f.dialog.maximumSize());
    QVERIFY(f.dialog.screen() != nullptr);
    // Centred before it was shown, while the window frame was not known yet: the frame may shift it by a few pixels.
    const QPoint offCentre = f.dialog.frameGeometry().center() - f.dialog.screen()->geometry().center();
    QVERIFY2(qAbs(offCentre.x()) <= 4 && qAbs(offCentre.y()) <= 4,
        qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));

    bool bPictureSeen = false;
    // A widget smaller than its size hint would cut off its text, for instance after a caption
    // gets longer. The text is printed on failure to tell which one it was.
    for (const QLabel* label : f.dialog.findChildren<QLabel*>()) {
        QVERIFY2(label->width() >= label->sizeHint().width() && label->height() >= label->sizeHint().height(),
            qPrintable(label->text()));
        // The picture is recognised by its size alone. contentsRect leaves out the frame, so the
        // equality shows that the frame lies around the picture and covers none of it.
        if (!label->pixmap().isNull() && label->pixmap().size() == QSize(115, 180)) {
            bPictureSeen = true;
            QCOMPARE(label->contentsRect().size(), QSize(115, 180));
            QVERIFY(label->frameWidth() > 0);
        }
    }
    // Without this check, a dialog with no picture would skip the comparisons in the loop and
    // still pass.
    QVERIFY(bPictureSeen);
    for (const QPushButton* button : f.dialog.findChildren<QPushButton*>()) {
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
    }
}

void AboutDialogTest::prefaceIsTheCollectionsAndReadOnly()
{
    Fixture f;
    QTextEdit* preface = f.Preface();
    QVERIFY(preface != nullptr);
    QString expected = CollectionPreface();
    // Six line breaks make seven paragraphs, the block count checked below. They are shortened to
    // a single line feed because that is how toPlainText separates blocks.
    QCOMPARE(expected.count(QStringLiteral("\r\n")), 6);
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(preface->toPlainText(), expected);
    QCOMPARE(preface->document()->blockCount(), 7);
    // The indent is part of the text. It would vanish if the preface were set as HTML, where runs
    // of blanks collapse.
    QVERIFY(preface->document()->firstBlock().text().startsWith(QStringLiteral("  ")));
    QCOMPARE(preface->document()->rootFrame()->frameFormat().leftMargin(), 5.0);
    QCOMPARE(preface->focusPolicy() & Qt::TabFocus, Qt::TabFocus);

    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    preface->setFocus();
    QTest::keyClick(preface, Qt::Key_X);
    // The Cyrillic letter travels as the event's text, with no key code of its own, so input from
    // a national keyboard layout is covered besides the Latin key above.
    QTest::sendKeyEvent(QTest::Click, preface, Qt::Key_unknown, QStringLiteral("ж"), Qt::NoModifier);
    QTest::keyClick(preface, Qt::Key_Delete);
    QTest::keyClick(preface, Qt::Key_Backspace);
    QTest::keyClick(preface, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(preface->isReadOnly());
    QCOMPARE(preface->toPlainText(), expected);
}

void AboutDialogTest::linksOpenTheirTargets_data()
{
    QTest::addColumn<bool>("mail");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("web link: its own text")
        << false << QStringLiteral("https://strofiki.example.org/") << QByteArray("https://strofiki.example.org/");
    // The subject is compared in its percent-encoded UTF-8 form, two escaped bytes for each
    // Cyrillic letter, so a raw or doubly encoded subject fails.
    QTest::newRow("mail link: mailto with the subject encoded")
        << true << QStringLiteral(STROFIKI_CONTACT_MAIL)
        << QByteArray("mailto:" STROFIKI_CONTACT_MAIL "?subject=%D0%A1%D1%82%D1%80%D0%BE%D1%84%D0%B8%D0%BA%D0%B8");
}

void AboutDialogTest::linksOpenTheirTargets()
{
    QFETCH(bool, mail);
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    Fixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    CStaticLink* link = mail ? f.dialog.MailLink() : f.dialog.WebLink();
    QCOMPARE(link->text(), text);

    // A desktop that cannot open it: a beep, and the next click still tries.
    f.desktop.bSucceeds = false;
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(f.desktop.nBeeps, 1);
    f.desktop.bSucceeds = true;
    QTest::mouseClick(link, Qt::LeftButton);
    // Both clicks are listed because the callback records the URL before it answers. The beep
    // count stays at 1, since the second click succeeded.
    QCOMPARE(f.desktop.opened.size(), 2);
    QCOMPARE(f.desktop.opened.at(0).toEncoded(), expected);
    QCOMPARE(f.desktop.opened.at(1).toEncoded(), expected);
    QCOMPARE(f.desktop.nBeeps, 1);
    QVERIFY(f.help.Requests().isEmpty());
}

void AboutDialogTest::helpOpensTheContentsPage_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    // F1 is tried from three places, but Enter and Space only on the help button: on OK or in the
    // preface Enter closes the dialog, as everyCloseAnswersTwo shows.
    QTest::newRow("F1 on OK") << QStringLiteral("okButton") << int{Qt::Key_F1};
    QTest::newRow("F1 in the preface") << QStringLiteral("preface") << int{Qt::Key_F1};
    QTest::newRow("F1 on the help button") << QStringLiteral("helpButton") << int{Qt::Key_F1};
    QTest::newRow("Enter on the help button") << QStringLiteral("helpButton") << int{Qt::Key_Return};
    QTest::newRow("Space on the help button") << QStringLiteral("helpButton") << int{Qt::Key_Space};
}

void AboutDialogTest::helpOpensTheContentsPage()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    Fixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    QWidget* target = f.dialog.findChild<QWidget*>(focus);
    QVERIFY(target != nullptr);
    target->setFocus();
    QTest::keyClick(target, static_cast<Qt::Key>(key));
    // The list must hold exactly one request, so a key handled by both the button and the dialog
    // would fail here.
    QCOMPARE(f.help.Requests(), QList<int>{FakeHelpOpener::kContents});
    QVERIFY(f.dialog.isVisible());
    QVERIFY(f.desktop.opened.isEmpty());
}

void AboutDialogTest::focusStartsOnOkAndTabsThroughThePreface()
{
    Fixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    // OK stands at both ends, so three Tab presses must go once round the cycle. The two links are
    // not stops in it.
    const QList<QWidget*> expected{f.Button("okButton"), f.Preface(), f.Button("helpButton"), f.Button("okButton")};
    QList<QWidget*> seen{QApplication::focusWidget()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen.append(QApplication::focusWidget());
    }
    QCOMPARE(seen, expected);
}

void AboutDialogTest::everyCloseAnswersTwo_data()
{
    QTest::addColumn<QString>("way");
    for (const char* way : {"OK clicked", "Enter on OK", "Space on OK", "Enter in the preface", "Esc", "close box"}) {
        QTest::newRow(way) << QString::fromLatin1(way);
    }
}

void AboutDialogTest::everyCloseAnswersTwo()
{
    QFETCH(QString, way);
    Fixture f;
    QPushButton* btnOk = f.Button("okButton");
    QTextEdit* preface = f.Preface();
    // DoModal blocks in its own event loop, so the action is queued first and runs once that loop
    // turns. The locals captured by reference still exist then, as this function is waiting in
    // DoModal.
    QTimer::singleShot(0, &f.dialog, [&] {
        if (way == QStringLiteral("OK clicked")) {
            QTest::mouseClick(btnOk, Qt::LeftButton);
        } else if (way == QStringLiteral("Enter on OK")) {
            QTest::keyClick(btnOk, Qt::Key_Return);
        } else if (way == QStringLiteral("Space on OK")) {
            QTest::keyClick(btnOk, Qt::Key_Space);
        } else if (way == QStringLiteral("Enter in the preface")) {
            preface->setFocus();
            // Sent to the preface and not to OK, to show that the text field does not swallow
            // Enter.
            QTest::keyClick(preface, Qt::Key_Return);
        } else if (way == QStringLiteral("Esc")) {
            QTest::keyClick(&f.dialog, Qt::Key_Escape);
        } else {
            f.dialog.close();
        }
        // Should the way not close it, the dialog ends as accepted and the comparison fails.
        if (f.dialog.isVisible()) {
            f.dialog.accept();
        }
    });
    // OK answers 2 just as Esc and the close box do, so the result does not tell a caller which
    // way was used.
    QCOMPARE(f.dialog.DoModal(), 2);
    QVERIFY(f.help.Requests().isEmpty());
}

QTEST_MAIN(AboutDialogTest)
#include "about_dialog_test.moc"
