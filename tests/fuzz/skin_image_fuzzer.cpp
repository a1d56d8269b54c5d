// The skin bitmap header check on any bytes, and the capped reader behind it: no
// header, however hostile, makes the reader allocate more than the pictures the
// check let through need.
#include <fuzzer/FuzzedDataProvider.h>
#include <sanitizer/allocator_interface.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QTemporaryFile>
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "fuzz_check.h"
#include "tool_window/skin_image.h"

namespace {

// As many pictures per row as the toolbar's own skins have.
constexpr int kPictureCount = 9;
// The reader's own buffers beside the image: the file's read buffer, the palette, a row.
constexpr std::size_t kReaderBuffers = std::size_t{64} * 1024;
// No bitmap decodes to more than 32 bits a pixel.
constexpr std::size_t kBytesPerPixel = 4;

std::atomic<bool> g_bWatching{false};
std::atomic<std::size_t> g_nLargest{0};

void OnMalloc(const volatile void* /*pBlock*/, std::size_t nSize)
{
    if (!g_bWatching.load(std::memory_order_relaxed)) {
        return;
    }
    std::size_t nLargest = g_nLargest.load(std::memory_order_relaxed);
    while (nSize > nLargest && !g_nLargest.compare_exchange_weak(nLargest, nSize, std::memory_order_relaxed)) { }
}

void OnFree(const volatile void* /*pBlock*/) { }

// The header as read from a buffer, first at its start, then behind other bytes.
std::optional<QSize> PeekFromBuffer(const QByteArray& data)
{
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    FuzzCheck(buffer.open(QIODevice::ReadOnly), "a buffer opens");
    const std::optional<QSize> size = PeekBitmapSize(buffer);
    FuzzCheck(buffer.pos() == 0, "the header check leaves the position alone");
    if (size) {
        FuzzCheck(size->width() > 0 && size->height() > 0, "a declared size is positive");
    }

    QByteArray shifted = QByteArrayLiteral("junk") + data;
    QBuffer behind(&shifted);
    FuzzCheck(behind.open(QIODevice::ReadOnly) && behind.seek(4), "a buffer seeks");
    FuzzCheck(PeekBitmapSize(behind) == size, "the header is read from the current position");
    FuzzCheck(behind.pos() == 4, "the header check leaves a later position alone");
    return size;
}

void CheckPictureSize(QSize bitmapSize, int nCount)
{
    const std::optional<QSize> picture = SkinPictureSize(bitmapSize, nCount);
    if (!picture) {
        return;
    }
    FuzzCheck(nCount > 0, "no pictures without a count");
    FuzzCheck(picture->width() == bitmapSize.width() / nCount && picture->height() == bitmapSize.height() / 2,
        "a picture is the bitmap's width per count and half its height");
    const auto inRange = [](int n) { return n >= kSkinPictureMin && n <= kSkinPictureMax; };
    FuzzCheck(inRange(picture->width()) && inRange(picture->height()), "a picture's sides are in range");
}

QString WriteToTemporaryFile(const QByteArray& data)
{
    static QTemporaryFile file;
    FuzzCheck(file.isOpen() || file.open(), "the temporary file opens");
    FuzzCheck(file.resize(0) && file.seek(0) && file.write(data) == data.size() && file.flush(),
        "the temporary file takes the input");
    return file.fileName();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const QByteArray data(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(nSize));
    const std::optional<QSize> declared = PeekFromBuffer(data);

    FuzzedDataProvider provider(pData, nSize);
    const QSize anySize(provider.ConsumeIntegral<int>(), provider.ConsumeIntegral<int>());
    CheckPictureSize(anySize, provider.ConsumeIntegral<int>());
    if (declared) {
        for (int nCount = 1; nCount <= kPictureCount; ++nCount) {
            CheckPictureSize(*declared, nCount);
        }
    }

    const bool bSkin = declared && SkinPictureSize(*declared, kPictureCount);
    const std::size_t nAllowed = bSkin
        ? std::max(kReaderBuffers,
            kBytesPerPixel * static_cast<std::size_t>(declared->width()) * static_cast<std::size_t>(declared->height()))
        : kReaderBuffers;
    const QString strPath = WriteToTemporaryFile(data);
    g_nLargest = 0;
    g_bWatching = true;
    const QImage image = ReadSkinBitmap(strPath, kPictureCount);
    g_bWatching = false;
    FuzzCheck(g_nLargest <= nAllowed, "reading a skin allocates no more than its header check allows");
    FuzzCheck(image.isNull() || (bSkin && image.size() == *declared), "a read skin has the size its header declares");
    return 0;
}
