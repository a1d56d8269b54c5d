/*
 * Drives a CSkinDlg wired to a CSkinToolBar, with fakes in place of the file chooser, the message
 * prompts and the help opener. Each test builds a dialog with MakeDialog, queues the chooser's
 * answer or types into the path field, clicks buttons by name, then compares what the dialog
 * holds, what the preview shows and what the bar took. The bar's GetSkinPath tells what was really
 * applied, while the dialog's SkinPath tells what was only chosen. Skin files are written into a
 * temporary folder that is new for every test run.
 */
#include "dialogs/skin_dialog.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <memory>

#include "focus_chain.h"
#include "platform/command_table.h"
#include "platform/fakes/fake_choosers.h"
#include "platform/fakes/fake_help_opener.h"
#include "platform/fakes/fake_message_prompter.h"
#include "tool_window/skin_tool_bar.h"

namespace {

// Does double duty: the size of the skin files written here and the size expected of the preview
// pixmap while the built-in strip is shown. A file's preview is stretched to the label instead, so
// the pixmap size tells the two apart.
const QSize kBuiltInSize(198, 44);

// Says "Cannot load the file %1 as a skin". The dialog and the bar are both expected to use this
// text, so the tests tell the reporter by the message's owner.
QString SkinMessage(const QString& strPath)
{
    return QStringLiteral("Не могу загрузить файл %1 в качестве скина").arg(strPath);
}

// Types Latin and Cyrillic alike, one character at a time.
void Type(QWidget* pWidget, const QString& strText)
{
    // The key code carries no meaning here; the line edit inserts the text of the event. An empty
    // string sends nothing, which the data rows without typed text rely on.
    for (const QChar ch : strText) {
        QTest::sendKeyEvent(QTest::Click, pWidget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

} // namespace

// QTest calls initTestCase once, then init, the test and cleanup for every data row, so rows share
// no dialog, bar or files. A slot ending in _data supplies the rows of the test it is named after.
class SkinDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void choiceIsHeldRelativeToTheProgramFolder_data();
    void choiceIsHeldRelativeToTheProgramFolder();
    void openingWithTheBuiltInStrip();
    void openingWithAStoredPath_data();
    void openingWithAStoredPath();
    void failedChoiceKeepsThePreviousOne_data();
    void failedChoiceKeepsThePreviousOne();
    void builtInButtonEnablesApplyOnlyForAChange_data();
    void builtInButtonEnablesApplyOnlyForAChange();
    void typedPathIsAppliedAsTyped();
    void cancelKeepsWhatApplyGave();
    void f1OpensContext6();

private:
    // A 198 x 44 skin bitmap at `strRelative` under the test's root folder.
    QString WriteSkin(const QString& strRelative, QRgb colour = qRgb(10, 120, 200));
    QString WriteBytes(const QString& strRelative, const QByteArray& data);
    std::unique_ptr<CSkinDlg> MakeDialog(const QString& strSkinPath);
    // Looks the child up by object name, so the names used in the tests must match those the
    // dialog sets. m_pDialog must be filled first, and a wrong name gives a null pointer that the
    // callers use unchecked.
    QPushButton* Button(const char* name) const
    {
        return m_pDialog->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QLineEdit* PathEdit() const { return m_pDialog->findChild<QLineEdit*>(QStringLiteral("path")); }
    QLabel* Preview() const { return m_pDialog->findChild<QLabel*>(QStringLiteral("preview")); }
    int RunAndClose(const char* button);

    std::unique_ptr<QTemporaryDir> m_pRoot;
    QString m_strProgramDir;
    std::unique_ptr<CommandTable> m_pCommands;
    std::unique_ptr<FakeMessagePrompter> m_pMessages;
    std::unique_ptr<CSkinToolBar> m_pBar;
    std::unique_ptr<FakeChoosers> m_pChoosers;
    std::unique_ptr<CSkinDlg> m_pDialog;
    FakeHelpOpener m_help;
};

// Test mode points QStandardPaths at separate test locations, keeping the user's own settings
// folders out of the run.
void SkinDialogTest::initTestCase() { QStandardPaths::setTestModeEnabled(true); }

void SkinDialogTest::init()
{
    m_pRoot = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pRoot->isValid());
    m_strProgramDir = m_pRoot->filePath(QStringLiteral("strofiki"));
    QVERIFY(QDir().mkpath(m_strProgramDir));
    m_pCommands = std::make_unique<CommandTable>();
    m_pMessages = std::make_unique<FakeMessagePrompter>();
    m_pBar = std::make_unique<CSkinToolBar>(*m_pCommands, *m_pMessages, UiLanguage::English);
    m_pBar->CreateBar(nullptr);
    m_pChoosers = std::make_unique<FakeChoosers>();
    // m_help is a plain member that lives through the whole run, unlike the objects rebuilt above,
    // so earlier requests have to be dropped by hand.
    m_help.Clear();
}

void SkinDialogTest::cleanup()
{
    // Tears down in reverse order of use: the dialog was given the bar, the choosers and the
    // prompter, and the bar was given the prompter and the command table. The folder goes last,
    // once nothing can still be reading from it.
    m_pDialog.reset();
    m_pChoosers.reset();
    m_pBar.reset();
    m_pMessages.reset();
    m_pCommands.reset();
    m_pRoot.reset();
}

QString SkinDialogTest::WriteSkin(const QString& strRelative, QRgb colour)
{
    QImage image(kBuiltInSize, QImage::Format_RGB32);
    image.fill(colour);
    QString strPath = m_pRoot->filePath(strRelative);
    // The format is named outright, so the file is a bitmap whatever the case of its extension. A
    // failure only warns and the path is still returned; the test then fails at its own checks.
    if (!QDir().mkpath(QFileInfo(strPath).path()) || !image.save(strPath, "BMP")) {
        qWarning("cannot write a skin file");
    }
    return strPath;
}

// Writes raw bytes for files that must not load. Unlike WriteSkin it creates no folders, so the
// parent of the relative path must already exist.
QString SkinDialogTest::WriteBytes(const QString& strRelative, const QByteArray& data)
{
    QString strPath = m_pRoot->filePath(strRelative);
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        qWarning("cannot write a file");
    }
    return strPath;
}

std::unique_ptr<CSkinDlg> SkinDialogTest::MakeDialog(const QString& strSkinPath)
{
    // The caller has to store the result in m_pDialog before using Button, PathEdit, Preview or
    // RunAndClose, since they all read that member.
    return std::make_unique<CSkinDlg>(
        nullptr, *m_pBar, strSkinPath, *m_pChoosers, *m_pMessages, &m_help, m_strProgramDir);
}

int SkinDialogTest::RunAndClose(const char* button)
{
    // The click has to be queued before DoModal, which blocks until the dialog closes; the zero
    // timer fires once the modal loop runs. The result is 1 for "ok" and 2 for "cancel".
    QTimer::singleShot(0, m_pDialog.get(), [this, button] { Button(button)->click(); });
    return m_pDialog->DoModal();
}

void SkinDialogTest::choiceIsHeldRelativeToTheProgramFolder_data()
{
    QTest::addColumn<QString>("file"); // under the root; the program folder is "strofiki"
    QTest::addColumn<bool>("relative");
    QTest::newRow("in the folder") << QStringLiteral("strofiki/Skin.bmp") << true;
    QTest::newRow("nested") << QStringLiteral("strofiki/skins/Blue.BMP") << true;
    // Shares the leading characters "strofiki" with the program folder, so a prefix comparison
    // that ignores the separator would wrongly shorten it.
    QTest::newRow("sibling with a longer name") << QStringLiteral("strofiki2/skin.bmp") << false;
    QTest::newRow("folder named in other case") << QStringLiteral("Strofiki/skin.bmp") << false;
    QTest::newRow("elsewhere") << QStringLiteral("other/Skin.bmp") << false;
}

void SkinDialogTest::choiceIsHeldRelativeToTheProgramFolder()
{
    QFETCH(QString, file);
    QFETCH(bool, relative);
    const QString strFull = WriteSkin(file);
    // Cuts the nine characters of "strofiki/": "strofiki/skins/Blue.BMP" is held as
    // "skins/Blue.BMP". Files outside the folder keep their full path.
    const QString strHeld = relative ? file.mid(QStringLiteral("strofiki/").size()) : strFull;
    m_pDialog = MakeDialog(QString());
    m_pChoosers->QueueFile(strFull);
    Button("fromDisk")->click();

    QCOMPARE(m_pChoosers->FiltersOpened(), QStringList{QStringLiteral("Bitmap Files (*.bmp)")});
    QCOMPARE(m_pChoosers->LastOwner(), m_pDialog.get());
    QCOMPARE(m_pDialog->SkinPath(), strHeld);
    QCOMPARE(PathEdit()->text(), strHeld);
    QCOMPARE(m_pDialog->EditPath(), strHeld);
    QVERIFY(Button("apply")->isEnabled());
    QVERIFY(m_pMessages->Messages().isEmpty());
    // Stretched to the preview's outer size.
    QCOMPARE(Preview()->pixmap().size(), Preview()->size());
    // The skin is filled with one colour, so stretching cannot change it and any inner pixel would
    // serve.
    QCOMPARE(Preview()->pixmap().toImage().pixel(5, 5), qRgb(10, 120, 200));

    // LoadPreview itself holds the path the same way.
    QString strPath = strFull;
    // LoadPreview rewrites its argument in place, so strPath goes in as the full path and comes
    // out in the held form.
    QVERIFY(m_pDialog->LoadPreview(strPath));
    QCOMPARE(strPath, strHeld);
}

void SkinDialogTest::openingWithTheBuiltInStrip()
{
    // The bar shows a file skin, so that OK visibly switches back.
    QVERIFY(m_pBar->LoadSkinFile(WriteSkin(QStringLiteral("other/old.bmp")), 9));
    m_pDialog = MakeDialog(QString());

    QCOMPARE(m_pDialog->windowTitle(), QStringLiteral("Выбор скина"));
    QCOMPARE(m_pDialog->findChild<QGroupBox*>()->title(), QStringLiteral(" Выберети картинку "));
    QCOMPARE(Button("builtIn")->text(), QStringLiteral("По умолчанию"));
    QCOMPARE(Button("fromDisk")->text(), QStringLiteral("С диска..."));
    QCOMPARE(Button("ok")->text(), QStringLiteral("OK"));
    QCOMPARE(Button("cancel")->text(), QStringLiteral("Cancel"));
    QCOMPARE(Button("apply")->text(), QStringLiteral("Применить"));
    QVERIFY(Button("ok")->isDefault());
    QCOMPARE(m_pDialog->focusWidget(), Button("ok"));
    QCOMPARE(TabOrder(Button("ok")),
        (QStringList{QStringLiteral("ok"), QStringLiteral("cancel"), QStringLiteral("builtIn"),
            QStringLiteral("fromDisk"), QStringLiteral("apply"), QStringLiteral("path")}));

    QVERIFY(PathEdit()->text().isEmpty());
    QVERIFY(!Button("apply")->isEnabled());
    QCOMPARE(Preview()->pixmap().size(), kBuiltInSize);
    QVERIFY(m_pMessages->Messages().isEmpty());

    // OK is expected to apply the empty path even though Apply is disabled, which takes the bar
    // off old.bmp.
    QCOMPARE(RunAndClose("ok"), 1);
    QVERIFY(m_pBar->GetSkinPath().isEmpty());
}

void SkinDialogTest::openingWithAStoredPath_data()
{
    QTest::addColumn<QString>("stored"); // under the root, or absolute
    QTest::addColumn<QString>("field");  // empty: the stored path did not load
    const QString strMissing = QStringLiteral("/nonexistent/strofiki/skin.bmp");
    QTest::newRow("elsewhere") << QStringLiteral("other/skin.bmp") << QStringLiteral("root:other/skin.bmp");
    QTest::newRow("inside, stored whole") << QStringLiteral("strofiki/skin.bmp") << QStringLiteral("skin.bmp");
    QTest::newRow("inside, stored relative") << QStringLiteral("relative:skin.bmp") << QStringLiteral("skin.bmp");
    QTest::newRow("no longer there") << strMissing << QString();
}

void SkinDialogTest::openingWithAStoredPath()
{
    QFETCH(QString, stored);
    QFETCH(QString, field);
    const QString strOld = WriteSkin(QStringLiteral("old.bmp"), qRgb(1, 2, 3));
    QVERIFY(m_pBar->LoadSkinFile(strOld, 9));
    // Decodes the row: "relative:skin.bmp" is handed over as "skin.bmp" with the file placed in
    // the program folder, a leading slash is passed on with no file written, and anything else is
    // created under the root and handed over as a full path.
    QString strStored = stored;
    if (stored.startsWith(QStringLiteral("relative:"))) {
        strStored = stored.mid(9);
        WriteSkin(QStringLiteral("strofiki/") + strStored);
    } else if (!stored.startsWith(u'/')) {
        strStored = WriteSkin(stored);
    }
    // The temporary folder's name is known only now, so the rows write "root:" for it.
    field.replace(QStringLiteral("root:"), m_pRoot->path() + u'/');

    m_pDialog = MakeDialog(strStored);
    QCOMPARE(PathEdit()->text(), field);
    QCOMPARE(m_pDialog->SkinPath(), field);
    QVERIFY(!Button("apply")->isEnabled());
    if (field.isEmpty()) {
        // Reported while the dialog was being opened, before anyone could use it.
        QCOMPARE(m_pMessages->Messages().size(), 1);
        QCOMPARE(m_pMessages->Messages().at(0).strText, SkinMessage(strStored));
        QCOMPARE(m_pMessages->Messages().at(0).pOwner, m_pDialog.get());
        QCOMPARE(Preview()->pixmap().size(), kBuiltInSize);
        // The stored path failed, so the dialog fell back to the built-in strip, and OK gives the
        // bar that instead of old.bmp.
        QCOMPARE(RunAndClose("ok"), 1);
        QVERIFY(m_pBar->GetSkinPath().isEmpty());
    } else {
        QVERIFY(m_pMessages->Messages().isEmpty());
        QCOMPARE(Preview()->pixmap().size(), Preview()->size());
        QCOMPARE(RunAndClose("cancel"), 2);
        QCOMPARE(m_pBar->GetSkinPath(), strOld);
    }
}

void SkinDialogTest::failedChoiceKeepsThePreviousOne_data()
{
    QTest::addColumn<QByteArray>("data");
    QImage image(kBuiltInSize, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray claimsHuge;
    QBuffer buffer(&claimsHuge);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(image.save(&buffer, "BMP"));
    // A good bitmap whose header claims 100000 x 100000 pixels.
    qToLittleEndian<qint32>(100000, claimsHuge.data() + 18);
    qToLittleEndian<qint32>(100000, claimsHuge.data() + 22);
    QTest::newRow("claims 100000 x 100000") << claimsHuge;
    QTest::newRow("not a bitmap") << QByteArray("Не скин, а стих.");
    QTest::newRow("empty file") << QByteArray();
}

void SkinDialogTest::failedChoiceKeepsThePreviousOne()
{
    QFETCH(QByteArray, data);
    const QString strFirst = WriteSkin(QStringLiteral("other/first.bmp"));
    const QString strBad = WriteBytes(QStringLiteral("bad.bmp"), data);
    m_pDialog = MakeDialog(QString());
    m_pChoosers->QueueFile(strFirst);
    Button("fromDisk")->click();
    // The cache key identifies the pixmap's contents, so an equal key at the end proves the
    // preview was never replaced, not even by a lookalike.
    const qint64 nShown = Preview()->pixmap().cacheKey();
    // Applying first turns the button off, so the check after the cancelled choice would notice if
    // cancelling turned it on again.
    Button("apply")->click();
    QVERIFY(!Button("apply")->isEnabled());

    // Cancelled: nothing at all.
    m_pChoosers->QueueFile(QString());
    Button("fromDisk")->click();
    QVERIFY(m_pMessages->Messages().isEmpty());
    QVERIFY(!Button("apply")->isEnabled());

    m_pChoosers->QueueFile(strBad);
    Button("fromDisk")->click();
    QCOMPARE(m_pMessages->Messages().size(), 1);
    QCOMPARE(m_pMessages->Messages().at(0).strText, SkinMessage(strBad));
    QCOMPARE(m_pMessages->Messages().at(0).pOwner, m_pDialog.get());
    QCOMPARE(m_pDialog->SkinPath(), strFirst);
    QCOMPARE(PathEdit()->text(), strFirst);
    QCOMPARE(Preview()->pixmap().cacheKey(), nShown);
}

void SkinDialogTest::builtInButtonEnablesApplyOnlyForAChange_data()
{
    QTest::addColumn<bool>("fileChosen");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("a file was chosen") << true << QString() << true;
    QTest::newRow("built-in already") << false << QString() << false;
    // Here SkinPath is empty all along; the text in the field alone makes the built-in button
    // count as a change.
    QTest::newRow("built-in, a path typed") << false << QStringLiteral("стих.bmp") << true;
}

void SkinDialogTest::builtInButtonEnablesApplyOnlyForAChange()
{
    QFETCH(bool, fileChosen);
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    m_pDialog = MakeDialog(fileChosen ? WriteSkin(QStringLiteral("other/skin.bmp")) : QString());
    Type(PathEdit(), typed);
    QCOMPARE(Button("apply")->isEnabled(), !typed.isEmpty());
    // A disabled button ignores click(), so this does nothing in the rows without typed text.
    Button("apply")->click();
    m_pMessages->Clear();

    Button("builtIn")->click();
    QCOMPARE(Button("apply")->isEnabled(), enabled);
    QVERIFY(PathEdit()->text().isEmpty());
    QVERIFY(m_pDialog->SkinPath().isEmpty());
    QCOMPARE(Preview()->pixmap().size(), kBuiltInSize);
}

void SkinDialogTest::typedPathIsAppliedAsTyped()
{
    const QString strGood = WriteSkin(QStringLiteral("other/typed.bmp"));
    m_pDialog = MakeDialog(QString());
    Type(PathEdit(), strGood);
    QVERIFY(Button("apply")->isEnabled());
    QCOMPARE(m_pDialog->EditPath(), strGood);
    // Never previewed.
    QCOMPARE(Preview()->pixmap().size(), kBuiltInSize);
    QVERIFY(m_pDialog->SkinPath().isEmpty());

    Button("apply")->click();
    QVERIFY(!Button("apply")->isEnabled());
    QCOMPARE(m_pBar->GetSkinPath(), strGood);

    // Type adds to what the field holds, so the first path has to go before the second is typed.
    PathEdit()->clear();
    const QString strBad = QStringLiteral("стихи.bmp");
    Type(PathEdit(), strBad);
    QCOMPARE(RunAndClose("ok"), 1);
    QCOMPARE(m_pMessages->Messages().size(), 1);
    QCOMPARE(m_pMessages->Messages().at(0).strText, SkinMessage(strBad));
    // A typed path is loaded by the bar, not by the preview, so the bar owns the message. OK still
    // closes with 1, and the bar keeps its last good skin.
    QCOMPARE(m_pMessages->Messages().at(0).pOwner, m_pBar.get());
    QCOMPARE(m_pBar->GetSkinPath(), strGood);
}

void SkinDialogTest::cancelKeepsWhatApplyGave()
{
    const QString strFirst = WriteSkin(QStringLiteral("other/first.bmp"));
    const QString strSecond = WriteSkin(QStringLiteral("other/second.bmp"));
    m_pDialog = MakeDialog(QString());
    m_pChoosers->QueueFile(strFirst);
    Button("fromDisk")->click();
    Button("apply")->click();
    m_pChoosers->QueueFile(strSecond);
    Button("fromDisk")->click();
    // The second file was chosen but not applied, so cancelling drops it, while the first stays on
    // the bar.
    QCOMPARE(RunAndClose("cancel"), 2);
    QCOMPARE(m_pBar->GetSkinPath(), strFirst);
    QVERIFY(m_pMessages->Messages().isEmpty());
}

void SkinDialogTest::f1OpensContext6()
{
    m_pDialog = MakeDialog(QString());
    // The key goes to the path field rather than the dialog, so help must also work while a child
    // widget has the focus.
    QTest::keyClick(PathEdit(), Qt::Key_F1);
    QCOMPARE(m_help.Requests(), QList<int>{6});
}

QTEST_MAIN(SkinDialogTest)
#include "skin_dialog_test.moc"
