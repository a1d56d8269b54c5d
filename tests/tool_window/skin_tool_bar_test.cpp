/*
 * Drives the skinned toolbar through a real command table and a prompter that records messages
 * instead of showing them. Each test builds its own Fixture, and the skins are bitmaps painted
 * here, so that a single pixel tells which picture a button shows. The tests cover which files are
 * accepted as skins and what a refused one leaves behind, how pictures, tooltips and states reach
 * the buttons, how a running search swaps the next button, and where the search box sits. Rules
 * set in a Fixture reach the buttons with the next update of the command table.
 */
#include "tool_window/skin_tool_bar.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QList>
#include <QMap>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QtEndian>

#include "app/command_ids.h"
#include "platform/command_table.h"
#include "platform/fakes/fake_message_prompter.h"

namespace {

constexpr int kBarCommands[] = {ID_PREV_VERSE, ID_NEXT_VERSE, ID_SEARCH_NEXT, ID_COPY_VERSE, ID_SEARCH, ID_TOPMOST,
    ID_SETUP_SHOW, ID_HIDE_TO_TRAY, ID_ABOUT};

// The red part names the picture and the green part the row. Picture 3 has red 80, and picture 8,
// the last, has red 180, so no two pictures of a skin look alike.
QRgb NormalColour(int nPicture) { return qRgb(20 + nPicture * 20, 60, 90); }
QRgb HotColour(int nPicture) { return qRgb(20 + nPicture * 20, 160, 40); }
constexpr QRgb kMagenta = 0xFFFF00FF;
// One step short of full red, to show that transparency takes an exact match and not a similar
// colour.
constexpr QRgb kNearMagenta = 0xFFFE00FF;

// A skin whose nine pictures each have their own colour, a magenta pixel at
// their top-left corner and a nearly magenta one beside it.
QImage Skin(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // Columns left over by the division stay black: 200 / 9 is 22, which leaves two at the right
    // edge.
    image.fill(Qt::black);
    const int nWidth = size.width() / 9;
    const int nHeight = size.height() / 2;
    for (int i = 0; i < 9; ++i) {
        for (int nRow = 0; nRow < 2; ++nRow) {
            // The upper row holds the normal pictures and the lower row the hot ones. In a 198 x
            // 44 skin the hot picture 8 starts at (176, 22).
            const QPoint corner(i * nWidth, nRow * nHeight);
            for (int y = 0; y < nHeight; ++y) {
                for (int x = 0; x < nWidth; ++x) {
                    image.setPixel(corner + QPoint(x, y), nRow == 0 ? NormalColour(i) : HotColour(i));
                }
            }
            // The marker pixels come after the fill, which would otherwise paint over them.
            image.setPixel(corner, kMagenta);
            image.setPixel(corner + QPoint(1, 0), kNearMagenta);
        }
    }
    return image;
}

QByteArray BmpBytes(QSize size)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    Skin(size).save(&buffer, "BMP");
    return data;
}

// A good bitmap whose header claims another size.
QByteArray WithHeaderSize(QByteArray data, qint32 nWidth, qint32 nHeight)
{
    // Width and height lie at offsets 18 and 22, behind the 14-byte file header and the info
    // header's own size field. The rest keeps its old values, so the header no longer fits the
    // pixels. The array came by value, so the caller's copy stays good.
    qToLittleEndian(nWidth, data.data() + 18);
    qToLittleEndian(nHeight, data.data() + 22);
    return data;
}

QString WriteFile(const QTemporaryDir& dir, const QString& strName, const QByteArray& data)
{
    QString strPath = dir.filePath(strName);
    QFile file(strPath);
    // A failed write only warns, as a helper that returns a path cannot fail the test itself. The
    // path is returned anyway, and the caller's own checks then decide.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        qWarning("cannot write a skin file");
    }
    return strPath;
}

QString SkinMessage(const QString& strPath)
{
    return QStringLiteral("Не могу загрузить файл %1 в качестве скина").arg(strPath);
}

// A bar over a command table whose rules the test sets; every command records
// that it ran.
struct Fixture {
    // The registered functions capture this, so a Fixture must stay where it was built; the tests
    // keep it as a local variable.
    explicit Fixture(UiLanguage language = UiLanguage::English) : bar(commands, prompter, language)
    {
        for (const int nId : kBarCommands) {
            // A command without an entry in rules gets a default-made CommandState, so a test sets
            // just the rules it is about.
            commands.Register(
                nId, [this, nId] { ran.append(nId); }, [this, nId] { return rules.value(nId); });
        }
        commands.UpdateNow();
        bar.CreateBar(nullptr);
    }

    // Looks the action up afresh on each call, because the action in the next-verse slot changes
    // when a search starts or ends.
    QWidget* Button(int nSlot) const { return bar.widgetForAction(bar.SlotAction(nSlot)); }

    // The bar is given references to the table and the prompter, so both are declared before it:
    // they are built earlier and destroyed later.
    CommandTable commands;
    FakeMessagePrompter prompter;
    QMap<int, CommandState> rules;
    QList<int> ran;
    CSkinToolBar bar;
};

QImage Pixels(const QAction* pAction, QIcon::Mode mode, QSize size)
{
    // ARGB32 keeps colour and alpha apart, so that pixels can be compared with plain colour values
    // and qAlpha.
    return pAction->icon().pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class SkinToolBarTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void builtInSkin();
    void skinSizes_data();
    void skinSizes();
    void hostileFilesAreRefused_data();
    void hostileFilesAreRefused();
    void relativePathLiesInTheProgramFolder();
    void pictures_data();
    void pictures();
    void searchSwitchesTheNextSlot();
    void tooltips_data();
    void tooltips();
    void buttonsFollowTheirRules_data();
    void buttonsFollowTheirRules();
    void searchBoxSitsInItsSlot_data();
    void searchBoxSitsInItsSlot();

private:
    QTemporaryDir m_dir;
};

void SkinToolBarTest::initTestCase()
{
    // Points the standard locations at test folders, away from the settings of whoever runs the
    // tests.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

void SkinToolBarTest::builtInSkin()
{
    Fixture f;
    f.bar.show();
    // Button sizes and places are settled when the layout has run, which a hidden window may put
    // off.
    QVERIFY(QTest::qWaitForWindowExposed(&f.bar));
    QCOMPARE(f.bar.iconSize(), QSize(22, 22));
    // A button is its picture plus seven pixels each way: 22 + 7 = 29.
    QCOMPARE(f.Button(0)->size(), QSize(29, 29));
    QCOMPARE(f.Button(11)->size(), QSize(29, 29));
    QCOMPARE(f.Button(3)->width(), 6);
    QCOMPARE(f.Button(CSkinToolBar::SearchBoxSlot)->width(), 120);
    // Eight buttons, three separators and the search box's slot; nothing else.
    QCOMPARE(f.bar.sizeHint(), QSize(8 * 29 + 3 * 6 + 120, 29));
    QVERIFY(f.bar.GetSkinPath().isEmpty());
    QCOMPARE(f.bar.windowTitle(), QStringLiteral("Zuvoravu du vuzoze zora V3.1"));

    // Back from a file skin to the built-in one: the path is forgotten.
    const QString strPath = WriteFile(m_dir, QStringLiteral("small.bmp"), BmpBytes(QSize(90, 20)));
    QVERIFY(f.bar.LoadSkinFile(strPath, 9));
    QCOMPARE(f.bar.GetSkinPath(), strPath);
    // Set up after the small skin is loaded, so it counts the change back and nothing earlier.
    QSignalSpy resized(&f.bar, &CSkinToolBar::sizeChanged);
    QVERIFY(f.bar.LoadDefaultSkin(IDB_TOOLBAR_SKIN, 9));
    QVERIFY(f.bar.GetSkinPath().isEmpty());
    QCOMPARE(f.Button(0)->size(), QSize(29, 29));
    QCOMPARE(resized.count(), 1);
    QCOMPARE(resized.at(0).at(0).toSize(), f.bar.sizeHint());
    QVERIFY(f.prompter.Messages().isEmpty());
}

void SkinToolBarTest::skinSizes_data()
{
    QTest::addColumn<QSize>("bitmap");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QSize>("button");
    const QSize builtIn(29, 29);
    // 90 / 9 and 20 / 2 both give pictures of 10 pixels, the smallest accepted, and 10 + 7 makes
    // the button 17.
    QTest::newRow("90 x 20") << QSize(90, 20) << true << QSize(17, 17);
    // The largest accepted: 908 / 9 and 201 / 2 both round down to 100, so the spare pixels do no
    // harm.
    QTest::newRow("908 x 201") << QSize(908, 201) << true << QSize(107, 107);
    QTest::newRow("200 x 44, two columns spare") << QSize(200, 44) << true << builtIn;
    // The refused sizes each miss by one pixel in one direction: 89 / 9 and 19 / 2 give 9, while
    // 909 / 9 and 202 / 2 give 101. The button then keeps the built-in size the Fixture started
    // with.
    QTest::newRow("89 x 20") << QSize(89, 20) << false << builtIn;
    QTest::newRow("90 x 19") << QSize(90, 19) << false << builtIn;
    QTest::newRow("909 x 20") << QSize(909, 20) << false << builtIn;
    QTest::newRow("90 x 202") << QSize(90, 202) << false << builtIn;
}

void SkinToolBarTest::skinSizes()
{
    QFETCH(QSize, bitmap);
    QFETCH(bool, accepted);
    QFETCH(QSize, button);
    Fixture f;
    const QString strPath = WriteFile(m_dir, QStringLiteral("sized.bmp"), BmpBytes(bitmap));
    QSignalSpy resized(&f.bar, &CSkinToolBar::sizeChanged);

    QCOMPARE(f.bar.LoadSkinFile(strPath, 9), accepted);
    QCOMPARE(f.Button(0)->size(), button);
    QCOMPARE(f.bar.iconSize(), button - QSize(7, 7));
    QCOMPARE(f.bar.GetSkinPath(), accepted ? strPath : QString());
    // The signal tells of a changed size, not of a loaded skin. The 200 x 44 bitmap is accepted
    // but its buttons are 29 again, so none is sent.
    QCOMPARE(resized.count(), button != QSize(29, 29) ? 1 : 0);
    if (accepted) {
        QVERIFY(f.prompter.Messages().isEmpty());
    } else {
        QCOMPARE(f.prompter.Messages().size(), 1);
        QCOMPARE(f.prompter.Messages().at(0).kind, FakeMessagePrompter::Kind::Program);
        QCOMPARE(f.prompter.Messages().at(0).strText, SkinMessage(strPath));
    }
}

void SkinToolBarTest::hostileFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("data"); // null: no file at all
    const QByteArray good = BmpBytes(QSize(198, 44));
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("truncated") << good.left(good.size() / 2);
    QTest::newRow("not a bitmap") << QByteArray("Не скин, а стих.");
    QTest::newRow("0 x 0") << WithHeaderSize(good, 0, 0);
    QTest::newRow("100000 x 100000") << WithHeaderSize(good, 100000, 100000);
    // 900000 / 9 is 100000 wide and 20 / 2 is 10 high, so the height alone would pass.
    QTest::newRow("pictures of 100000 x 10") << WithHeaderSize(good, 900000, 20);
}

void SkinToolBarTest::hostileFilesAreRefused()
{
    QFETCH(QByteArray, data);
    Fixture f;
    // A file skin goes in first, so that the end of the test can tell a kept skin, with buttons of
    // 17, from a fall back to the built-in one, with buttons of 29.
    const QString strOld = WriteFile(m_dir, QStringLiteral("old.bmp"), BmpBytes(QSize(90, 20)));
    QVERIFY(f.bar.LoadSkinFile(strOld, 9));
    const QString strPath = data.isNull() ? m_dir.filePath(QStringLiteral("none.bmp"))
                                          : WriteFile(m_dir, QStringLiteral("hostile.bmp"), data);

    QVERIFY(!f.bar.LoadSkinFile(strPath, 9));
    QCOMPARE(f.prompter.Messages().size(), 1);
    QCOMPARE(f.prompter.Messages().at(0).strText, SkinMessage(strPath));
    QCOMPARE(f.bar.GetSkinPath(), strOld);
    QCOMPARE(f.Button(0)->size(), QSize(17, 17));
}

void SkinToolBarTest::relativePathLiesInTheProgramFolder()
{
    // Relative skin paths start at the program's folder, so the file has to lie below it. The
    // temporary folder is removed when the test leaves.
    QTemporaryDir programSub(QCoreApplication::applicationDirPath() + QStringLiteral("/skins-XXXXXX"));
    QVERIFY(programSub.isValid());
    WriteFile(programSub, QStringLiteral("Blue.bmp"), BmpBytes(QSize(90, 20)));
    const QString strRelative = QDir(QCoreApplication::applicationDirPath()).relativeFilePath(programSub.path())
        + QStringLiteral("/Blue.bmp");
    // ctest starts the test in the program's folder; elsewhere the path must still hold.
    const QString strStartFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    Fixture f;
    // The result is kept until the old folder is current again. A failing QVERIFY returns at once
    // and would leave the later tests in the wrong folder.
    const bool bLoaded = f.bar.LoadSkinFile(strRelative, 9);
    QDir::setCurrent(strStartFolder);
    QVERIFY(bLoaded);
    // The path is remembered as it was given, not in its resolved form.
    QCOMPARE(f.bar.GetSkinPath(), strRelative);
    QCOMPARE(f.Button(0)->size(), QSize(17, 17));
}

void SkinToolBarTest::pictures_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("picture");
    // Separators and the search box take a slot but no picture, so the two numbers drift apart:
    // slot 4 shows picture 3 and slot 11 shows picture 7. Picture 8 appears only during a search
    // and is checked in searchSwitchesTheNextSlot.
    QTest::newRow("previous") << 0 << 0;
    QTest::newRow("next") << 1 << 1;
    QTest::newRow("copy") << 2 << 2;
    QTest::newRow("search") << 4 << 3;
    QTest::newRow("topmost") << 7 << 4;
    QTest::newRow("hide") << 9 << 6;
    QTest::newRow("about") << 11 << 7;
}

void SkinToolBarTest::pictures()
{
    QFETCH(int, slot);
    QFETCH(int, picture);
    Fixture f;
    // 198 x 44 gives pictures of exactly 22 x 22. Asked for at that size they need no scaling,
    // which would blur the pixels compared below.
    QVERIFY(f.bar.LoadSkinFile(WriteFile(m_dir, QStringLiteral("colours.bmp"), BmpBytes(QSize(198, 44))), 9));
    const QSize size(22, 22);
    const QImage normal = Pixels(f.bar.SlotAction(slot), QIcon::Normal, size);
    const QImage hot = Pixels(f.bar.SlotAction(slot), QIcon::Active, size);
    QCOMPARE(normal.size(), size);
    QCOMPARE(normal.pixel(10, 10), NormalColour(picture));
    QCOMPARE(hot.pixel(10, 10), HotColour(picture));
    QCOMPARE(normal.pixel(21, 21), NormalColour(picture)); // nothing of the next picture
    // The exact magenta in the corner has become transparent in both rows, while its near twin
    // keeps its colour.
    QCOMPARE(qAlpha(normal.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(hot.pixel(0, 0)), 0);
    QCOMPARE(normal.pixel(1, 0), kNearMagenta);
}

void SkinToolBarTest::searchSwitchesTheNextSlot()
{
    Fixture f;
    QVERIFY(f.bar.LoadSkinFile(WriteFile(m_dir, QStringLiteral("colours.bmp"), BmpBytes(QSize(198, 44))), 9));
    f.bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.bar));
    QWidget* pNextButton = f.Button(CSkinToolBar::NextVerseSlot);
    // Taken before the switch: the button that appears must fill the very place of the one that
    // goes.
    const QRect place = pNextButton->geometry();
    const QSize size(22, 22);

    f.bar.SetSearchRunning(true);
    QAction* pSearching = f.bar.SlotAction(CSkinToolBar::NextVerseSlot);
    QCOMPARE(pSearching->data().toInt(), ID_SEARCH_NEXT);
    QCOMPARE(Pixels(pSearching, QIcon::Normal, size).pixel(10, 10), NormalColour(8));
    QVERIFY(!f.bar.IsCommandEnabled(ID_NEXT_VERSE)); // the right arrow key finds no button
    QVERIFY(f.bar.IsCommandEnabled(ID_SEARCH_NEXT));
    // Showing and hiding actions posts a new layout, which has to run before the places are
    // compared.
    QApplication::sendPostedEvents();
    QVERIFY(pNextButton->isHidden());
    QCOMPARE(f.bar.widgetForAction(pSearching)->geometry(), place);
    QTest::mouseClick(f.bar.widgetForAction(pSearching), Qt::LeftButton);
    // The whole list is compared, so the click must have run the next search once and the next
    // verse not at all.
    QCOMPARE(f.ran, QList<int>{ID_SEARCH_NEXT});

    f.bar.SetSearchRunning(false);
    QAction* pNext = f.bar.SlotAction(CSkinToolBar::NextVerseSlot);
    QCOMPARE(pNext->data().toInt(), ID_NEXT_VERSE);
    QCOMPARE(Pixels(pNext, QIcon::Normal, size).pixel(10, 10), NormalColour(1));
    QVERIFY(f.bar.IsCommandEnabled(ID_NEXT_VERSE));
    QVERIFY(!f.bar.IsCommandEnabled(ID_SEARCH_NEXT));
}

void SkinToolBarTest::tooltips_data()
{
    QTest::addColumn<UiLanguage>("language");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("searching");
    QTest::addColumn<QString>("tooltip");
    const auto en = UiLanguage::English;
    const auto ru = UiLanguage::Russian;
    QTest::newRow("previous, English") << en << 0 << false << QStringLiteral("Previous");
    QTest::newRow("previous, Russian") << ru << 0 << false << QStringLiteral("А чё там до этого было?");
    QTest::newRow("next, Russian") << ru << 1 << false << QStringLiteral("Ещё !");
    QTest::newRow("next search, English") << en << 1 << true << QStringLiteral("Next search");
    QTest::newRow("next search, Russian") << ru << 1 << true << QStringLiteral("Искать дальше");
    // The first letter is a Latin C in a Russian text. Retyping it in Cyrillic looks the same but
    // fails the comparison.
    QTest::newRow("hide, Russian, Latin C") << ru << 9 << false << QStringLiteral("Cвернуть в трэй");
    QTest::newRow("about, English") << en << 11 << false << QStringLiteral("Who is who ?");
}

void SkinToolBarTest::tooltips()
{
    QFETCH(UiLanguage, language);
    QFETCH(int, slot);
    QFETCH(bool, searching);
    QFETCH(QString, tooltip);
    Fixture f(language);
    f.bar.SetSearchRunning(searching);
    QCOMPARE(f.Button(slot)->toolTip(), tooltip);
}

void SkinToolBarTest::buttonsFollowTheirRules_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::newRow("copy enabled") << 2 << true << false;
    QTest::newRow("copy disabled") << 2 << false << false;
    QTest::newRow("previous disabled") << 0 << false << false;
    QTest::newRow("topmost pressed") << 7 << true << true;
    QTest::newRow("topmost released") << 7 << true << false;
    QTest::newRow("search disabled") << 4 << false << false;
}

void SkinToolBarTest::buttonsFollowTheirRules()
{
    QFETCH(int, slot);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    Fixture f;
    f.bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.bar));
    const int nCommand = f.bar.SlotAction(slot)->data().toInt();
    // A changed rule has no effect by itself; the update that follows asks for it and passes the
    // answer to the button.
    f.rules[nCommand] = {enabled, checked};
    f.commands.UpdateNow();

    auto* pButton = qobject_cast<QToolButton*>(f.Button(slot));
    QVERIFY(pButton != nullptr);
    QCOMPARE(pButton->isEnabled(), enabled);
    QCOMPARE(pButton->isChecked(), checked);
    QCOMPARE(f.bar.IsCommandEnabled(nCommand), enabled);

    QTest::mouseClick(pButton, Qt::LeftButton);
    // Qt gives no click to a disabled button, so the command must have run exactly when the rule
    // enabled it.
    QCOMPARE(f.ran.contains(nCommand), enabled);
    // A click toggles a checkable button; the rule has the last word.
    QCOMPARE(pButton->isChecked(), checked);
}

void SkinToolBarTest::searchBoxSitsInItsSlot_data()
{
    QTest::addColumn<int>("boxHeight");
    QTest::addColumn<int>("barHeight");
    QTest::newRow("lower than the buttons") << 21 << 29;
    // A box of 40 is higher than the 29 of a button, so the bar has to grow to 40.
    QTest::newRow("higher than the buttons") << 40 << 40;
}

void SkinToolBarTest::searchBoxSitsInItsSlot()
{
    QFETCH(int, boxHeight);
    QFETCH(int, barHeight);
    Fixture f;
    QSignalSpy resized(&f.bar, &CSkinToolBar::sizeChanged);
    // Declared after the Fixture so that it is destroyed first. The bar becomes its ancestor, and
    // a parent deletes the children it still has, which must not happen to a local variable.
    QWidget box;
    box.setFixedSize(CSkinToolBar::SearchBoxSlotWidth, boxHeight);
    f.bar.PlaceSearchBox(&box);
    f.bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.bar));
    QApplication::sendPostedEvents();

    QVERIFY(f.bar.isAncestorOf(&box));
    QVERIFY(box.isVisible());
    QCOMPARE(f.bar.sizeHint().height(), barHeight);
    QCOMPARE(resized.isEmpty(), barHeight == 29);
    const QRect slot = f.Button(CSkinToolBar::SearchBoxSlot)->geometry();
    const QPoint topLeft = box.mapTo(&f.bar, QPoint(0, 0));
    QCOMPARE(topLeft.x(), slot.x());
    // The box is centred in height: (29 - 21) / 2 puts the lower one 4 pixels down, and the higher
    // one starts at 0.
    QCOMPARE(topLeft.y(), (barHeight - boxHeight) / 2);
}

QTEST_MAIN(SkinToolBarTest)
#include "skin_tool_bar_test.moc"
