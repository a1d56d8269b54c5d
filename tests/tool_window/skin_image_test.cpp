// The header check that stands before decoding a skin file: the sizes every
// kind of Windows bitmap header declares, and the files it must turn away.
#include "tool_window/skin_image.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <climits>
#include <optional>

// Lets the test table carry an optional size; an empty one means that the file must be refused.
Q_DECLARE_METATYPE(std::optional<QSize>)

namespace {

// The width of T decides how many bytes are written, so callers name the field's type outright.
// The bytes come out in file order on a machine of either byte order.
template <typename T> void Append(QByteArray& data, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    data.append(bytes, sizeof(T));
}

// Bitmap rows are padded to whole groups of four bytes. For 90 pixels of 24 bits, (2160 + 31) / 32
// gives 68 groups, or 272 bytes, two more than the pixels need.
qint64 RowBytes(qint64 nWidth, int nBits) { return (nWidth * nBits + 31) / 32 * 4; }

// A BITMAPINFOHEADER bitmap with zeroed pixels, `nPixelBytes` of them.
QByteArray InfoBitmap(qint32 nWidth, qint32 nHeight, quint16 nBits, quint32 nCompression, qint64 nPixelBytes)
{
    QByteArray data("BM");
    // 54 is the 14-byte file header plus the 40-byte info header, and is also the offset at which
    // the pixels start.
    Append<quint32>(data, static_cast<quint32>(54 + nPixelBytes));
    Append<quint32>(data, 0);
    Append<quint32>(data, 54);
    Append<quint32>(data, 40);
    Append<qint32>(data, nWidth);
    Append<qint32>(data, nHeight);
    Append<quint16>(data, 1);
    Append<quint16>(data, nBits);
    Append<quint32>(data, nCompression);
    // The fields so far fill 34 bytes; 20 zeros bring the headers to the promised 54.
    data.append(20, '\0'); // image size, resolution, palette counts
    data.append(nPixelBytes, '\0');
    return data;
}

QByteArray InfoBitmap(qint32 nWidth, qint32 nHeight)
{
    // The height may be negative for a top-down bitmap, but the pixel count may not. A 90 x 20
    // picture gets 272 * 20 = 5440 bytes, the number the broken headers below reuse.
    return InfoBitmap(nWidth, nHeight, 24, 0, RowBytes(nWidth, 24) * qAbs(nHeight));
}

// An OS/2 BITMAPCOREHEADER bitmap of 24 bits per pixel.
QByteArray CoreBitmap(quint16 nWidth, quint16 nHeight)
{
    QByteArray data("BM");
    const qint64 nPixelBytes = RowBytes(nWidth, 24) * nHeight;
    // 26 is the 14-byte file header plus a 12-byte core header, whose width and height take only
    // 16 bits each.
    Append<quint32>(data, static_cast<quint32>(26 + nPixelBytes));
    Append<quint32>(data, 0);
    Append<quint32>(data, 26);
    Append<quint32>(data, 12);
    Append<quint16>(data, nWidth);
    Append<quint16>(data, nHeight);
    Append<quint16>(data, 1);
    Append<quint16>(data, 24);
    data.append(nPixelBytes, '\0');
    return data;
}

QByteArray Png()
{
    // The same 90 x 20 as the good bitmap, so the format is what gets it refused, not the size.
    QImage image(90, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

} // namespace

class SkinImageTest : public QObject {
    Q_OBJECT

private slots:
    void declaredSize_data();
    void declaredSize();
    void readsWhatTheHeaderPromised();
    void relativePathsLieInTheProgramFolder_data();
    void relativePathsLieInTheProgramFolder();
    void previewReadsAnyBitmapUpToItsLimit_data();
    void previewReadsAnyBitmapUpToItsLimit();
};

void SkinImageTest::declaredSize_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<std::optional<QSize>>("size");

    const std::optional<QSize> none;
    const QByteArray full = InfoBitmap(90, 20);
    QTest::newRow("bottom-up") << full << std::optional(QSize(90, 20));
    // A negative height means that the top row comes first; the size reported is positive all the
    // same.
    QTest::newRow("top-down") << InfoBitmap(90, -20) << std::optional(QSize(90, 20));
    QTest::newRow("OS/2 core header") << CoreBitmap(198, 44) << std::optional(QSize(198, 44));
    // Uncompressed, these pixels would need 92 * 20 = 1840 bytes. Run-length data may be shorter,
    // so 16 bytes must not count as cut short.
    QTest::newRow("run-length coded") << InfoBitmap(90, 20, 8, 1, 16) << std::optional(QSize(90, 20));
    QTest::newRow("pixels cut short") << full.left(full.size() - 1) << none;
    // 30 bytes end just before the compression field, in the middle of the info header.
    QTest::newRow("header cut short") << full.left(30) << none;
    QTest::newRow("not a bitmap") << Png() << none;
    QTest::newRow("text") << QByteArray("BM is not enough") << none;
    QTest::newRow("0 x 0") << InfoBitmap(0, 0, 24, 0, 4) << none;
    QTest::newRow("claims 100000 x 100000") << InfoBitmap(100000, 100000, 24, 0, 5440) << none;
    // This height has no positive counterpart in 32 bits, so plainly negating it would overflow.
    QTest::newRow("height INT32_MIN") << InfoBitmap(90, INT32_MIN, 24, 0, 5440) << none;
    QTest::newRow("7 bits per pixel") << InfoBitmap(90, 20, 7, 0, 5440) << none;
    QTest::newRow("PNG inside") << InfoBitmap(90, 20, 24, 5, 5440) << none;
}

void SkinImageTest::declaredSize()
{
    QFETCH(QByteArray, data);
    QFETCH(std::optional<QSize>, size);
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(PeekBitmapSize(buffer), size);
    QCOMPARE(buffer.pos(), 0); // the decoder reads from the start
}

void SkinImageTest::readsWhatTheHeaderPromised()
{
    QImage image(198, 44, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    // One odd pixel in the far corner shows that the picture was read to its end and the right way
    // up.
    image.setPixel(197, 43, qRgb(200, 100, 0));
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("skin.bmp"));
    QVERIFY(image.save(strPath, "BMP"));

    // Nine per row makes each picture 198 / 9 = 22 pixels wide. Twenty per row would leave 198 /
    // 20 = 9.
    const QImage read = ReadSkinBitmap(strPath, 9);
    QCOMPARE(read.size(), image.size());
    QCOMPARE(read.pixel(197, 43), image.pixel(197, 43));
    // The same file with pictures too narrow for 20 per row.
    QVERIFY(ReadSkinBitmap(strPath, 20).isNull());
}

void SkinImageTest::relativePathsLieInTheProgramFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("file");
    QTest::newRow("relative") << QStringLiteral("skins/Blue.bmp") << QStringLiteral("/opt/strofiki/skins/Blue.bmp");
    QTest::newRow("absolute") << QStringLiteral("/home/u/blue.bmp") << QStringLiteral("/home/u/blue.bmp");
    QTest::newRow("resource") << QStringLiteral(":/pictures/toolbar_skin.bmp")
                              << QStringLiteral(":/pictures/toolbar_skin.bmp");
    // An empty path stays empty and does not turn into the program folder itself.
    QTest::newRow("empty") << QString() << QString();
}

void SkinImageTest::relativePathsLieInTheProgramFolder()
{
    QFETCH(QString, path);
    QFETCH(QString, file);
    QCOMPARE(ResolveSkinPath(path, QStringLiteral("/opt/strofiki")), file);
}

void SkinImageTest::previewReadsAnyBitmapUpToItsLimit_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QSize>("askedSize");
    QTest::addColumn<QSize>("readSize");

    const QSize preview(200, 45);
    QTest::newRow("stretched") << InfoBitmap(90, 20) << preview << preview;
    // An invalid asked size means no stretching: the picture comes back as large as its header
    // says.
    QTest::newRow("own size") << InfoBitmap(90, 20) << QSize() << QSize(90, 20);
    // The limit itself is still allowed; the next two rows go one pixel past it, once in each
    // direction.
    QTest::newRow("widest allowed") << InfoBitmap(kPreviewBitmapMax, 2) << preview << preview;
    QTest::newRow("one pixel too wide") << InfoBitmap(kPreviewBitmapMax + 1, 2) << preview << QSize();
    QTest::newRow("one pixel too high") << InfoBitmap(2, kPreviewBitmapMax + 1) << preview << QSize();
    QTest::newRow("claims 100000 x 100000") << InfoBitmap(100000, 100000, 24, 0, 5440) << preview << QSize();
    QTest::newRow("not a bitmap") << Png() << preview << QSize();
    QTest::newRow("empty file") << QByteArray() << preview << QSize();
}

void SkinImageTest::previewReadsAnyBitmapUpToItsLimit()
{
    QFETCH(QByteArray, data);
    QFETCH(QSize, askedSize);
    QFETCH(QSize, readSize);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("picture.bmp")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
    file.close();
    // A refused file yields a null image, whose size is 0 x 0, while the table marks refusal with
    // an invalid QSize of -1 x -1. The choice here turns one into the other.
    QCOMPARE(ReadPreviewBitmap(file.fileName(), askedSize).size(), readSize.isValid() ? readSize : QSize(0, 0));
    QVERIFY(ReadPreviewBitmap(dir.filePath(QStringLiteral("missing.bmp")), askedSize).isNull());
}

QTEST_MAIN(SkinImageTest)
#include "skin_image_test.moc"
