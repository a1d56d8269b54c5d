/*
 * Checks a bitmap's headers by hand, then lets Qt decode it under a memory cap. PeekBitmapSize
 * supplies the declared size for both readers. ReadSkinBitmap also puts that size through
 * SkinPictureSize, while ReadPreviewBitmap holds it to a maximum side and can scale the result.
 * Failures come back as an empty optional or a null image, so callers need only test the result.
 */
#include "tool_window/skin_image.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QImageReader>
#include <QString>
#include <QtEndian>
#include <cstdint>

#include "app/command_ids.h"

namespace {

constexpr qint64 kFileHeaderSize = 14;
constexpr quint32 kCoreHeaderSize = 12; // OS/2 BITMAPCOREHEADER
constexpr quint32 kInfoHeaderSize = 40; // BITMAPINFOHEADER
constexpr quint32 kLargestHeader = 124; // BITMAPV5HEADER
constexpr quint32 kCompressionRgb = 0;
constexpr quint32 kCompressionRle8 = 1;
constexpr quint32 kCompressionRle4 = 2;
constexpr quint32 kCompressionBitfields = 3;

// The largest skin allowed is 908 x 201 pixels, under 1 MiB at 32 bits per
// pixel; the cap leaves room for the decoder's own conversion.
constexpr int kDecodeLimitMiB = 4;
// A preview decodes at most 4096 x 4096 pixels at 32 bits (64 MiB) before it
// scales them down.
constexpr int kPreviewDecodeLimitMiB = 72;

// Does no bounds check: the caller must make sure that the whole value lies inside the data.
template <typename T> T Read(const QByteArray& data, qsizetype offset)
{
    return qFromLittleEndian<T>(data.constData() + offset);
}

bool IsBitCount(quint16 nBits)
{
    return nBits == 1 || nBits == 4 || nBits == 8 || nBits == 16 || nBits == 24 || nBits == 32;
}

} // namespace

std::optional<QSize> PeekBitmapSize(QIODevice& device)
{
    const qint64 nStart = device.pos();
    const qint64 nFileSize = device.size() - nStart;
    // Peeking leaves the device position alone, so the decoder can later start at the same byte.
    const QByteArray header = device.peek(kFileHeaderSize + kLargestHeader);
    // 18 bytes are needed to read the header's own size field, which lies at offset 14.
    if (header.size() < kFileHeaderSize + 4 || !header.startsWith("BM")) {
        return std::nullopt;
    }
    const auto nPixelOffset = Read<quint32>(header, 10);
    const auto nHeaderSize = Read<quint32>(header, kFileHeaderSize);
    const bool bCore = nHeaderSize == kCoreHeaderSize;
    // Once this passes, the fixed offsets below are in range: a 40-byte header needs 54 bytes
    // here, and the last field read ends at byte 34.
    if ((!bCore && (nHeaderSize < kInfoHeaderSize || nHeaderSize > kLargestHeader))
        || header.size() < kFileHeaderSize + static_cast<qsizetype>(nHeaderSize)) {
        return std::nullopt;
    }

    qint64 nWidth = 0;
    qint64 nHeight = 0;
    quint16 nPlanes = 0;
    quint16 nBits = 0;
    quint32 nCompression = kCompressionRgb;
    // The core header has unsigned 16-bit sides and no compression field, so the uncompressed
    // default stands.
    if (bCore) {
        nWidth = Read<quint16>(header, 18);
        nHeight = Read<quint16>(header, 20);
        nPlanes = Read<quint16>(header, 22);
        nBits = Read<quint16>(header, 24);
    } else {
        nWidth = Read<qint32>(header, 18);
        // Negative for a top-down bitmap; in 64 bits, so that INT32_MIN negates.
        nHeight = Read<qint32>(header, 22);
        nHeight = nHeight < 0 ? -nHeight : nHeight;
        nPlanes = Read<quint16>(header, 26);
        nBits = Read<quint16>(header, 28);
        nCompression = Read<quint32>(header, 30);
    }
    // A height of INT32_MIN becomes 2147483648 and is refused here, which keeps the casts to int
    // at the end exact.
    if (nWidth <= 0 || nHeight <= 0 || nHeight > INT32_MAX || nPlanes != 1 || !IsBitCount(nBits)) {
        return std::nullopt;
    }
    // Pixels may not overlap the headers and at least one pixel byte must exist; with a 40-byte
    // header the offset is 54 or more.
    if (nPixelOffset < kFileHeaderSize + nHeaderSize || nPixelOffset >= nFileSize) {
        return std::nullopt;
    }

    const qint64 nPixelBytes = nFileSize - nPixelOffset;
    // Only these kinds have a fixed row length to check. At 3 pixels of 24 bits a row takes 12
    // bytes, so 100 pixel bytes allow 8 rows (100 / 8 = 12) but not 9 (100 / 9 = 11). Run-length
    // data is accepted without a length check.
    if (nCompression == kCompressionRgb || nCompression == kCompressionBitfields) {
        // Rows are padded to 32 bits. Dividing keeps a hostile height from
        // overflowing the product.
        const qint64 nRowBytes = (nWidth * nBits + 31) / 32 * 4;
        if (nRowBytes > nPixelBytes / nHeight) {
            return std::nullopt;
        }
    } else if (!((nCompression == kCompressionRle8 && nBits == 8)
                   || (nCompression == kCompressionRle4 && nBits == 4))) {
        // JPEG, PNG and other compressions inside a BMP are not read by Qt.
        return std::nullopt;
    }
    return QSize(static_cast<int>(nWidth), static_cast<int>(nHeight));
}

// Integer division ignores leftover pixels: with 9 pictures, 908 x 201 gives 100 x 100, while a
// width of 909 gives 101 and is refused. The count is tested first because it is the divisor.
std::optional<QSize> SkinPictureSize(QSize bitmapSize, int nCount)
{
    if (nCount <= 0) {
        return std::nullopt;
    }
    const QSize picture(bitmapSize.width() / nCount, bitmapSize.height() / 2);
    const auto inRange = [](int n) { return n >= kSkinPictureMin && n <= kSkinPictureMax; };
    if (!inRange(picture.width()) || !inRange(picture.height())) {
        return std::nullopt;
    }
    return picture;
}

// The empty path for an unknown number cannot be opened, so ReadSkinBitmap turns it into a null
// image.
QString BuiltInSkinPath(int nResource)
{
    return nResource == IDB_TOOLBAR_SKIN ? QStringLiteral(":/pictures/toolbar_skin.bmp") : QString();
}

QString ResolveSkinPath(const QString& strPath, const QString& strProgramDir)
{
    // An empty path must stay empty, as joining it would yield the folder itself. Qt counts paths
    // starting with a colon as absolute, so resources pass through.
    if (strPath.isEmpty() || !QDir::isRelativePath(strPath)) {
        return strPath;
    }
    return QDir(strProgramDir).filePath(strPath);
}

QImage ReadSkinBitmap(const QString& strPath, int nCount)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const std::optional<QSize> size = PeekBitmapSize(file);
    if (!size || !SkinPictureSize(*size, nCount)) {
        return {};
    }
    // The format is fixed and detection from content is off, so no other image decoder is tried on
    // the file.
    QImageReader reader(&file, "bmp");
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(kDecodeLimitMiB);
    QImage image = reader.read();
    // The decoder must have seen what the header said; anything else is a file
    // we do not understand.
    if (image.size() != *size) {
        return {};
    }
    return image;
}

QImage ReadPreviewBitmap(const QString& strPath, QSize size)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const std::optional<QSize> declared = PeekBitmapSize(file);
    if (!declared || declared->width() > kPreviewBitmapMax || declared->height() > kPreviewBitmapMax) {
        return {};
    }
    QImageReader reader(&file, "bmp");
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(kPreviewDecodeLimitMiB);
    // Compared before decoding, since a scaled result would no longer have the declared size.
    if (reader.size() != *declared) {
        return {};
    }
    // A size with either side zero or negative counts as empty. Otherwise both sides are used as
    // given, without keeping the proportions.
    if (!size.isEmpty()) {
        reader.setScaledSize(size);
    }
    return reader.read();
}
