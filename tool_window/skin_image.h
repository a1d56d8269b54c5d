#pragma once
// Reading skin bitmaps without trusting them: a skin file is whatever the user
// picked, so its headers are checked before a single pixel is decoded and the
// decoder is capped, so that a huge or hostile file cannot exhaust memory.

#include <QImage>
#include <QSize>
#include <optional>

class QIODevice;
class QString;

// The smallest and largest picture of a skin, in pixels, either way.
inline constexpr int kSkinPictureMin = 10;
inline constexpr int kSkinPictureMax = 100;

// The width and height a Windows bitmap file declares (a bottom-up or top-down
// BITMAPINFOHEADER or later, or an OS/2 BITMAPCOREHEADER), read from its
// headers alone. Empty when the data is not such a bitmap, or is shorter than
// the pixels its header promises. Reads from the device's current position.
std::optional<QSize> PeekBitmapSize(QIODevice& device);

// The picture size of a skin of that size with `nCount` pictures in each of its
// two rows: width / nCount by height / 2. Empty when a side lies outside
// kSkinPictureMin..kSkinPictureMax.
std::optional<QSize> SkinPictureSize(QSize bitmapSize, int nCount);

// The skin bitmap at `strPath` (a file or a resource), or a null image when it
// cannot be read, is not a bitmap, or its pictures break the size rule.
QImage ReadSkinBitmap(const QString& strPath, int nCount);
