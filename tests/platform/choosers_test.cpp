/*
 * Answers the modal dialogs of QtChoosers from inside their own event loops. A chooser call blocks
 * until its dialog closes, so each test queues its answer with WhenOpen first and calls the
 * chooser afterwards. The answer then sets a value and accepts, or rejects, and the test checks
 * what the chooser returns.
 */
#include "platform/choosers.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Once the chooser's own dialog is up, lets `answer` act on it; `answer` ends
// the dialog before it checks anything, so that a failed check cannot leave it open.
template <typename Dialog> void WhenOpen(std::function<void(Dialog&)> answer)
{
    // The zero timer fires when an event loop next runs, which is the dialog's. The answer is
    // captured by copy because WhenOpen has returned by then.
    QTimer::singleShot(0, qApp, [answer] {
        QWidget* pModal = QApplication::activeModalWidget();
        auto* pDialog = qobject_cast<Dialog*>(pModal);
        if (pDialog == nullptr) {
            if (pModal != nullptr) {
                // Closing an unexpected dialog lets the blocked chooser call return; QFAIL leaves
                // only this lambda and would not end the dialog's loop.
                pModal->close();
            }
            QFAIL("the expected dialog did not open");
        }
        answer(*pDialog);
    });
}

} // namespace

class ChoosersTest : public QObject {
    Q_OBJECT

private slots:
    void fontComesWithoutEffects();
    void cancelledChoosersAnswerNothing();
    void colourDialogStartsFromTheGivenColour();
};

void ChoosersTest::fontComesWithoutEffects()
{
    QFont picked(QStringLiteral("DejaVu Serif"));
    picked.setPointSize(14);
    picked.setItalic(true);
    picked.setUnderline(true);
    picked.setStrikeOut(true);
    WhenOpen<QFontDialog>([picked](QFontDialog& dialog) {
        dialog.setCurrentFont(picked);
        dialog.accept();
    });
    QtChoosers choosers;
    // Starts from another family than the picked one, so the family checked below can only have
    // come from the dialog.
    const std::optional<QFont> font = choosers.ChooseFont(nullptr, QFont(QStringLiteral("DejaVu Sans")));
    QVERIFY(font.has_value());
    QCOMPARE(font->family(), QStringLiteral("DejaVu Serif"));
    QVERIFY(font->italic());
    QVERIFY(!font->underline());
    QVERIFY(!font->strikeOut());
}

void ChoosersTest::cancelledChoosersAnswerNothing()
{
    QtChoosers choosers;
    WhenOpen<QFontDialog>([](QFontDialog& dialog) { dialog.reject(); });
    QVERIFY(!choosers.ChooseFont(nullptr, QFont()).has_value());
    WhenOpen<QColorDialog>([](QColorDialog& dialog) { dialog.reject(); });
    QVERIFY(!choosers.ChooseColor(nullptr, Qt::red).has_value());
    WhenOpen<QFileDialog>([](QFileDialog& dialog) {
        dialog.reject();
        QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(dialog.nameFilters(), QStringList{QStringLiteral("Bitmap Files (*.bmp)")});
    });
    // A cancelled file dialog is reported as an empty string, where the font and colour choosers
    // give an empty optional.
    QVERIFY(choosers.ChooseOpenFile(nullptr, QStringLiteral("Bitmap Files (*.bmp)")).isEmpty());
}

void ChoosersTest::colourDialogStartsFromTheGivenColour()
{
    WhenOpen<QColorDialog>([](QColorDialog& dialog) {
        // Has to be read before the next line replaces it; the comparison waits until the dialog
        // is accepted, as a failed QCOMPARE returns at once.
        const QColor initial = dialog.currentColor();
        dialog.setCurrentColor(QColor(40, 50, 60));
        dialog.accept();
        QCOMPARE(initial, QColor(10, 20, 30));
    });
    QtChoosers choosers;
    QCOMPARE(choosers.ChooseColor(nullptr, QColor(10, 20, 30)), std::optional(QColor(40, 50, 60)));
}

QTEST_MAIN(ChoosersTest)
#include "choosers_test.moc"
