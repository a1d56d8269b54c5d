// The embedded pictures as a caller gets them from the resources: sizes,
// layouts and exact transparent colours.
#include <QDebug>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTest>

namespace {

// Written as alpha, red, green, blue. The alpha of FF matters, since Load returns ARGB32 and whole
// values are compared.
constexpr QRgb kMagenta = 0xFFFF00FF;
constexpr QRgb kTreeMask = 0xFF000080;
// The skin of 198 by 44 pixels thus holds 198 / 22 = 9 pictures in 44 / 22 = 2 rows.
constexpr int kSkinCell = 22;
// The tree strip of 51 by 17 pixels holds 51 / 17 = 3 pictures in one row.
constexpr int kTreeCell = 17;

// Converts to one format, so that pixel values compare alike whatever the file stores. A missing
// picture comes back as a null image of size 0 by 0, and the warning names its path.
QImage Load(const QString& path)
{
    QImage image(path);
    if (image.isNull()) {
        qWarning() << "cannot load" << path;
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool IsWhitish(QRgb pixel) { return qRed(pixel) >= 220 && qGreen(pixel) >= 220 && qBlue(pixel) >= 220; }

// Needs a clear lead over red and blue, not just a bright green: (60, 200, 60) passes, while the
// pale (200, 240, 200) leads by only 40 and does not.
bool IsGreen(QRgb pixel)
{
    return qGreen(pixel) >= 180 && qGreen(pixel) - qRed(pixel) >= 80 && qGreen(pixel) - qBlue(pixel) >= 80;
}

// What blending a drawing into the key colour would leave behind.
bool IsNearMagenta(QRgb pixel) { return qRed(pixel) - qGreen(pixel) > 60 && qBlue(pixel) - qGreen(pixel) > 60; }

// The mask colour itself also passes, with 128 - 0 = 128, so callers have to let the exact value
// through first. The same goes for magenta above.
bool IsNearTreeMask(QRgb pixel) { return qBlue(pixel) - qMax(qRed(pixel), qGreen(pixel)) > 60; }

// The cell's pixels that are not `key`, as positions within the cell.
QSet<int> Drawn(const QImage& image, QRect cell, QRgb key)
{
    QSet<int> drawn;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            if (image.pixel(cell.x() + x, cell.y() + y) != key) {
                // Row by row within the cell: x = 3, y = 2 in a cell 22 wide gives 2 * 22 + 3 =
                // 47. As the cell's own place is left out, sets from two cells of equal size can
                // be compared directly.
                drawn.insert(y * cell.width() + x);
            }
        }
    }
    return drawn;
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void sizes_data();
    void sizes();
    void skinIs24BitBmp();
    void skinEdgesAreExactlyMagentaOrOpaque();
    void skinRowsShowTheSameShapesInWhiteAndGreen();
    void treePicturesStandOnTheMaskColour();
    void iconsHaveATransparentBackground();
};

void PicturesTest::sizes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("skin") << QStringLiteral(":/pictures/toolbar_skin.bmp") << QSize(198, 44);
    QTest::newRow("tree") << QStringLiteral(":/pictures/tree_pictures.bmp") << QSize(51, 17);
    QTest::newRow("about") << QStringLiteral(":/pictures/about_picture.png") << QSize(115, 180);
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        QTest::newRow(QByteArray("icon ").append(QByteArray::number(size)).constData())
            << QStringLiteral(":/icons/strofiki_%1.png").arg(size) << QSize(size, size);
    }
}

void PicturesTest::sizes()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QCOMPARE(Load(path).size(), size);
}

// Reads the raw file, since Load would convert the colour depth away. In a BMP the bits per pixel
// are a little-endian 16-bit number at offsets 28 and 29, hence the 30 bytes; 24 is stored as 18
// 00 in hex. The casts keep a byte of 80 hex or more from turning negative.
void PicturesTest::skinIs24BitBmp()
{
    QFile file(QStringLiteral(":/pictures/toolbar_skin.bmp"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(30);
    QCOMPARE(header.left(2), QByteArray("BM"));
    QCOMPARE(static_cast<unsigned char>(header.at(28)) | static_cast<unsigned char>(header.at(29)) << 8, 24);
}

void PicturesTest::skinEdgesAreExactlyMagentaOrOpaque()
{
    const QImage skin = Load(QStringLiteral(":/pictures/toolbar_skin.bmp"));
    for (int y = 0; y < skin.height(); ++y) {
        for (int x = 0; x < skin.width(); ++x) {
            const QRgb pixel = skin.pixel(x, y);
            // Keying removes the exact colour and nothing near it. A blended edge such as (192,
            // 64, 192) exceeds green by 128 in red and blue and would stay visible as a pink
            // fringe.
            QVERIFY2(pixel == kMagenta || !IsNearMagenta(pixel),
                qPrintable(QStringLiteral("near-magenta %1 at %2, %3").arg(pixel, 8, 16).arg(x).arg(y)));
        }
    }
    // The discs leave the cells' corners to the background.
    for (int cellY = 0; cellY < skin.height(); cellY += kSkinCell) {
        for (int cellX = 0; cellX < skin.width(); cellX += kSkinCell) {
            QCOMPARE(skin.pixel(cellX, cellY), kMagenta);
            // The last pixel of a cell is at offset 21, hence the - 1.
            QCOMPARE(skin.pixel(cellX + kSkinCell - 1, cellY + kSkinCell - 1), kMagenta);
        }
    }
}

// The upper row holds the white pictures and the lower row their green twins. Equal sets from
// Drawn mean equal outlines, so a button does not change its shape when the rows are swapped.
void PicturesTest::skinRowsShowTheSameShapesInWhiteAndGreen()
{
    const QImage skin = Load(QStringLiteral(":/pictures/toolbar_skin.bmp"));
    QList<QImage> normals;
    for (int picture = 0; picture < 9; ++picture) {
        const QRect normal(picture * kSkinCell, 0, kSkinCell, kSkinCell);
        const QRect hot = normal.translated(0, kSkinCell);
        QCOMPARE(Drawn(skin, hot, kMagenta), Drawn(skin, normal, kMagenta));
        int white = 0;
        int green = 0;
        for (int y = 0; y < kSkinCell; ++y) {
            for (int x = 0; x < kSkinCell; ++x) {
                // The upper row starts at 0, so y alone is enough here, while the lower one needs
                // its offset of 22.
                const QRgb upper = skin.pixel(normal.x() + x, y);
                const QRgb lower = skin.pixel(hot.x() + x, hot.y() + y);
                // Guards against swapped rows: no green may appear above and no white below.
                QVERIFY2(!IsGreen(upper) && !IsWhitish(lower), qPrintable(QStringLiteral("picture %1").arg(picture)));
                white += IsWhitish(upper) ? 1 : 0;
                green += IsGreen(lower) ? 1 : 0;
            }
        }
        // The outlines could match without any drawing in the expected colour, so a minimum of it
        // is asked for in both rows.
        QVERIFY2(white >= 12, qPrintable(QStringLiteral("picture %1 has %2 white pixels").arg(picture).arg(white)));
        QVERIFY2(green >= 12, qPrintable(QStringLiteral("picture %1 has %2 green pixels").arg(picture).arg(green)));
        normals.append(skin.copy(normal));
    }
    // Compares each pair once, 9 * 8 / 2 = 36 in all, so that no picture stands in two places.
    for (int a = 0; a < normals.size(); ++a) {
        for (int b = a + 1; b < normals.size(); ++b) {
            QVERIFY2(normals[a] != normals[b], qPrintable(QStringLiteral("pictures %1 and %2").arg(a).arg(b)));
        }
    }
}

void PicturesTest::treePicturesStandOnTheMaskColour()
{
    const QImage tree = Load(QStringLiteral(":/pictures/tree_pictures.bmp"));
    for (int picture = 0; picture < 3; ++picture) {
        const QRect cell(picture * kTreeCell, 0, kTreeCell, kTreeCell);
        // At least 60 of the cell's 17 * 17 = 289 pixels must be drawn, which an empty cell would
        // fail.
        QVERIFY2(Drawn(tree, cell, kTreeMask).size() >= 60, qPrintable(QStringLiteral("picture %1").arg(picture)));
        QCOMPARE(tree.pixel(cell.topLeft()), kTreeMask);
        // QRect's bottomRight lies inside the rectangle: (16, 16) for the first cell.
        QCOMPARE(tree.pixel(cell.bottomRight()), kTreeMask);
    }
    for (int y = 0; y < tree.height(); ++y) {
        for (int x = 0; x < tree.width(); ++x) {
            const QRgb pixel = tree.pixel(x, y);
            QVERIFY2(pixel == kTreeMask || !IsNearTreeMask(pixel),
                qPrintable(QStringLiteral("near-mask %1 at %2, %3").arg(pixel, 8, 16).arg(x).arg(y)));
        }
    }
}

// Looks at the top right corner and the centre, (15, 0) and (8, 8) for size 16. A picture saved
// without an alpha channel would read 255 in the corner and fail.
void PicturesTest::iconsHaveATransparentBackground()
{
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QImage icon = Load(QStringLiteral(":/icons/strofiki_%1.png").arg(size));
        QCOMPARE(qAlpha(icon.pixel(size - 1, 0)), 0);
        QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    }
}

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
