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
// The largest bitmap a preview decodes, in pixels, either way.
inline constexpr int kPreviewBitmapMax = 4096;

// The width and height a Windows bitmap file declares (a bottom-up or top-down
// BITMAPINFOHEADER or later, or an OS/2 BITMAPCOREHEADER), read from its
// headers alone. Empty when the data is not such a bitmap, or is shorter than
// the pixels its header promises. Reads from the device's current position.
std::optional<QSize> PeekBitmapSize(QIODevice& device);

// The picture size of a skin of that size with `nCount` pictures in each of its
// two rows: width / nCount by height / 2. Empty when a side lies outside
// kSkinPictureMin..kSkinPictureMax.
std::optional<QSize> SkinPictureSize(QSize bitmapSize, int nCount);

// The resource path of a built-in skin bitmap (IDB_TOOLBAR_SKIN); empty for
// any other number.
QString BuiltInSkinPath(int nResource);

// The file a skin path names: a relative path lies in the program's folder
// `strProgramDir`, not in whatever folder the program was started from; an
// absolute or resource path is taken as it is.
QString ResolveSkinPath(const QString& strPath, const QString& strProgramDir);

// The skin bitmap at `strPath` (a file or a resource), or a null image when it
// cannot be read, is not a bitmap, or its pictures break the size rule.
QImage ReadSkinBitmap(const QString& strPath, int nCount);

// Any bitmap file (not only a skin) of at most kPreviewBitmapMax pixels a side,
// stretched to `size` (its own size when `size` is empty); a null image when
// the file cannot be read, is not a bitmap or is larger.
QImage ReadPreviewBitmap(const QString& strPath, QSize size);
